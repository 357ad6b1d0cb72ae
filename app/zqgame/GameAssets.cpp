/*
 * Locates, reads and decodes two packed assets in turn and stops at the first that fails, leaving
 * a message that names its file; error is written only then.
 */
#include "app/zqgame/GameAssets.h"

#include <exception>
#include <string_view>

#include "engine/Resources.h"
#include "lib/ZQJSon.h"

namespace app {

namespace {

// Reads the asset the way the game does; an empty string when it is fit to use.
std::string Problem(std::string_view path, bool needsEntries) {
    if (!engine::Resources::Locate(path)) return "is missing";
    if (!engine::Resources::LoadBinary(path)) return "cannot be read";
    engine::Json doc;
    try {
        // What the loader throws becomes part of the message instead of leaving the check; a load
        // that gives back a null document is told apart below.
        ZQJSon loader;
        doc = loader.LoadGamedata(std::string(path));
    } catch (const std::exception& e) {
        return std::string("is damaged (") + e.what() + ")";
    }
    if (!doc) return "is damaged (it does not inflate)";
    if (!doc->IsObject()) return "is damaged (it holds no object)";
    if (needsEntries && doc->Count() == 0) return "is damaged (it holds no sheets)";
    return {};
}

}  // namespace

bool CheckGameAssets(std::string& error) {
    const struct {
        std::string_view path;
        bool needsEntries;
    } assets[] = {{"Gamedata/Config", false}, {"Gamedata/zqgame", true}};
    for (const auto& a : assets) {
        std::string problem = Problem(a.path, a.needsEntries);
        if (problem.empty()) continue;
        // A missing asset has no located path, so the message falls back to the root joined with
        // its name.
        auto file = engine::Resources::Locate(a.path).value_or(engine::Resources::Root() / a.path);
        error = "the game asset '" + file.string() + "' " + problem;
        return false;
    }
    return true;
}

}  // namespace app
