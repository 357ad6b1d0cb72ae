#pragma once
// Window view trees in code. Each window class has, next to it, a builder
// (ui/ViewBuilder.h) that makes its tree and binds the children its code
// uses (a path under the window's object and the field or button there);
// the builder is registered as the template "Windows/<name>", and scenes
// compose copies of it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ZQButton.h"
#include "ui/ZQText.h"

struct ViewBinding {
    // Under the window's object ("A/B"); empty for the object itself.
    std::string path;
    // What must be there, for messages.
    std::string need;
    // Points the window's field at what is there, or hooks the button up;
    // false when the object lacks what the binding needs.
    std::function<bool(engine::Component& window, engine::GameObject& at)> wire;
    // The window's field points there, or the button calls an operation the window has.
    std::function<bool(const engine::Component& window, const engine::GameObject& at)> check;
};

namespace viewbind {

// Entry `index` of a list of objects of the window (m_visible, a view per kind).
template <class W>
ViewBinding Element(std::string path, std::vector<engine::Handle<engine::GameObject>> W::*list, std::size_t index) {
    ViewBinding b;
    b.path = std::move(path);
    b.need = "an object";
    b.wire = [list, index](engine::Component& w, engine::GameObject& at) {
        auto& v = static_cast<W&>(w).*list;
        if (v.size() <= index) v.resize(index + 1);
        v[index] = engine::Handle<engine::GameObject>(&at);
        return true;
    };
    b.check = [list, index](const engine::Component& w, const engine::GameObject& at) {
        const auto& v = static_cast<const W&>(w).*list;
        return index < v.size() && v[index].Get() == &at;
    };
    return b;
}

// The window's view `index` (m_visible).
template <class W>
ViewBinding Visible(std::string path, std::size_t index = 0) {
    return Element<W>(std::move(path), &W::m_visible, index);
}

template <class W>
ViewBinding Object(std::string path, engine::Handle<engine::GameObject> W::*field) {
    ViewBinding b;
    b.path = std::move(path);
    b.need = "an object";
    b.wire = [field](engine::Component& w, engine::GameObject& at) {
        static_cast<W&>(w).*field = engine::Handle<engine::GameObject>(&at);
        return true;
    };
    b.check = [field](const engine::Component& w, const engine::GameObject& at) {
        return (static_cast<const W&>(w).*field).Get() == &at;
    };
    return b;
}

// A control (a text, an image) on the object.
template <class W, class C>
ViewBinding Control(std::string path, engine::Handle<C> W::*field) {
    ViewBinding b;
    b.path = std::move(path);
    b.need = "a control";
    b.wire = [field](engine::Component& w, engine::GameObject& at) {
        C* c = at.GetComponent<C>();
        if (!c) return false;
        static_cast<W&>(w).*field = engine::Handle<C>(c);
        return true;
    };
    b.check = [field](const engine::Component& w, const engine::GameObject& at) {
        const C* c = at.GetComponent<C>();
        return c && (static_cast<const W&>(w).*field).Get() == c;
    };
    return b;
}

// A button: its click calls the window's operation by name (a ZQButton
// clicking on release; one is added where the object has none).
ViewBinding Click(std::string path, std::string method);
// A numbered button: its click calls the operation with a fixed argument.
ViewBinding ClickWith(std::string path, std::string method, engine::MethodArg arg);

}  // namespace viewbind

class ViewTree {
public:
    using Builder = std::function<void(engine::GameObject& root)>;
    using Bindings = std::function<const std::vector<ViewBinding>&()>;
    struct Entry {
        std::string name;
        Builder build = nullptr;
        Bindings bindings = nullptr;
        // The window component on a built tree's root.
        std::function<engine::Component*(engine::GameObject& root)> owner;
    };

    // Registers W::BuildView (made with the view builder) under the name
    // (again: replaced). Its bindings are what the builder recorded.
    template <class W>
    static void Register(const std::string& name) {
        Entry e{name, {}, {}, [](engine::GameObject& root) -> engine::Component* { return root.GetComponent<W>(); }};
        // only the template's own build is the record: a test's broken copy
        // of the tree must not stand for the window
        e.build = [](engine::GameObject& root) {
            RecordingTemplate<W>() = true;
            W::BuildView(root);
            RecordingTemplate<W>() = false;
        };
        e.bindings = [name]() -> const std::vector<ViewBinding>& {
            // the template is built once, on first use; that build records them
            if (Recorded<W>().empty()) Templates_Get(TemplatePath(name));
            return Recorded<W>();
        };
        Add(std::move(e));
    }
    // What the build of W's registered template recorded, in order.
    template <class W>
    static std::vector<ViewBinding>& Recorded() {
        static std::vector<ViewBinding> bindings;
        return bindings;
    }
    // Set while W's registered template is being built.
    template <class W>
    static bool& RecordingTemplate() {
        static bool on = false;
        return on;
    }
    // The bindings of the registered window of that name (none for an unknown one).
    static const std::vector<ViewBinding>& BindingsOf(const std::string& name);
    static const std::vector<Entry>& All();
    static const Entry* Find(const std::string& name);
    static std::string TemplatePath(const std::string& name) { return "Windows/" + name; }
    // A copy of the registered tree under parent; nothing (logged) for an unknown name.
    static engine::GameObject* Create(const std::string& name, engine::GameObject* parent);

    // Fills the bindings on a built tree; each missing or unfit child is logged.
    static bool Bind(engine::GameObject& root, engine::Component& window, const std::vector<ViewBinding>& bindings);
    // The object a binding names under root, or nothing.
    static engine::GameObject* At(engine::GameObject& root, const std::string& path);

    // Builders' helpers: a rect filling its parent (or of a size), a text
    // (a ZQText), a button (a ZQImage with a text and a ZQButton that clicks
    // on release).
    static engine::GameObject* Node(engine::GameObject& parent, const std::string& name);
    static engine::GameObject* Node(engine::GameObject& parent, const std::string& name, float w, float h);
    static ZQText* Label(engine::GameObject& parent, const std::string& name, const std::string& text = {});
    static engine::GameObject* Button(engine::GameObject& parent, const std::string& name, const std::string& label);
    // The window's root: a rect filling its parent.
    static void Root(engine::GameObject& root);

    static void Add(Entry e);

private:
    static engine::GameObject* Templates_Get(const std::string& path);
};

// Registers the view trees of every window the game composes (idempotent).
void RegisterWindowViews();
