/*
 * A fixed popup: title, text and close button are set once in BuildView and nothing refreshes them
 * later.
 */
#include "screens/option/PropertyInfoDlg.h"

#include "ui/ViewBuilder.h"

void PropertyInfoDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<PropertyInfoDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "속성 정보");
    view.Label("Text", "속성 상성표");
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

ENGINE_NO_METHODS(PropertyInfoDlg)
