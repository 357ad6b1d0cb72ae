/*
 * Answers the game's small rule and label questions: currency names, prices, chances, rarities,
 * option rolls, purchase limits and scene objects looked up by name. Much of it is fixed tables
 * with a fallback for values out of range. What depends on the sheets goes through Tables() and
 * falls back to an empty text, 0 or white when there is no ZQArrayManager. For options,
 * GetGradeRandomValue draws a kind, and the GetGradeRandomPower functions take such a number, draw
 * a grade and look up the amount.
 */
#include "data/ZQGlobal.h"

#include "battle/ZQHero.h"
#include "battle/ZQObject.h"
#include "data/ZQArrayManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "lib/ZQLib.h"
#include "net/Game_App.h"

using ZQEnum::COIN;

namespace {

// Texts made here are translated where they are made; the localisation
// table installs the hook.
std::string Translate(const std::string& source) {
    return ZQLib::g_Localize ? ZQLib::g_Localize(source) : source;
}

// The enumeration value's name, or the number for one outside it.
std::string CoinName(COIN c) {
    // ToName gives an empty view outside the enumeration, so a cast 25 becomes the text "25" and
    // not a blank label.
    const std::string_view name = ZQEnum::ToName(c);
    return name.empty() ? std::to_string(ZQEnum::ToInt(c)) : std::string(name);
}

ZQArrayManager* Tables() { return ZQArrayManager::Instance(); }

// Depth-first, root first, over the live scene: the first object with the tag.
engine::GameObject* FindTagged(engine::GameObject* obj, const std::string& tag) {
    if (!obj) return nullptr;
    if (obj->CompareTag(tag)) return obj;
    for (const auto& child : obj->children())
        if (auto* found = FindTagged(child.get(), tag)) return found;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------- currencies ----

std::string ZQGlobal::GetCoinSpriteStr(COIN c) {
    switch (c) {
        case COIN::EXP: return "exp";
        case COIN::GOLD: return "gold";
        case COIN::GEM: return "dia";
        case COIN::EMERALD: return "Emerald";
        case COIN::CUBE: return "Cube";
        case COIN::GOLDKEY: return "GoldKey";
        case COIN::AD: return "Icon_Ad_03";
        default: return CoinName(c);  // TICKET, DICE and the elements are named as their icons
    }
}

std::string ZQGlobal::GetCoinStr(COIN c) {
    // These are untranslated source texts that serve as keys for the localisation hook:
    // ZQCoinManager::AddCoin passes the result through Localize itself. STAGE, LEVEL and others
    // without a case come back under their enumeration names.
    switch (c) {
        case COIN::EXP: return "경험치";
        case COIN::GOLD: return "골드";
        case COIN::GEM: return "다이아";
        case COIN::EMERALD: return "에메랄드";
        case COIN::CUBE: return "강화석";
        case COIN::TICKET: return "황금 나뭇잎";
        case COIN::STATSPOINT: return "스탯포인트";
        case COIN::DICE: return "특성나뭇잎";
        case COIN::WIND: return "바람 속성";
        case COIN::WATER: return "물 속성";
        case COIN::LAND: return "땅 속성";
        case COIN::FIRE: return "불 속성";
        case COIN::GOLDKEY: return "마일리지";
        default: return CoinName(c);
    }
}

std::string ZQGlobal::GetPrice(int nPrice, COIN cType) {
    // Tested first, so an ad offer ignores nPrice. Otherwise 0 shows the word for free and 1200
    // shows as plain digits.
    if (cType == COIN::AD) return Translate("광고보기");
    return nPrice == 0 ? std::string("무료") : std::to_string(nPrice);
}

int ZQGlobal::GachaPrice(int ntype, int cnt) {
    // per kind: 1, 11 and 33 draws; a 33 no dearer than the 11 would be
    // (near) free, so it costs three 11s as weapons' does
    constexpr int prices[4][3] = {{50, 500, 1500}, {50, 500, 1500}, {500, 5000, 0}, {300, 3000, 3000}};
    // An unknown kind or draw count yields 0, so callers should pass 0 to 3 and 1, 11 or 33 and
    // not take 0 for a real price.
    if (ntype < 0 || ntype > 3) return 0;
    switch (cnt) {
        case 1: return prices[ntype][0];
        case 11: return prices[ntype][1];
        // Kind 0 keeps its 1500, as that is above 500. Kind 2 has 0 against 5000 and becomes
        // 15000; kind 3 has 3000 against 3000 and becomes 9000.
        case 33: return prices[ntype][2] > prices[ntype][1] ? prices[ntype][2] : 3 * prices[ntype][1];
        default: return 0;
    }
}

// ------------------------------------------------------------- chances ----

float ZQGlobal::GetReliceRate(int lv) { return 1.0f - static_cast<float>(lv) / 70.0f; }

bool ZQGlobal::IsRatePercent(float fPercent) { return IsRate(fPercent / 100.0f); }

// Rate is a fraction of 1. GetReliceRate gives 0.5 at level 35, 0 at 70 and about -0.1 at 77; the
// last two fail here before a number is drawn.
bool ZQGlobal::IsRate(float Rate) {
    // a chance of 0 (or a negative one past the relic cap) never succeeds,
    // even on a draw of exactly 0
    if (!(Rate > 0)) return false;
    return engine::Device::RandomValue() <= Rate;
}

// ---------------------------------------------------- grades, rarities ----

std::string ZQGlobal::GetGradeName(int grade) {
    int id = 0;
    // The grade items lie in two id runs: grade 3 is 101 + 3 = 104, and grade 6 is 255 + 6 = 261.
    // Other grades have no name here.
    if (grade >= 1 && grade <= 5) id = 101 + grade;
    else if (grade >= 6 && grade <= 8) id = 255 + grade;
    else return "";
    ZQInvenManager* inven = ZQInvenManager::Instance();
    // The title comes from the item sheet, but the inventory also has to hold a record of that id.
    if (!inven || !inven->GetItem(id)) return "";
    const ZQStruct::GITEMDATA* d = Tables() ? Tables()->GetItemData(id) : nullptr;
    return d ? d->m_szTitle : std::string();
}

std::string ZQGlobal::GetItemGroupName(int num) {
    switch (num) {
        case 1: return "일반";
        case 2: return "고급";
        case 3: return "레어";
        case 4: return "영웅";
        case 5: return "전설";
        // Everything outside 1 to 5 gets the top word, 0 and negative numbers included.
        // GetItemGrade maps that word back to 6 and an unknown word to 0, so the round trip holds
        // for 1 to 6.
        default: return "신화";
    }
}

int ZQGlobal::GetItemGrade(std::string_view szname) {
    // The order has to match GetItemGroupName, since the position plus 1 is the grade.
    constexpr std::string_view words[] = {"일반", "고급", "레어", "영웅", "전설", "신화"};
    for (int i = 0; i < 6; ++i)
        if (szname == words[i]) return i + 1;
    return 0;
}

engine::Color ZQGlobal::GetItemGroupColor(int group) {
    switch (group) {
        case 1: return {1, 1, 1};
        case 2: return {0, 1, 0};
        // Colour parts run from 0 to 1, so the 8-bit values 235 and 4 are divided by 255.
        case 3: return {1, 235.0f / 255.0f, 4.0f / 255.0f};
        case 4: return {0.67f, 0.2f, 1};
        case 5: return {1, 0, 0};
        default: return {0, 1, 1};
    }
}

engine::Color ZQGlobal::GetItemPropertyColor(ZQEnum::PROPERTYPE num) {
    switch (num) {
        case ZQEnum::PROPERTYPE::WIND: return {0.32f, 0.18f, 0.5214f};
        case ZQEnum::PROPERTYPE::LAND: return {0.9137f, 0.5529412f, 0.23f};
        case ZQEnum::PROPERTYPE::FIRE: return {0.82f, 0.24f, 0.13f};
        case ZQEnum::PROPERTYPE::WATER: return {0.282f, 0.443f, 0.83f};
        default: return {1, 1, 1};
    }
}

// ------------------------------------------------------------- options ----

std::string ZQGlobal::GetAddPowerName(int level) {
    constexpr const char* names[] = {"추가 공격력", "치명타데미지", "추가 체력", "추가 체력 회복량",
                                     "추가 마나", "추가 마나 회복량", "몬스터 처치 골드 획득량", "명중",
                                     "회피", "추가 경험치", "상태 이상 저항"};
    // Kinds start at 1 and the table at 0: kind 7 reads names[6]. Kind 0, which is NONE, gives an
    // empty name.
    return level >= 1 && level <= 11 ? names[level - 1] : "";
}

engine::Color ZQGlobal::GetAddPowerColor(bool user, ZQEnum::OPTIONPOWER Type, int NCount) {
    // Without the tables the grade is 0, which _GetAddPowerColor turns into white.
    const int grade = Tables() ? Tables()->GetAddPowerGrade(user, Type, NCount) : 0;
    return _GetAddPowerColor(grade);
}

engine::Color ZQGlobal::_GetAddPowerColor(int grade) {
    // This scale differs from GetItemGroupColor: grade 3 is magenta here and yellow there, so the
    // two cannot stand in for each other.
    switch (grade) {
        case 2: return {0, 1, 0};
        case 3: return {1, 0, 1};
        case 4: return {0.5f, 0.02f, 1};
        case 5: return {1, 0, 0};
        case 6: return {0, 1, 1};
        default: return {1, 1, 1};
    }
}

int ZQGlobal::GetGradeRandom() {
    // The upper bound is left out, so r is 0 to 99 and the gaps between the limits are
    // percentages: 23, 20, 30, 20, 5 and 2 for grades 1 to 6. A draw of 42 gives grade 2 and 43
    // gives grade 3.
    const int r = engine::Device::RandomRange(0, 100);
    if (r < 23) return 1;
    if (r < 43) return 2;
    if (r < 73) return 3;
    if (r < 93) return 4;
    if (r < 98) return 5;
    return 6;
}

int ZQGlobal::GetGradeRandomValue() {
    // 11, the status resistance, is never rolled
    return engine::Device::RandomRange(1, 11);
}

int ZQGlobal::GetGradeRandomPowerByUser(int val) {
    const int grade = GetGradeRandom();
    // GetAddPower counts grades from 0, so the drawn 1 to 6 go in as 0 to 5. val is an OPTIONPOWER
    // number, and the first argument is what separates this from GetGradeRandomPower.
    return Tables() ? Tables()->GetAddPower(true, grade - 1, GetOptionPower(val)) : 0;
}

int ZQGlobal::GetGradeRandomPower(int val) {
    const int grade = GetGradeRandom();
    return Tables() ? Tables()->GetAddPower(false, grade - 1, GetOptionPower(val)) : 0;
}

// The cast checks nothing: a number outside 0 to 11 becomes a value without an enumerator, so the
// caller has to keep the range.
ZQEnum::OPTIONPOWER ZQGlobal::GetOptionPower(int level) { return static_cast<ZQEnum::OPTIONPOWER>(level); }

// ---------------------------------------------------- levels and limits ----

int ZQGlobal::GetGradePowerValue(int grade) {
    constexpr int values[] = {2, 5, 18, 25, 100, 300, 550, 1000, 2000, 5000};  // grades 2..11
    // Grade 2 reads the first entry and grade 11 the last, 5000; grade 1 and anything outside the
    // table give 1.
    return grade >= 2 && grade <= 11 ? values[grade - 2] : 1;
}

int ZQGlobal::GetRateLevelCount(int level) {
    constexpr int counts[] = {100, 500, 1600, 4800, 12000, 25000, 48000, 80000, 130000};  // levels 1..9
    // Level 1 reads 100 and level 9 reads 130000. The fallback of 200000 covers levels from 10 up,
    // and also 0 and below.
    return level >= 1 && level <= 9 ? counts[level - 1] : 200000;
}

std::string ZQGlobal::GetBuyLimit(ZQEnum::BUYLIMIT bb, const ZQStruct::SLOTITEM& sItem) {
    using ZQEnum::BUYLIMIT;
    // The whole label with its {0} is the translation key. It is translated before the count goes
    // in; the other way round, each count would make a different key.
    const char* key = nullptr;
    switch (bb) {
        case BUYLIMIT::BUY_1: key = "계정당 1회 구매가능({0}/1)"; break;
        case BUYLIMIT::BUY_3: key = "계정당 3회 구매가능({0}/3)"; break;
        case BUYLIMIT::DAY_1: key = "1일 1회 구매가능({0}/1)"; break;
        case BUYLIMIT::DAY7_1: key = "주 1회 구매가능({0}/1)"; break;
        case BUYLIMIT::MONTH_1: key = "월 1회 구매가능({0}/1)"; break;
        case BUYLIMIT::DAY_10: key = "1일 10회 구매가능({0}/10)"; break;
        case BUYLIMIT::DAY_3: key = "1일 3회 구매가능({0}/3)"; break;
        case BUYLIMIT::BUY_2: key = "계정당 2회 구매가능({0}/2)"; break;
        case BUYLIMIT::DAY_2: key = "1일 2회 구매가능({0}/2)"; break;
        case BUYLIMIT::DAY7_2: key = "주 2회 구매가능({0}/2)"; break;
        case BUYLIMIT::DAY_5: key = "1일 5회 구매가능({0}/5)"; break;
        // NONE and unknown codes have no limit to show, so the label stays empty.
        default: return "";
    }
    // a plain replace: a translation with other braces must not break the label
    return engine::Replace(Translate(key), "{0}", engine::ToText(sItem.NCount()));
}

// ------------------------------------------------------- scene objects ----

engine::GameObject* ZQGlobal::FindObject(const std::string& szName) {
    // An empty or numeric name is no object name and ends here without the warning below.
    if (szName.empty() || ZQLib::IsDigit(szName)) return nullptr;
    // The reserved names come first, so "Hero" means the live hero even if a scene object bears
    // that name. With no hero, the search goes on by plain name.
    if (auto* obj = GetGloblaObject(szName)) return obj;
    if (Game_App* app = Game_App::Instance()) {
        // The UI tree is searched before the whole application object, so a UI element wins over
        // an object of the same name elsewhere.
        if (auto* obj = ZQLib::FindChild(app->m_gUIDir.Get(), szName)) return obj;
        if (auto* obj = ZQLib::FindChild(app->gameObject(), szName)) return obj;
    }
    engine::Log::Warning(engine::Format("{0}을 못찾았다 ", szName));
    return nullptr;
}

engine::GameObject* ZQGlobal::GetGloblaObject(const std::string& szval) {
    // Trimming applies to the reserved names alone: " Hero " matches here, while FindObject
    // searches the scene with the text as given.
    const std::string name = engine::Trim(szval);
    if (name == "Hero") {
        ZQHero* hero = ZQHero::Instance();
        return hero ? hero->gameObject() : nullptr;
    }
    if (name == "Target") {
        // The selected object is held through a handle, and with nothing selected the result is
        // null.
        ZQObject* target = ZQObject::g_kSelectObject.Get();
        return target ? target->gameObject() : nullptr;
    }
    if (name == "MainCamera") {
        // the camera is the scene object tagged as the main camera
        for (engine::GameObject* root : engine::Runtime::Roots())
            if (auto* cam = FindTagged(root, "MainCamera")) return cam;
        return nullptr;
    }
    if (name == "MyKiller") {
        const ZQHero* hero = ZQHero::Instance();
        // The killer is reached through the hero, so without a hero there is no killer either.
        const ZQObject* killer = hero ? hero->m_gKiller.Get() : nullptr;
        return killer ? killer->gameObject() : nullptr;
    }
    return nullptr;
}

// These values are static and outlast a single test, so one test's changes would reach the next. A
// new global that tests can change belongs in this list too.
void ZQGlobal::ResetForTests() {
    TODAY_TICKET = 4;
    // ZQCoinManager::AddGoodsByItem takes this as today's day number when it extends a timed good.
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
