/*
 * Reports a shown window and hands it Escape; both use the same FirstShown search, and Escape does
 * nothing when it finds none.
 */
#include "ui/PopupUI3.h"

#include "ui/BaseUI.h"
#include "ui/ViewBuilder.h"
#include "ui/WindowSteps.h"

bool PopupUI3::IsPopUp() const { return windowsteps::FirstShown(*gameObject()) != nullptr; }

void PopupUI3::OnEscKey() {
    if (BaseUI* w = windowsteps::FirstShown(*gameObject())) w->OnEscKey();
}

void PopupUI3::BuildView(engine::GameObject& root) { ViewBuilder<PopupUI3> v(root); }

ENGINE_METHODS(PopupUI3, ENGINE_METHOD(PopupUI3, OnEscKey))
