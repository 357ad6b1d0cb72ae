#include "ui/PopupUI.h"

#include "engine/ui/Graphic.h"
#include "ui/BaseUI.h"
#include "ui/WindowSteps.h"

bool PopupUI::IsPopUp() const { return windowsteps::FirstShown(*gameObject()) != nullptr; }

void PopupUI::OnEscKey() {
    if (BaseUI* w = windowsteps::FirstShown(*gameObject())) w->OnEscKey();
}

void PopupUI::Clear() {
    if (IsPopUp()) return;
    if (auto* g = m_gBackground.Get()) g->SetActive(false);
}

void PopupUI::Start() {
    if (auto* g = m_gBackground.Get()) g->SetActive(false);
}

const std::vector<ViewBinding>& PopupUI::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Object("Background", &PopupUI::m_gBackground),
    };
    return b;
}

void PopupUI::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* layer = root.AddComponent<PopupUI>();
    // the dim background blocks what lies under the layer's windows
    auto* dim = ViewTree::Node(root, "Background")->AddComponent<engine::Image>();
    dim->color({0, 0, 0, 0.6f});
    ViewTree::Bind(root, *layer, Bindings());
}

ENGINE_METHODS(PopupUI, ENGINE_METHOD(PopupUI, OnEscKey), ENGINE_METHOD(PopupUI, Clear))
