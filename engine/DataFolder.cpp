/*
 * Keeps one process-wide root folder and reads, replaces and deletes whole files, which may lie
 * outside that root. The root sits in a static State behind a mutex; Root fills it from
 * DefaultRoot on first use unless SetRoot came earlier, and EnsureRoot and PathOf build on Root.
 * WriteFile and PathOf create no folder, so EnsureRoot has to run before the first write into a
 * new root.
 */
#include "engine/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    std::mutex mutex;
    std::optional<fs::path> root;
};

State& S() {
    static State s;
    return s;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool Fail(const fs::path& path, std::string why, std::string* error) {
    if (error) *error = std::move(why);
    else Log::Warning("Cannot write " + path.string() + " (" + why + ")");
    return false;
}

}  // namespace

fs::path DataFolder::DefaultRoot() {
    // A variable that is set but empty counts as unset, so the search falls through to HOME and
    // then to the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "zqgame";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "zqgame";
    return fs::path(".") / "zqgame";
}

void DataFolder::SetRoot(fs::path root) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.root = std::move(root);
}

fs::path DataFolder::Root() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.root) s.root = DefaultRoot();
    // A copy leaves the lock, so a later SetRoot does not change a path already handed out.
    return *s.root;
}

bool DataFolder::EnsureRoot(std::string* error) {
    std::error_code ec;
    fs::path r = Root();
    if (fs::is_directory(r, ec)) return true;
    fs::create_directories(r, ec);
    // create_directories overwrites ec, so an error from the is_directory probe does not count
    // here.
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    return true;
}

std::string DataFolder::PathOf(std::string_view fileName) {
    std::string p = Root().string();
    p += '/';
    p += fileName;
    return p;
}

bool DataFolder::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<Bytes> DataFolder::ReadFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is a plain file, so the file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    }
    Bytes out;
    uint8_t buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, so the read error is saved first.
            int e = errno;
            ::close(fd);
            throw std::system_error(e, std::generic_category(), "cannot read " + path.string());
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

bool DataFolder::Delete(const fs::path& path) {
    std::error_code ec;
    return fs::remove(path, ec) && !ec;
}

bool DataFolder::WriteFile(const fs::path& path, const uint8_t* data, std::size_t size, std::string* error) {
    // The process id and this counter keep temporary names apart between processes and between
    // threads; O_EXCL refuses a name that is already there.
    static std::atomic<unsigned> counter{0};
    fs::path dir = path.parent_path();
    // A bare file name has no parent, yet the folder is needed for the temporary file and for the
    // final flush.
    if (dir.empty()) dir = ".";
    if (!path.has_filename()) return Fail(path, "no file name", error);
    fs::path tmp = dir / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++));

    // 0600: the settings file holds the player's sign-in identity.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(path, Errno("cannot create a temporary file"), error);
    auto abandon = [&](std::string why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(path, std::move(why), error);
    };
    std::size_t done = 0;
    while (done < size) {
        // write may take only part of the data, so the loop resumes at done. A size of zero skips
        // the loop and gives an empty file.
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(Errno("write failed"));
        }
        if (n == 0) return abandon("write made no progress");
        done += static_cast<std::size_t>(n);
    }
    // the content reaches the disk before its name points at it: a crash
    // leaves the old file or the new one, never a torn one
    if (::fsync(fd) != 0) return abandon(Errno("flush failed"));
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return Fail(path, Errno("close failed"), error);
    }
    struct stat before {};
    // This has to be asked before the rename, after which the name exists either way.
    const bool created = ::lstat(path.c_str(), &before) != 0 && errno == ENOENT;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        // The text is built before unlink can change errno.
        std::string why = Errno("rename failed");
        ::unlink(tmp.c_str());
        return Fail(path, why, error);
    }
    // A new name must survive a crash too, so the folder is flushed when the
    // file is created. A replacement needs no flush of its own: until the
    // file system commits the rename, the old name still holds a whole file.
    if (created) {
        // Failure here does not change the result, because the new file is already in place.
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

}  // namespace engine
