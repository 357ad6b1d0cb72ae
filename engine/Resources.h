#pragma once
// The resource loader: assets addressed by folder path and name
// ("Gamedata/Config"), the way the game asks for them. Files live under a
// settable asset root; a stored file may carry an extension the name leaves
// out, and names match ignoring ASCII case and Hangul decomposition (so a
// checkout on a case-sensitive file system still finds "gamedata/config.bytes").
// Anything missing reads as nothing; nothing here throws for a missing asset.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/MemoryStream.h"

namespace engine {

class Resources {
public:
    // Changing the root forgets every cached asset (registered objects stay).
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // Binary and text assets, cached by name. Nothing when missing.
    static std::shared_ptr<const Bytes> LoadBinary(std::string_view path);
    static std::shared_ptr<const std::string> LoadText(std::string_view path);
    // The file an asset path resolves to under the root.
    static std::optional<std::filesystem::path> Locate(std::string_view path);
    static void ClearCache();

    // Typed resources (sprites, templates, clips, ...). An object registered
    // under a path is served as is; on a miss the loader of the type, if one is
    // set, else the manifests (Manifests.h), is asked once and its answer
    // cached until the root changes or the cache is dropped. A path registered
    // for another type, or unknown, gives nothing.
    template <class T>
    static void Register(std::string_view path, std::shared_ptr<T> resource) {
        Put(typeid(T), path, std::static_pointer_cast<void>(std::move(resource)));
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Find(typeid(T), path));
    }
    // Every object of the type under a folder ("EffectSound"): those
    // registered there and those the manifests describe, in name order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : FindAll(typeid(T), folder)) out.push_back(std::static_pointer_cast<T>(std::move(p)));
        return out;
    }
    template <class T>
    static void SetLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        std::function<std::shared_ptr<void>(const std::string&)> erased;
        if (loader) erased = [l = std::move(loader)](const std::string& p) { return std::static_pointer_cast<void>(l(p)); };
        PutLoader(typeid(T), std::move(erased));
    }
    // Forgets every typed object and loader (tests).
    static void ResetTyped();

    // The lookup key of a name or path: ASCII lower case, Hangul composed,
    // "\" read as "/", no leading or trailing "/".
    static std::string Key(std::string_view path);

private:
    static void Put(std::type_index type, std::string_view path, std::shared_ptr<void> resource);
    static std::shared_ptr<void> Find(std::type_index type, std::string_view path);
    static std::vector<std::shared_ptr<void>> FindAll(std::type_index type, std::string_view folder);
    static void PutLoader(std::type_index type, std::function<std::shared_ptr<void>(const std::string&)> loader);
};

}  // namespace engine
