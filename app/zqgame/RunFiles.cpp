/*
 * Prepares what a run writes to, and reports trouble as false plus a reason text for the caller to
 * print. The order matters for the data folder: ProbeDataFolder creates it and proves it writable,
 * and DataFolderLock::Take then opens the lock file inside, which fails in a missing folder. The
 * lock lives as long as the descriptor in fd_ stays open. StartLogSession works apart from these
 * and closes the log before it returns, so the engine can open it afterwards.
 */
#include "app/zqgame/RunFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/DataFolder.h"

namespace fs = std::filesystem;

namespace app {

bool ProbeDataFolder(const fs::path& dir, std::string& reason) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        reason = "it is no folder";
        return false;
    }
    // The probe runs before the lock is taken, so two runners may test one folder at once; the
    // process number keeps their files apart.
    const fs::path probe = dir / (".zqgame-probe-" + std::to_string(::getpid()));
    const uint8_t byte = 0;
    if (!engine::DataFolder::WriteFile(probe, &byte, 1, &reason)) return false;
    fs::remove(probe, ec);
    return true;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::Take(const fs::path& dir, std::string& reason) {
    const fs::path file = dir / "zqgame.lock";
    // Opened without O_TRUNC, because the file may hold the number of a process that has the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // pread and close may change errno, so the cause of the failed flock is kept first.
        const int err = errno;
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        if (err != EWOULDBLOCK) {
            reason = std::strerror(err);
            return false;
        }
        std::string holder = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        reason = "another zqgame plays on it" + (holder.empty() ? std::string() : " (process " + holder + ")");
        return false;
    }
    // the holder's process number, for the message of the next one
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first: writing "99\n" over "12345\n" would otherwise leave "99\n45\n".
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // the lock holds all the same; only the message of a second runner is poorer
    }
    // An earlier lock is given up once the new one is held, so a failed Take keeps it.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
}

bool StartLogSession(const fs::path& file, const std::string& header, std::string& reason) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // A missing log sets ec and skips the move; one of exactly 10485760 bytes stays in place.
    if (!ec && size > kLogRotateBytes) {
        fs::path old = file;
        old += ".1";
        fs::rename(file, old, ec);
        if (ec) {
            reason = "cannot move it to " + old.string() + ": " + ec.message();
            return false;
        }
    }
    std::ofstream out(file, std::ios::app);
    if (!out) {
        reason = std::strerror(errno);
        return false;
    }
    out << header << "\n";
    out.flush();
    if (!out) {
        reason = "cannot write it";
        return false;
    }
    return true;
}

std::string SessionHeader(const char* program) {
    std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &utc);
    return std::string("==== ") + program + " session " + when + " UTC, pid " + std::to_string(::getpid()) + " ====";
}

}  // namespace app
