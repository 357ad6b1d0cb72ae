#include "screens/idle/PowerSavingDlg.h"

#include "engine/Runtime.h"

void PowerSavingDlg::CheckClick() { m_fTime = engine::Time::time(); }

ENGINE_METHODS(PowerSavingDlg, ENGINE_METHOD(PowerSavingDlg, CheckClick))
