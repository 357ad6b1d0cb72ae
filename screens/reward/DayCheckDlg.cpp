#include "screens/reward/DayCheckDlg.h"

#include "engine/Log.h"

void DayCheckDlg::Open() {
    bShow = true;
    engine::Log::Info("DayCheckDlg open");
}

ENGINE_METHODS(DayCheckDlg, ENGINE_METHOD(DayCheckDlg, Open))
