#pragma once
// Where the helpers may write and read picture files: only inside the app's
// private data folder.
#include <filesystem>
#include <optional>
#include <string>

// A relative path is taken under the private data folder, an absolute one
// must already lie in it. A path that would leave the folder, or names no
// file, is refused (logged under `who`).
std::optional<std::filesystem::path> ZQDataPath(const std::string& path, const std::string& who);
