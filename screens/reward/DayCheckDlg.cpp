#include "screens/reward/DayCheckDlg.h"

#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

void DayCheckDlg::Awake() {
    PopupWindow<DayCheckDlg>::Awake();
    ScreenHooks::OpenDayCheck.Set(*this, [](DayCheckDlg& dlg) { dlg.Open(); });
}

void DayCheckDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<DayCheckDlg> v(root);
    v.Node("View").Visible();
}

ENGINE_NO_METHODS(DayCheckDlg)
