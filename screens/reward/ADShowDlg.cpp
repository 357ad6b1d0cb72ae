/*
 * Keeps one pending action between Show and Close; a second Show before the close replaces it.
 */
#include "screens/reward/ADShowDlg.h"

#include <utility>

#include "ui/ViewBuilder.h"

void ADShowDlg::Show(CallBackFunction func) {
    cbfuc = std::move(func);
    Invoke("Open", kDelay);
}

void ADShowDlg::Open() { PopupWindow<ADShowDlg>::Open(); }

void ADShowDlg::Close() {
    // taken out first: the action runs once, not at every later close
    CallBackFunction func = std::move(cbfuc);
    // Emptied before the call, so if the action itself calls Show, the newly stored action is
    // kept.
    cbfuc = nullptr;
    if (func) func();
    PopupWindow<ADShowDlg>::Close();
}

void ADShowDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<ADShowDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "광고");
    view.Button("OKBtn", "확인").Click("Close");
}

// Open is listed because Show invokes it by name.
ENGINE_METHODS(ADShowDlg, ENGINE_METHOD(ADShowDlg, Open), ENGINE_METHOD(ADShowDlg, Close))
