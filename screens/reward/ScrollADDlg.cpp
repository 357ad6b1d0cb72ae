#include "screens/reward/ScrollADDlg.h"

#include <string>

#include "data/ZQPlayerPrefs.h"

void ScrollADDlg::TodayCheck() {
    for (int n = 0; n < 4; ++n) ZQPlayerPrefs::SetInt("ScrollADCOUNT" + std::to_string(n), 0);
}

ENGINE_NO_METHODS(ScrollADDlg)
