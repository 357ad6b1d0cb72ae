#include "screens/idle/PowerSavingDlg.h"

#include "engine/Runtime.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

void PowerSavingDlg::Awake() {
    PopupWindow<PowerSavingDlg>::Awake();
    ScreenHooks::CheckClick.Set(*this, [](PowerSavingDlg& dlg) { dlg.CheckClick(); });
}

void PowerSavingDlg::CheckClick() { m_fTime = engine::Time::time(); }

void PowerSavingDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<PowerSavingDlg> v(root);
    v.Node("View").Visible();
}

ENGINE_METHODS(PowerSavingDlg, ENGINE_METHOD(PowerSavingDlg, CheckClick))
