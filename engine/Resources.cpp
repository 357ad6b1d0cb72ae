/*
 * Resolves asset paths to files and hands out bytes, text and typed objects from process-wide
 * caches behind one recursive mutex. Paths are folded to a key that the caches are indexed by,
 * while file lookup walks the folders under the root with the caller's own spelling. Text is built
 * from the cached bytes. A typed lookup tries registered objects, then earlier loads, then the
 * type's loader or the manifests, which run with the mutex held. Changing what a path can find
 * must also empty the map of exact spellings.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Manifests.h"
#include "engine/Text.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    std::recursive_mutex mutex;  // typed loaders may read text assets
    fs::path root = "assets";
    std::map<std::string, std::shared_ptr<const Bytes>> binary;
    std::map<std::string, std::shared_ptr<const std::string>> text;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> typed;   // registered
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loaded;  // made by a loader
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
    // What a path as the caller spells it found, so a repeated load (every
    // text's font, every row's icon) skips the name folding and the lookups;
    // emptied whenever what a path finds can change.
    struct ExactHash {
        std::size_t operator()(const std::pair<std::type_index, std::string>& k) const {
            return k.first.hash_code() * 31 + std::hash<std::string>{}(k.second);
        }
    };
    std::unordered_map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, ExactHash> found;
};

State& S() {
    static State s;
    return s;
}

// Lowers ASCII letters and composes Hangul, so "Config" and "config" share a key; other letters
// keep their case.
std::string NameKey(std::string_view name) {
    std::u32string key = ComposeHangul(Utf8ToUtf32(name));
    for (char32_t& c : key)
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    return Utf32ToUtf8(key);
}

// The extension is folded too, so ".META" counts.
bool IsMeta(const fs::path& p) { return NameKey(p.extension().string()) == ".meta"; }

// A directory entry of `dir` matching `name`: exact first, then by key; files
// may match by their name without the last extension.
std::optional<fs::path> Match(const fs::path& dir, std::string_view name, bool wantDirectory) {
    // The error_code overloads make a missing or unreadable folder a plain non-match instead of an
    // exception.
    std::error_code ec;
    fs::path exact = dir / fs::path(std::string(name));
    if (wantDirectory ? fs::is_directory(exact, ec) : fs::is_regular_file(exact, ec)) return exact;

    std::string key = NameKey(name);
    std::vector<fs::path> full, stem;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // A separate code for the entry, since an error left in ec would end the listing.
        std::error_code tec;
        bool isDir = it->is_directory(tec);
        bool isFile = it->is_regular_file(tec);
        if (wantDirectory ? !isDir : !isFile) continue;
        // Without this, "Config.meta" would match the name "Config" by its stem.
        if (!wantDirectory && IsMeta(p)) continue;
        std::string file = p.filename().string();
        if (NameKey(file) == key) full.push_back(p);
        else if (!wantDirectory && NameKey(p.stem().string()) == key) stem.push_back(p);
    }
    // A full-name match beats a stem match. Listing order is unspecified, so the smallest path
    // wins: "Icon" with Icon.json and Icon.png beside each other gives Icon.json.
    auto& pick = !full.empty() ? full : stem;
    if (pick.empty()) return std::nullopt;
    return *std::min_element(pick.begin(), pick.end());
}

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        // Empty parts are dropped, so "a//b/" gives "a" and "b".
        if (c == '/' || c == '\\') {
            if (!cur.empty()) parts.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}

// An empty file gives empty bytes, which is distinct from nullopt for one that cannot be opened.
std::optional<Bytes> ReadWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return b;
}

}  // namespace

// "\Gamedata\Config/" becomes "gamedata/config". A "." part is kept, so "./a" and "a" are cached
// apart though Locate finds the same file.
std::string Resources::Key(std::string_view path) {
    std::string out;
    for (const auto& part : SplitPath(path)) {
        if (!out.empty()) out += '/';
        out += NameKey(part);
    }
    return out;
}

// Registered objects and loaders stay; assets already handed out live on through their shared
// pointers.
void Resources::SetRoot(fs::path root) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.root = std::move(root);
    s.found.clear();
    s.binary.clear();
    s.text.clear();
    s.loaded.clear();
    manifests::Forget();
}

fs::path Resources::Root() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.root;
}

void Resources::ClearCache() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.found.clear();
    s.binary.clear();
    s.text.clear();
    s.loaded.clear();
    manifests::Forget();
}

// Matches one folder at a time, so every part may differ in case from the disk: "gamedata/config"
// reaches Gamedata/Config.bytes.
std::optional<fs::path> Resources::Locate(std::string_view path) {
    auto parts = SplitPath(path);
    if (parts.empty()) return std::nullopt;
    fs::path dir = Root();
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] == "." ) continue;
        if (parts[i] == "..") return std::nullopt;  // assets stay under the root
        auto d = Match(dir, parts[i], true);
        if (!d) return std::nullopt;
        dir = *d;
    }
    if (parts.back() == "." || parts.back() == "..") return std::nullopt;
    return Match(dir, parts.back(), false);
}

// The lock is held across the read, so two threads asking for one asset read it once. A miss is
// not cached, and a file added later is found.
std::shared_ptr<const Bytes> Resources::LoadBinary(std::string_view path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::string key = Key(path);
    if (auto it = s.binary.find(key); it != s.binary.end()) return it->second;
    auto file = Locate(path);
    if (!file) return nullptr;
    auto bytes = ReadWhole(*file);
    if (!bytes) {
        // Logged because the file exists; a missing one stays silent.
        Log::Warning("Resources: cannot read " + file->string());
        return nullptr;
    }
    auto shared = std::make_shared<const Bytes>(std::move(*bytes));
    s.binary.emplace(key, shared);
    return shared;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::string key = Key(path);
    if (auto it = s.text.find(key); it != s.text.end()) return it->second;
    auto bytes = LoadBinary(path);
    if (!bytes) return nullptr;
    // Skips a UTF-8 byte order mark; the cached bytes keep it.
    std::size_t skip = bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF ? 3 : 0;
    auto text = std::make_shared<const std::string>(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
    s.text.emplace(key, text);
    return text;
}

// A null resource unregisters the path, after which an object loaded earlier under the same key is
// served again.
void Resources::Put(std::type_index type, std::string_view path, std::shared_ptr<void> resource) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto k = std::make_pair(type, Key(path));
    s.found.clear();
    if (resource) s.typed[k] = std::move(resource);
    else s.typed.erase(k);
}

std::shared_ptr<void> Resources::Find(std::type_index type, std::string_view path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto exact = std::make_pair(type, std::string(path));
    if (auto it = s.found.find(exact); it != s.found.end()) return it->second;
    auto k = std::make_pair(type, Key(path));
    // A path without a name, such as "" or "/", finds nothing and never reaches a loader.
    if (k.second.empty()) return nullptr;
    if (auto it = s.typed.find(k); it != s.typed.end()) return s.found[exact] = it->second;
    if (auto it = s.loaded.find(k); it != s.loaded.end()) return s.found[exact] = it->second;
    auto l = s.loaders.find(type);
    std::shared_ptr<void> made;
    try {
        // The loader gets the caller's spelling, not the key. A null result or an exception is not
        // remembered, so the next request asks again.
        made = l != s.loaders.end() && l->second ? l->second(std::string(path)) : manifests::Load(type, std::string(path));
    } catch (const std::exception& e) {
        Log::Warning("Resources: loading " + std::string(path) + " failed: " + e.what());
        return nullptr;
    }
    if (made) s.loaded.emplace(k, made);
    return made;
}

std::vector<std::shared_ptr<void>> Resources::FindAll(std::type_index type, std::string_view folder) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    const std::string folderKey = Key(folder);
    // The slash keeps "effect" from matching "effectsound/hit"; an empty folder gives an empty
    // prefix, which matches every key.
    const std::string prefix = folderKey.empty() ? "" : folderKey + "/";
    std::map<std::string, std::shared_ptr<void>> found;
    // Manifest objects go in first so that a registered one with the same key replaces them below;
    // the map gives the key order.
    for (auto& [key, obj] : manifests::List(type, folderKey)) found.emplace(key, obj);
    for (auto& [k, obj] : s.typed)
        if (k.first == type && k.second.compare(0, prefix.size(), prefix) == 0) found[k.second] = obj;
    std::vector<std::shared_ptr<void>> out;
    for (auto& [key, obj] : found) out.push_back(obj);
    return out;
}

// Objects the previous loader made stay cached and are still served.
void Resources::PutLoader(std::type_index type, std::function<std::shared_ptr<void>(const std::string&)> loader) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (loader) s.loaders[type] = std::move(loader);
    else s.loaders.erase(type);
}

// The root and the binary and text caches are left alone.
void Resources::ResetTyped() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.found.clear();
    s.typed.clear();
    s.loaded.clear();
    s.loaders.clear();
    manifests::Forget();
}

}  // namespace engine
