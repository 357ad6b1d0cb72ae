/*
 * Keeps one table of named view trees and makes, copies and wires them. Add stores a tree's
 * builder with the engine's templates and its entry in the table; Create then copies that template
 * under a parent. Bind goes through a list of bindings, finds each object by its path with At and
 * lets the binding's wire function connect it to the window. The viewbind functions make such
 * bindings for buttons, while Node, Label and Button put together the objects of a tree.
 */
#include "ui/ViewTree.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/ZQButton.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

namespace {

// The table is constructed on the first call, so it is ready for an Add made at any time, even
// during static initialisation.
std::vector<ViewTree::Entry>& Entries() {
    static std::vector<ViewTree::Entry> entries;
    return entries;
}

// The button's click calls the window's operation of that name.
bool Calls(const ZQButton& button, const engine::Component& w, const std::string& method) {
    // Target and method name must both match; a listener for the same name on another window does
    // not count. The argument is not compared.
    for (int i = 0; i < button.ClickFunction.GetPersistentEventCount(); ++i)
        if (button.ClickFunction.GetPersistentTarget(i) == &w && button.ClickFunction.GetPersistentMethodName(i) == method)
            return true;
    return false;
}

}  // namespace

namespace viewbind {

ViewBinding Click(std::string path, std::string method) {
    ViewBinding b;
    b.path = std::move(path);
    b.need = "a button calling " + method;
    // The method name is captured by copy because the binding is kept and run long after this call
    // has returned.
    b.wire = [method](engine::Component& w, engine::GameObject& at) {
        auto* button = at.GetComponent<ZQButton>();
        if (!button) {
            // a tap area rather than a drawn button: no looks, no press clip
            button = at.AddComponent<ZQButton>();
            button->Upflag = true;
            button->m_ShowType = ZQButton::ShowType::NONE;
        }
        // Checking first makes wiring repeatable: a tree copied with its listener, or bound twice,
        // does not get a second one.
        if (!Calls(*button, w, method)) button->ClickFunction.AddPersistentListener(&w, method);
        // The listener is added before this test, so a false here makes Bind log the name but does
        // not take the listener off again.
        return w.Methods().Find(method) != nullptr;
    };
    b.check = [method](const engine::Component& w, const engine::GameObject& at) {
        const auto* button = at.GetComponent<ZQButton>();
        return button && Calls(*button, w, method) && w.Methods().Find(method) != nullptr;
    };
    return b;
}

ViewBinding ClickWith(std::string path, std::string method, engine::MethodArg arg) {
    // The method is copied, not moved, since the lambda below still needs it. Path, need and check
    // stay as Click made them; only wire is replaced, to pass the argument along.
    ViewBinding b = Click(std::move(path), method);
    b.wire = [method, arg](engine::Component& w, engine::GameObject& at) {
        auto* button = at.GetComponent<ZQButton>();
        if (!button) {
            button = at.AddComponent<ZQButton>();
            button->Upflag = true;
            button->m_ShowType = ZQButton::ShowType::NONE;
        }
        if (!Calls(*button, w, method)) button->ClickFunction.AddPersistentListener(&w, method, arg);
        return w.Methods().Find(method) != nullptr;
    };
    return b;
}

}  // namespace viewbind

engine::GameObject* ViewTree::Templates_Get(const std::string& path) { return engine::Templates::Get(path); }

const std::vector<ViewBinding>& ViewTree::BindingsOf(const std::string& name) {
    // Static, so that the reference returned for an unknown name stays valid after the call.
    static const std::vector<ViewBinding> none;
    const Entry* e = Find(name);
    // Asking for the bindings can build the window's template, as that build is what records them.
    return e && e->bindings ? e->bindings() : none;
}

void ViewTree::Add(Entry e) {
    const std::string path = TemplatePath(e.name);
    // The builder is copied here because the whole entry is moved into the table afterwards.
    engine::Templates::Register(path, e.build);
    for (auto& old : Entries())
        if (old.name == e.name) {
            // Replaced in place: the entry keeps its position in All, and a pointer from an
            // earlier Find now sees the new content.
            old = std::move(e);
            return;
        }
    // Growing the vector can move its entries, so a pointer from Find must not be held across an
    // Add of a new name.
    Entries().push_back(std::move(e));
}

const std::vector<ViewTree::Entry>& ViewTree::All() { return Entries(); }

const ViewTree::Entry* ViewTree::Find(const std::string& name) {
    for (const auto& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

engine::GameObject* ViewTree::Create(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* tree = engine::Templates::Get(TemplatePath(name));
    if (!tree) {
        engine::Log::Error("no view tree named '" + name + "'");
        return nullptr;
    }
    // The caller gets a copy, so changes to it leave the template as built.
    return engine::Instantiate(*tree, parent);
}

engine::GameObject* ViewTree::At(engine::GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    engine::Transform* t = root.transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

bool ViewTree::Bind(engine::GameObject& root, engine::Component& window, const std::vector<ViewBinding>& bindings) {
    // A failure does not end the loop: one run logs each bad binding and still wires the good
    // ones, and the result is false if at least one failed.
    bool ok = true;
    for (const auto& b : bindings) {
        engine::GameObject* at = At(root, b.path);
        if (!at) {
            engine::Log::Error(root.name() + ": the view tree has no '" + b.path + "'");
            ok = false;
        } else if (!b.wire(window, *at)) {
            engine::Log::Error(root.name() + ": '" + b.path + "' is not " + b.need);
            ok = false;
        }
    }
    return ok;
}

void ViewTree::Root(engine::GameObject& root) { engine::RectTransform::Of(&root)->FillParent(); }

engine::GameObject* ViewTree::Node(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* g = engine::CreateUIObject(name, &parent);
    // Relies on CreateUIObject giving the object a RectTransform; the result is not tested.
    g->GetComponent<engine::RectTransform>()->FillParent();
    return g;
}

engine::GameObject* ViewTree::Node(engine::GameObject& parent, const std::string& name, float w, float h) {
    engine::GameObject* g = engine::CreateUIObject(name, &parent);
    g->GetComponent<engine::RectTransform>()->sizeDelta({w, h});
    return g;
}

ZQText* ViewTree::Label(engine::GameObject& parent, const std::string& name, const std::string& text) {
    auto* t = Node(parent, name)->AddComponent<ZQText>();
    t->font(ZQText::kFont);
    t->fontSize(48);
    // The label fills its parent, so it would lie over a whole button; with raycasts off, the
    // image behind it takes the pointer instead.
    t->raycastTarget(false);
    t->text(text);
    return t;
}

engine::GameObject* ViewTree::Button(engine::GameObject& parent, const std::string& name, const std::string& label) {
    engine::GameObject* g = Node(parent, name, 360, 140);
    g->AddComponent<ZQImage>();
    Label(*g, "Label", label);
    g->AddComponent<ZQButton>()->Upflag = true;
    return g;
}
