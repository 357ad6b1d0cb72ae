/*
 * Resolves a path against the private data folder and compares the results.
 */
#include "lib/ZQDataPath.h"

#include <system_error>

#include "engine/DataFolder.h"
#include "engine/Log.h"

std::optional<std::filesystem::path> ZQDataPath(const std::string& path, const std::string& who) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(engine::DataFolder::Root(), ec), ec);
    fs::path p(path);
    if (!p.is_absolute()) p = root / p;
    // links resolved, so a link inside the folder cannot lead out of it
    const fs::path full = ec ? fs::path() : fs::weakly_canonical(p, ec);
    // With root /a/data, the file /a/x becomes ../x and is refused by its first part; the root
    // itself becomes a single dot. The emptiness test must come before begin() is read.
    const fs::path rel = full.lexically_relative(root);
    if (path.empty() || ec || rel.empty() || *rel.begin() == ".." || rel == "." || !full.has_filename()) {
        engine::Log::Warning(who + ": '" + path + "' lies outside the private data folder; refused");
        return std::nullopt;
    }
    return full;
}
