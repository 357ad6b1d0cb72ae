#pragma once
// Builds a window's view tree and records, as each child is made, what the
// window's code takes from it: the path of every bound child is known from
// the nesting, so each name is written once. The record of the registered
// template's build is the window's bindings (ViewTree::BindingsOf), which the
// views test checks on copies.
//
//   void DieDlg::BuildView(engine::GameObject& root) {
//       ViewBuilder<DieDlg> v(root);
//       auto view = v.Node("View").Visible();
//       view.Label("Title", "사망");
//       view.Button("OKBtn", "확인").Click("OnOK");
//   }
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/BaseUI.h"
#include "ui/ScrollListUI.h"
#include "ui/SlotItemUI.h"
#include "ui/ViewTree.h"

template <class W>
class ViewBuilder;

// A child under construction: make children under it, bind it to the window.
template <class W>
class ViewNode {
public:
    ViewNode(ViewBuilder<W>& b, engine::GameObject& at, std::string path) : b_(&b), at_(&at), path_(std::move(path)) {}

    engine::GameObject& obj() const { return *at_; }
    engine::GameObject* operator->() const { return at_; }
    const std::string& path() const { return path_; }
    W& window() const { return b_->window(); }
    template <class C>
    C* Add() const {
        return at_->AddComponent<C>();
    }
    template <class C>
    C* Get() const {
        return at_->GetComponent<C>();
    }

    // Children: a rect filling this one (or of a size), a text, a button (an
    // image with a text that clicks on release), an image.
    ViewNode Node(const std::string& name) const { return Wrap(ViewTree::Node(*at_, name), name); }
    ViewNode Node(const std::string& name, float w, float h) const {
        return Wrap(ViewTree::Node(*at_, name, w, h), name);
    }
    ViewNode Label(const std::string& name, const std::string& text = {}) const {
        return Wrap(ViewTree::Label(*at_, name, text)->gameObject(), name);
    }
    ViewNode Button(const std::string& name, const std::string& label) const {
        return Wrap(ViewTree::Button(*at_, name, label), name);
    }
    // A rect with a graphic (an image unless named).
    template <class C = engine::Image>
    ViewNode Image(const std::string& name) const {
        ViewNode n = Node(name);
        n.template Add<C>();
        return n;
    }
    template <class C = engine::Image>
    ViewNode Image(const std::string& name, float w, float h) const {
        ViewNode n = Node(name, w, h);
        n.template Add<C>();
        return n;
    }
    // A plain object (no rect) under this one, as battle objects are.
    ViewNode Plain(const std::string& name) const { return Wrap(engine::GameObject::Create(name, at_), name); }
    // A child that other code made under this one (a button's "Label").
    ViewNode Adopt(engine::GameObject& child) const { return Wrap(&child, child.name()); }
    ViewNode Child(const std::string& name) const {
        engine::Transform* t = at_->transform().Find(name);
        if (!t) {
            // bound anyway, so the views test names what is missing
            engine::Log::Error(b_->rootObject().name() + ": the view tree has no '" + Wrap(at_, name).path_ + "'");
            return Wrap(at_, name);
        }
        return Wrap(t->gameObject(), name);
    }

    ViewNode& Active(bool on) {
        at_->SetActive(on);
        return *this;
    }
    // Any set-up of the object in line.
    template <class F>
    ViewNode& With(F&& f) {
        f(*at_);
        return *this;
    }

    // Bindings: the window's field points at this object, or at a control of
    // it (the field's type says which).
    template <class T, class B>
        requires std::is_base_of_v<B, W>
    ViewNode& Bind(engine::Handle<T> B::*base) {
        engine::Handle<T> W::*field = base;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            Record(viewbind::Object<W>(path_, field));
        else
            Record(viewbind::Control<W, T>(path_, field));
        return *this;
    }
    // Entry `index` of a list field of objects or controls.
    template <class T, class B>
        requires std::is_base_of_v<B, W>
    ViewNode& Into(std::vector<engine::Handle<T>> B::*base, std::size_t index) {
        std::vector<engine::Handle<T>> W::*list = base;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            Record(viewbind::Element<W>(path_, list, index));
        else
            Record(ControlElement(path_, list, index));
        return *this;
    }
    // Entry `index` of a fixed array field of objects or controls.
    template <class T, std::size_t N, class B>
    requires std::is_base_of_v<B, W> ViewNode& Into(std::array<engine::Handle<T>, N> B::*base, std::size_t index) {
        std::array<engine::Handle<T>, N> W::*arr = base;
        ViewBinding b;
        b.path = path_;
        b.need = std::is_same_v<T, engine::GameObject> ? "an object" : "a control";
        b.wire = [arr, index](engine::Component& w, engine::GameObject& at) {
            T* c = Target<T>(at);
            if (!c || index >= N) return false;
            (static_cast<W&>(w).*arr)[index] = engine::Handle<T>(c);
            return true;
        };
        b.check = [arr, index](const engine::Component& w, const engine::GameObject& at) {
            const T* c = Target<T>(const_cast<engine::GameObject&>(at));
            return c && index < N && (static_cast<const W&>(w).*arr)[index].Get() == c;
        };
        Record(std::move(b));
        return *this;
    }
    // The window's view `index` (m_visible).
    ViewNode& Visible(std::size_t index = 0) { return Into(&W::m_visible, index); }
    // The click calls the window's operation by name, with a fixed argument
    // for numbered buttons (tabs, kinds, slots).
    ViewNode& Click(const std::string& method) {
        Record(viewbind::Click(path_, method));
        return *this;
    }
    ViewNode& Click(const std::string& method, int arg) {
        Record(viewbind::ClickWith(path_, method, engine::MethodArg(arg)));
        return *this;
    }

    // A vertical (or horizontal) list: this node gets the scroll view and the
    // list, a child "Content" the grid of cells, and `row` builds the row
    // template (a Row named `rowName`) under the content. The list and
    // its grid come back for their settings.
    struct ListParts {
        ViewNode list;
        ViewNode content;
        ViewNode row;
        ScrollListUI* scroll = nullptr;
        engine::GridLayoutGroup* grid = nullptr;
    };
    struct ListLayout {
        float cellW = 1000, cellH = 200;
        int columns = 1;
        bool vertical = true;
        std::string rowName = "Slot";
    };
    template <class Row = SlotItemUI>
    ListParts List(const std::string& name, const ListLayout& layout,
                   const std::function<void(ViewNode& row)>& row = {}) const {
        ViewNode list = Node(name);
        auto* rect = list.template Add<engine::ScrollRect>();
        rect->horizontal(!layout.vertical);
        rect->vertical(layout.vertical);
        auto* scroll = list.template Add<ScrollListUI>();
        if (auto* owner = dynamic_cast<BaseUI*>(&window())) scroll->m_kParentUI = engine::Handle<BaseUI>(owner);
        ViewNode content = list.Wrap(engine::CreateUIObject("Content", list.at_), "Content");
        auto* crt = engine::RectTransform::Of(content.at_);
        crt->anchorMin({0, 1});
        crt->anchorMax({0, 1});
        crt->pivot({0, 1});
        crt->sizeDelta({layout.vertical ? layout.cellW * static_cast<float>(layout.columns) : 0,
                        layout.vertical ? 0 : layout.cellH * static_cast<float>(layout.columns)});
        rect->content(crt);
        auto* grid = content.template Add<engine::GridLayoutGroup>();
        grid->cellSize({layout.cellW, layout.cellH});
        grid->constraint(layout.vertical ? engine::GridLayoutGroup::Constraint::FixedColumnCount
                                       : engine::GridLayoutGroup::Constraint::FixedRowCount);
        grid->constraintCount(layout.columns);
        ViewNode tmpl = content.Node(layout.rowName, layout.cellW, layout.cellH);
        auto* slot = tmpl.template Add<Row>();
        scroll->m_kTemplate = engine::Handle<SlotItemUI>(slot);
        if (row) row(tmpl);
        return ListParts{list, content, tmpl, scroll, grid};
    }

private:
    friend class ViewBuilder<W>;
    ViewNode Wrap(engine::GameObject* g, const std::string& name) const {
        return ViewNode(*b_, *g, path_.empty() ? name : path_ + "/" + name);
    }
    void Record(ViewBinding binding) { b_->Record(std::move(binding), *at_); }
    // The object itself, or its control of type T.
    template <class T>
    static T* Target(engine::GameObject& at) {
        if constexpr (std::is_same_v<T, engine::GameObject>) return &at;
        else return at.GetComponent<T>();
    }
    template <class T>
    static ViewBinding ControlElement(std::string path, std::vector<engine::Handle<T>> W::*list, std::size_t index) {
        ViewBinding b;
        b.path = std::move(path);
        b.need = "a control";
        b.wire = [list, index](engine::Component& w, engine::GameObject& at) {
            T* c = at.GetComponent<T>();
            if (!c) return false;
            auto& v = static_cast<W&>(w).*list;
            if (v.size() <= index) v.resize(index + 1);
            v[index] = engine::Handle<T>(c);
            return true;
        };
        b.check = [list, index](const engine::Component& w, const engine::GameObject& at) {
            const T* c = at.GetComponent<T>();
            const auto& v = static_cast<const W&>(w).*list;
            return c && index < v.size() && v[index].Get() == c;
        };
        return b;
    }

    ViewBuilder<W>* b_;
    engine::GameObject* at_;
    std::string path_;
};

// Starts a window's tree on its root: the root fills its parent and gets the
// window component; the bindings recorded by the nodes become the window's.
template <class W>
class ViewBuilder {
public:
    explicit ViewBuilder(engine::GameObject& root) : root_(&root) {
        ViewTree::Root(root);
        window_ = root.GetComponent<W>();
        if (!window_) window_ = root.AddComponent<W>();
    }
    ~ViewBuilder() {
        if (ViewTree::RecordingTemplate<W>()) ViewTree::Recorded<W>() = std::move(recorded_);
    }
    ViewBuilder(const ViewBuilder&) = delete;
    ViewBuilder& operator=(const ViewBuilder&) = delete;

    W& window() { return *window_; }
    // What this build has bound so far, in order.
    const std::vector<ViewBinding>& recorded() const { return recorded_; }
    engine::GameObject& rootObject() { return *root_; }
    ViewNode<W> root() { return ViewNode<W>(*this, *root_, ""); }
    ViewNode<W> Node(const std::string& name) { return root().Node(name); }
    ViewNode<W> Node(const std::string& name, float w, float h) { return root().Node(name, w, h); }
    ViewNode<W> Label(const std::string& name, const std::string& text = {}) { return root().Label(name, text); }
    ViewNode<W> Button(const std::string& name, const std::string& label) { return root().Button(name, label); }
    template <class C = engine::Image>
    ViewNode<W> Image(const std::string& name) {
        return root().template Image<C>(name);
    }
    template <class C = engine::Image>
    ViewNode<W> Image(const std::string& name, float w, float h) {
        return root().template Image<C>(name, w, h);
    }
    ViewNode<W> Plain(const std::string& name) { return root().Plain(name); }

private:
    friend class ViewNode<W>;
    void Record(ViewBinding b, engine::GameObject& at) {
        if (!b.wire(*window_, at)) engine::Log::Error(root_->name() + ": '" + b.path + "' is not " + b.need);
        recorded_.push_back(std::move(b));
    }

    engine::GameObject* root_;
    W* window_ = nullptr;
    std::vector<ViewBinding> recorded_;
};
