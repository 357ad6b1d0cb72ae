#pragma once
// The files a run keeps beside the game: the data folder it writes and holds
// for itself, and the log it appends to.
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

// Creates the folder when missing and writes and removes a probe file in it;
// false with the reason when the game could not save there.
bool ProbeDataFolder(const std::filesystem::path& dir, std::string& reason);

// One runner per data folder: the lock is held until the process ends (or
// the object goes). A second holder fails, naming the process that holds it.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    bool Take(const std::filesystem::path& dir, std::string& reason);

private:
    int fd_ = -1;
};

// Logs past this size at a session's start are moved to FILE.1.
inline constexpr std::uintmax_t kLogRotateBytes = 10u << 20;
// Moves a long log to FILE.1 (one old file kept) and appends a header for
// this session; false with the reason when the file cannot be written.
bool StartLogSession(const std::filesystem::path& file, const std::string& header, std::string& reason);
// "zqgame session 2026-12-28 00:53:10 UTC, pid 4242"
std::string SessionHeader(const char* program);

}  // namespace app
