#pragma once
// Tuning constants and run-time flags shared across the game. Statics live
// for the whole process: a restart of the game scene keeps them.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Math.h"

class ZQGlobal {
public:
    ZQGlobal() = default;

    inline static int TODAY_TICKET = 4;
    inline static int DAYCOUNT = 0;
    inline static int ADMOBMAXCOUNT = 10;
    inline static int BOSSTIME = 25;
    inline static int ADVENTURETIME = 60;
    inline static int g_ADCount = 5;
    inline static float g_ADRate = 1.5f;
    inline static bool g_bDamageFlag = false;
    inline static bool g_bShakeFlag = false;
    inline static int LimitDungionLevel = 200;
    inline static int ScreenX = 1080;
    inline static int ScreenY = 1920;
    inline static float CameraHeight = 0.3f;
    inline static engine::Vector3 CameraStartPos{};
    inline static float MobMinRange = 1.4f;
    inline static int g_StageSize = 340;
    inline static int g_StatsCount = 3;
    inline static int g_SaveTime = 30;
    inline static bool g_bSingleGame = true;
    inline static bool g_bStopAI = false;
    inline static bool g_bUIPause = false;
    inline static bool g_bGameStart = false;
    inline static bool g_bSoundOn = false;
    inline static bool g_bVibration = false;
    inline static std::array<uint8_t, 8> BITArray{1, 2, 4, 8, 16, 32, 64, 128};
    inline static bool g_GameStop = false;
    inline static float g_AttackSec = 0.2015f;
    inline static std::string g_strBuyMessage;
    inline static float g_fDefaultMissileSpeed = 30;
    inline static int DUNGION_DAYCOUNT = 3;
    inline static int BASE_DIST_SIGHT = 5;
    inline static int HERO_SPEED = 14;
    inline static float HERO_MAXSPEED = 20;
    inline static int HERO_Sight = 40;
    inline static int HERO_BASE_HP = 100;
    inline static int HERO_BASE_DAMAGE = 10;
    inline static float CLONE_POWER_RATE = 0.3f;

    // Back to the initial values (tests only: the game never resets them).
    static void ResetForTests();
};
