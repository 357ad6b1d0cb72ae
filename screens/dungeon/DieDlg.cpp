#include "screens/dungeon/DieDlg.h"

#include "engine/ui/Graphic.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

void DieDlg::Awake() {
    PopupWindow<DieDlg>::Awake();
    ScreenHooks::OpenDie.Set(*this, [](DieDlg& dlg) { dlg.Open(); });
    ScreenHooks::DieHolds.Set(*this, [](DieDlg& dlg) { return dlg.IsDie; });
}

void DieDlg::Open() {
    IsDie = true;
    Invoke("OnOK", m_fWaitTime);
    PopupWindow<DieDlg>::Open();
}

void DieDlg::OnOK() {
    IsDie = false;
    // a press before the wait ran out: the delayed call must not close a later popup
    CancelInvoke("OnOK");
    Close();
}

void DieDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<DieDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "사망");
    view.Button("OKBtn", "확인").Click("OnOK");
}

ENGINE_METHODS(DieDlg, ENGINE_METHOD(DieDlg, OnOK))
