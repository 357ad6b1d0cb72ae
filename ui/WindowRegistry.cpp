/*
 * Finds window components by type name and acts on them for callers that hold only a string. Find
 * answers from a cache of handles and falls back to searching the scene's roots; the other
 * functions go through it, and log and return false when it finds nothing.
 */
#include "ui/WindowRegistry.h"

#include <map>
#include <variant>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/BaseUI.h"

namespace windows {
namespace {

// Found windows stay until destroyed; a scene reload finds the new ones.
std::map<std::string, engine::Handle<BaseUI>, std::less<>>& Found() {
    static std::map<std::string, engine::Handle<BaseUI>, std::less<>> found;
    return found;
}

BaseUI* Search(engine::GameObject& g, const std::string& name) {
    // An object's own windows are tried before its children, so the outermost match on a branch
    // wins.
    for (BaseUI* w : g.GetComponents<BaseUI>())
        if (name == w->TypeName()) return w;
    for (const auto& ch : g.children())
        if (BaseUI* w = Search(*ch, name)) return w;
    return nullptr;
}

}  // namespace

BaseUI* Find(const std::string& name) {
    auto& found = Found();
    if (auto it = found.find(name); it != found.end()) {
        if (BaseUI* w = it->second.Get()) return w;
        // A handle whose window is gone is dropped and the search runs afresh. Misses are not
        // cached, so a window added later is still found.
        found.erase(it);
    }
    for (engine::GameObject* root : engine::Runtime::Roots())
        if (BaseUI* w = Search(*root, name)) {
            found[name] = engine::Handle<BaseUI>(w);
            return w;
        }
    return nullptr;
}

bool Call(const std::string& name, const std::string& op, const engine::MethodArg& arg) {
    BaseUI* w = Find(name);
    if (!w) {
        engine::Log::Info("window " + name + " is not there (" + op + ")");
        return false;
    }
    if (!w->CallMethod(op, arg)) {
        engine::Log::Warning("window " + name + " has no operation " + op);
        return false;
    }
    return true;
}

bool Open(const std::string& name, const engine::MethodArg& arg) {
    BaseUI* w = Find(name);
    if (!w) {
        engine::Log::Info("window " + name + " is not there");
        return false;
    }
    // An argument goes to Show where the window lists it. Without one, Show is used only if Open
    // is not listed: a window listing both gets Show for an argument of 3, but Open for none.
    if (!std::holds_alternative<std::monostate>(arg) && w->Methods().Find("Show")) return w->CallMethod("Show", arg);
    if (w->Methods().Find("Show") && !w->Methods().Find("Open")) return w->CallMethod("Show", arg);
    w->Open();
    return true;
}

bool Refresh(const std::string& name) {
    BaseUI* w = Find(name);
    if (!w) {
        engine::Log::Info("window " + name + " is not there (UpdateData)");
        return false;
    }
    w->UpdateData();
    return true;
}

bool Close(const std::string& name) {
    BaseUI* w = Find(name);
    if (!w) {
        engine::Log::Info("window " + name + " is not there (Close)");
        return false;
    }
    // Skipped for a hidden window, since closing can also restore a scroll list and save; the call
    // still counts as done.
    if (w->IsShow()) w->Close();
    return true;
}

}  // namespace windows
