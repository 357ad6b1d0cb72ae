#pragma once
// The app's private data folder and the file operations the game uses on it.
// Writes are atomic: the new content goes to a temporary file in the same
// folder, is flushed to the disk and then renamed over the old file, so a
// crash or a full disk mid-write never loses the previous file. One flush
// per write; the folder is flushed too when the write creates the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/MemoryStream.h"

namespace engine {

class DataFolder {
public:
    // $XDG_DATA_HOME/zqgame, or ~/.local/share/zqgame.
    static std::filesystem::path DefaultRoot();
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();  // DefaultRoot() until set
    // Creates the root folder when missing; false (and the reason) on failure.
    static bool EnsureRoot(std::string* error = nullptr);

    // The root, "/", the file name.
    static std::string PathOf(std::string_view fileName);

    // Whole files at any path.
    static bool Exists(const std::filesystem::path& path);
    // Nothing when the file does not exist; std::system_error when it exists
    // but cannot be read.
    static std::optional<Bytes> ReadFile(const std::filesystem::path& path);
    // True when the file was there and is gone.
    static bool Delete(const std::filesystem::path& path);
    // Atomic replace. On failure the old file is untouched, no temporary file
    // is left behind, the result is false and `error` (when given) says why;
    // without `error` the failure is logged as a warning.
    static bool WriteFile(const std::filesystem::path& path, const uint8_t* data, std::size_t size,
                          std::string* error = nullptr);
    static bool WriteFile(const std::filesystem::path& path, const Bytes& bytes, std::string* error = nullptr) {
        return WriteFile(path, bytes.data(), bytes.size(), error);
    }
};

}  // namespace engine
