#pragma once
// Tuning constants and run-time flags shared across the game. Statics live
// for the whole process: a restart of the game scene keeps them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/SLOTITEM.h"
#include "data/ZQEnum.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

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

    // ---- currency texts ----
    // Icon image name of a currency.
    static std::string GetCoinSpriteStr(ZQEnum::COIN c);
    // Display key of a currency (the caller translates it).
    static std::string GetCoinStr(ZQEnum::COIN c);
    // Price label of a shop row: "광고보기" (translated) for an ad, "무료" for 0.
    static std::string GetPrice(int nPrice, ZQEnum::COIN cType);
    // Gem price of a summon of cnt draws (1, 11 or 33) of summon kind ntype (0..3).
    static int GachaPrice(int ntype, int cnt);

    // ---- chances ----
    // Success chance of a relic upgrade at a level.
    static float GetReliceRate(int lv);
    // A uniform draw in [0, 1] at most fPercent / 100; never for a chance of 0 or less.
    static bool IsRatePercent(float fPercent);
    // A uniform draw in [0, 1] at most Rate; never for a chance of 0 or less.
    static bool IsRate(float Rate);

    // ---- grades and rarities ----
    // Title of the promotion record of grade 1..8; "" for any other grade.
    static std::string GetGradeName(int grade);
    static std::string GetItemGroupName(int num);
    // Rarity word to 1..6; 0 for anything else.
    static int GetItemGrade(std::string_view szname);
    static engine::Color GetItemGroupColor(int group);
    static engine::Color GetItemPropertyColor(ZQEnum::PROPERTYPE num);

    // ---- options ----
    static std::string GetAddPowerName(int level);
    static engine::Color GetAddPowerColor(bool user, ZQEnum::OPTIONPOWER Type, int NCount);
    static engine::Color _GetAddPowerColor(int grade);
    // An option grade 1..6 (23, 20, 30, 20, 5 and 2 percent).
    static int GetGradeRandom();
    // An option kind drawn from 1..10.
    static int GetGradeRandomValue();
    // A random grade's value of option kind val: player range, or companion value.
    static int GetGradeRandomPowerByUser(int val);
    static int GetGradeRandomPower(int val);
    static ZQEnum::OPTIONPOWER GetOptionPower(int level);

    // ---- levels and limits ----
    static int GetGradePowerValue(int grade);
    // Amount needed to leave a level of a summon-level record.
    static int GetRateLevelCount(int level);
    // Buy-limit label of a shop record, translated, with its amount in place of {0}.
    static std::string GetBuyLimit(ZQEnum::BUYLIMIT bb, const ZQStruct::SLOTITEM& sItem);

    // ---- scene objects named in component settings ----
    // A fixed key, else the UI root's subtree, else the app object's; logs a miss.
    static engine::GameObject* FindObject(const std::string& szName);
    // "Hero", "Target", "MainCamera" or "MyKiller" (trimmed); none for any other name.
    static engine::GameObject* GetGloblaObject(const std::string& szval);

    // Back to the initial values (tests only: the game never resets them).
    static void ResetForTests();
};
