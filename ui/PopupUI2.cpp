#include "ui/PopupUI2.h"

#include "engine/ui/Graphic.h"
#include "ui/BaseUI.h"
#include "ui/WindowSteps.h"

bool PopupUI2::IsPopUp() const { return windowsteps::FirstShown(*gameObject()) != nullptr; }

void PopupUI2::OnEscKey() {
    if (BaseUI* w = windowsteps::FirstShown(*gameObject())) w->OnEscKey();
}

void PopupUI2::Clear() {
    if (IsPopUp()) return;
    if (auto* g = m_gBackground.Get()) g->SetActive(false);
}

void PopupUI2::Start() {
    if (auto* g = m_gBackground.Get()) g->SetActive(false);
}

const std::vector<ViewBinding>& PopupUI2::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Object("Background", &PopupUI2::m_gBackground),
    };
    return b;
}

void PopupUI2::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* layer = root.AddComponent<PopupUI2>();
    // the dim background blocks what lies under the layer's windows
    auto* dim = ViewTree::Node(root, "Background")->AddComponent<engine::Image>();
    dim->color({0, 0, 0, 0.6f});
    ViewTree::Bind(root, *layer, Bindings());
}

ENGINE_METHODS(PopupUI2, ENGINE_METHOD(PopupUI2, OnEscKey), ENGINE_METHOD(PopupUI2, Clear))
