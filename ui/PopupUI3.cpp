#include "ui/PopupUI3.h"

#include "ui/BaseUI.h"
#include "ui/WindowSteps.h"

bool PopupUI3::IsPopUp() const { return windowsteps::FirstShown(*gameObject()) != nullptr; }

void PopupUI3::OnEscKey() {
    if (BaseUI* w = windowsteps::FirstShown(*gameObject())) w->OnEscKey();
}

const std::vector<ViewBinding>& PopupUI3::Bindings() {
    static const std::vector<ViewBinding> b;
    return b;
}

void PopupUI3::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    root.AddComponent<PopupUI3>();
}

ENGINE_METHODS(PopupUI3, ENGINE_METHOD(PopupUI3, OnEscKey))
