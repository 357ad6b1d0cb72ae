#include "data/ZQGlobal.h"

void ZQGlobal::ResetForTests() {
    TODAY_TICKET = 4;
    DAYCOUNT = 0;
    g_bDamageFlag = false;
    g_bShakeFlag = false;
    CameraHeight = 0.3f;
    CameraStartPos = {};
    g_bUIPause = false;
    g_bGameStart = false;
    g_bSoundOn = false;
    g_bVibration = false;
    g_GameStop = false;
    g_strBuyMessage.clear();
}
