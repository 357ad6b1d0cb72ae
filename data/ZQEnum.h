/*
 * Defines the numbers that the game's code shares for currencies, stage kinds, elements, list
 * kinds and item ids. COIN and GITEM are tied by arithmetic: CoinItem adds kCoinFirst to a
 * currency to get its record's id, so the GITEM block from 283 to 301 has to follow COIN's order.
 * ToName finds its word by position, so its tables have to follow the enumerations value by value.
 * Other code computes ids by offset as well, so a new entry needs an unused number and existing
 * entries have to stay where they are.
 */
#pragma once
// The game's enumerations. Values are fixed: sheets, the server and saved
// records carry them as plain numbers.
#include <cstdint>
#include <iterator>
#include <string_view>

namespace ZQEnum {

// Currencies; the currency record of COIN c is item 283 + c.
enum class COIN : int32_t {
    // GOLD = 1 gives item 284 and STAGE = 7 gives 290, the same ids as GITEM::GOLD and
    // GITEM::STAGE. Not every entry is money: ZQCoinManager reads the STAGE balance as the number
    // of the stage reached.
    EXP = 0, GOLD = 1, GEM = 2, EMERALD = 3, CUBE = 4, TICKET = 5, STATSPOINT = 6, STAGE = 7,
    // The elements stand in another order than in PROPERTYPE, so adding 12 does not convert one to
    // the other: PROPERTYPE 1 is LAND, but COIN 13 is WATER.
    ADVENTURE = 8, DUNJUN = 9, LEVEL = 10, DICE = 11, WIND = 12, WATER = 13, LAND = 14, FIRE = 15,
    // OPTION is item 299, which AddGoodsByItem treats as a bundle of the four elements. The next
    // free value, 19, would map to the unused id 302, but 20 would land on 303, which is
    // GITEM::Gold_Key1.
    OPTION = 16, GOLDKEY = 17, AD = 18,
};

// Stage kinds; they index the per-kind stage lists.
enum class STAGETYPE : int32_t {
    // ZQCoinManager compares the page's StageType with a plain 0 to recognise this kind, so the
    // number cannot change alone.
    STAGE = 0,  // endless hunting
    BOSS = 1,
    ADVENTURE = 2,
    GRADE = 3,  // promotion fight
    // The three DUNGUN kinds are not consecutive: FRIEND sits at 5, so DUNGUN1 + 1 is not DUNGUN2.
    DUNGUN1 = 4,
    FRIEND = 5,  // companion fight
    DUNGUN2 = 6,
    DUNGUN3 = 7,  // score dungeon
};
// One more than the highest value, 7 + 1; a new kind has to raise it, or lists sized by it have no
// place for that kind.
inline constexpr int kStageTypeCount = 8;

// Element of stages and skills.
enum class PROPERTYPE : int32_t { WIND = 0, LAND = 1, FIRE = 2, WATER = 3, NONE = 4 };

// Shop purchase limits.
enum class BUYLIMIT : int32_t {
    // The value is a code and not the permitted count: BUY_3 is 2 and DAY_10 is 6.
    // ZQGlobal::GetBuyLimit turns the code into its label, with BUY per account, DAY per day, DAY7
    // per week and MONTH per month.
    NONE = 0, BUY_1 = 1, BUY_3 = 2, DAY_1 = 3, DAY7_1 = 4, MONTH_1 = 5, DAY_10 = 6, DAY_3 = 7,
    BUY_2 = 8, DAY_2 = 9, DAY7_2 = 10, DAY_5 = 11,
};

// The stat a skill feeds.
enum class SKILLPOWER : int32_t {
    DAMAGE = 0, ADDAMAGE = 1, MANA = 2, HP = 3, SPEED = 4, ATTACKSPEED = 5, AVOID = 6,
};

// Where a skill effect is placed.
enum class SKILLPOSTION : int32_t { MOB = 0, SKY = 1, HERO = 2 };

// Animation clips; a clip carries the same word as its value.
enum class AnimState : int32_t {
    run = 0, attack01 = 1, attack02 = 2, hit = 3, die = 4, skill01 = 5, skill02 = 6, skill03 = 7,
    // attack03 and attack04 come after none, so attack02 + 1 is hit and not the next attack.
    skill04 = 8, skill05 = 9, idle = 10, none = 11, attack03 = 12, attack04 = 13,
};

// Layers of the battle's objects; the actors start on Detect.
enum class GameLayer : int32_t { Detect = 10 };

enum class POOLTYPE : int32_t { NORMAL = 0, DAMAGETEXT = 1, PARTICLE = 2, DROPITEM = 3, MISSILE = 4, LASER = 5 };

// The item-list kinds.
enum class INVENTYPE : int32_t {
    ENFORCE = 0, STATS = 1, GRADE = 2, WEAPON = 3, ACCESSORY = 4, RELICE = 5, SKILL = 6,
    ACTIVESKILL = 7, FRIEND = 8, FRIENDJOB = 9, MAP1 = 10, MAP2 = 11, MAP3 = 12, USERINFO = 13,
    SELECTITEM = 14, WEAPONMERGE = 15, ACCESSORYUP = 16, ACCESSORYMERGE = 17, FRIENDINFO1 = 18,
    FRIENDINFO2 = 19, FRIENDINFO3 = 20, FRIENDINFO4 = 21, USERGRADEPOWER = 22,
    FRIENDGRADEPOWER1 = 23, FRIENDGRADEPOWER2 = 24, FRIENDGRADEPOWER3 = 25, FRIENDGRADEPOWER4 = 26,
    // NONE is not the last value, so it cannot serve as a count of the kinds or as an upper bound.
    SKILLCARDSELECT = 27, NONE = 28, PACAGE = 29, COINSHOP = 30,
};

// Option kinds: the row keys of the option sheet.
enum class OPTIONPOWER : int32_t {
    NONE = 0, AddAttack = 1, CriAttack = 2, AddHP = 3, AddHPRate = 4, AddMana = 5, AddManaRate = 6,
    // ZQGlobal::GetGradeRandomValue draws from 1 to 10 and so leaves State out. A twelfth kind
    // would also need a name in GetAddPowerName, which reads its table at value - 1.
    MobGold = 7, HitRate = 8, AvoidRate = 9, AddExp = 10, State = 11,
};

// Rows of the gold upgrade sheet.
enum class ENFORCE : int32_t {
    attack = 0, hp = 1, hprate = 2, critattack = 3, critrate = 4, critattack2 = 5, critrate2 = 6,
};

// Rows of the stat upgrade sheet.
enum class STATS : int32_t { STR = 0, HP = 1, VIT = 2, CRI = 3, LUK = 4, ACC = 5, DODGE = 6 };

// Item ids of the item sheet (value = id) that the rules address by id.
enum class GITEM : int32_t {
    NONE = 0, sword1 = 1, sword2 = 2, sword3 = 3, sword4 = 4, sword5 = 5, sword6 = 6,
    sword7 = 7, sword8 = 8, sword9 = 9, sword10 = 10, sword11 = 11, sword12 = 12,
    sword13 = 13, sword14 = 14, sword15 = 15, sword16 = 16, sword17 = 17, sword18 = 18,
    sword19 = 19, sword20 = 20, sword21 = 21, sword22 = 22, sword23 = 23, sword24 = 24,
    sword25 = 25, Accessory1 = 26, Accessory2 = 27, Accessory3 = 28, Accessory4 = 29,
    Accessory5 = 30, Accessory6 = 31, Accessory7 = 32, Accessory8 = 33, Accessory9 = 34,
    Accessory10 = 35, Accessory11 = 36, Accessory12 = 37, Accessory13 = 38, Accessory14 = 39,
    Accessory15 = 40, Accessory16 = 41, Accessory17 = 42, Accessory18 = 43, Accessory19 = 44,
    Accessory20 = 45, Accessory21 = 46, Accessory22 = 47, Accessory23 = 48, Accessory24 = 49,
    Accessory25 = 50, RELICE1 = 51, RELICE2 = 52, RELICE3 = 53, RELICE4 = 54, RELICE5 = 55,
    RELICE6 = 56, RELICE7 = 57, RELICE8 = 58, RELICE9 = 59, RELICE10 = 60, RELICE11 = 61,
    // Skills lie in two runs: skill1 to skill25 are number + 62, and skill26 to skill44 are number
    // + 192, so skill25 is 87 but skill26 is 218.
    RELICE12 = 62, skill1 = 63, skill2 = 64, skill3 = 65, skill4 = 66, skill5 = 67,
    skill6 = 68, skill7 = 69, skill8 = 70, skill9 = 71, skill10 = 72, skill11 = 73,
    skill12 = 74, skill13 = 75, skill14 = 76, skill15 = 77, skill16 = 78, skill17 = 79,
    skill18 = 80, skill19 = 81, skill20 = 82, skill21 = 83, skill22 = 84, skill23 = 85,
    skill24 = 86, skill25 = 87, Enforce1 = 88, Enforce2 = 89, Enforce3 = 90, Enforce4 = 91,
    Enforce5 = 92, Enforce6 = 93, Enforce7 = 94, Stats1 = 95, Stats2 = 96, Stats3 = 97,
    // Grades are split too: Grade1 to Grade5 are 101 + grade, and Grade6 to Grade11 are 255 +
    // grade. ZQGlobal::GetGradeName relies on both offsets.
    Stats4 = 98, Stats5 = 99, Stats6 = 100, Stats7 = 101, Grade1 = 102, Grade2 = 103,
    Grade3 = 104, Grade4 = 105, Grade5 = 106, Char1 = 107, Char2 = 108, Char3 = 109,
    // The four Damage entries follow PROPERTYPE, so 111 + element gives the id: FIRE = 2 leads to
    // 113. The element currencies at 295 to 298 do not follow that order.
    Char4 = 110, Damage_Wind = 111, Damage_Land = 112, Damage_Fire = 113, Damage_Water = 114,
    Charjob5 = 115, Charjob6 = 116, Charjob7 = 117, Charjob8 = 118, Charjob9 = 119,
    Charjob10 = 120, Charjob11 = 121, Charjob12 = 122, Charjob13 = 123, Charjob14 = 124,
    Charjob15 = 125, Charjob16 = 126, Charjob17 = 127, Charjob18 = 128, Charjob19 = 129,
    Charjob20 = 130, Charjob21 = 131, Charjob22 = 132, Charjob23 = 133, Charjob24 = 134,
    // Three powers per friend from 139 on: Friend3power2 is 139 + 2 * 3 + 1 = 146.
    Charjob25 = 135, Charjob26 = 136, Charjob27 = 137, Charjob28 = 138, Friend1power1 = 139,
    Friend1power2 = 140, Friend1power3 = 141, Friend2power1 = 142, Friend2power2 = 143,
    Friend2power3 = 144, Friend3power1 = 145, Friend3power2 = 146, Friend3power3 = 147,
    // Nine areas per map from 151 on: Map_2_area_3 is 151 + 9 + 2 = 162.
    Friend4power1 = 148, Friend4power2 = 149, Friend4power3 = 150, Map_1_area_1 = 151,
    Map_1_area_2 = 152, Map_1_area_3 = 153, Map_1_area_4 = 154, Map_1_area_5 = 155,
    Map_1_area_6 = 156, Map_1_area_7 = 157, Map_1_area_8 = 158, Map_1_area_9 = 159,
    Map_2_area_1 = 160, Map_2_area_2 = 161, Map_2_area_3 = 162, Map_2_area_4 = 163,
    Map_2_area_5 = 164, Map_2_area_6 = 165, Map_2_area_7 = 166, Map_2_area_8 = 167,
    // Seven entries per group from 169 on: UserGradePower3_4 is 169 + 2 * 7 + 3 = 186. The
    // FriendGradePower groups are laid out the same way from 197.
    Map_2_area_9 = 168, UserGradePower1_1 = 169, UserGradePower1_2 = 170,
    UserGradePower1_3 = 171, UserGradePower1_4 = 172, UserGradePower1_5 = 173,
    UserGradePower1_6 = 174, UserGradePower1_7 = 175, UserGradePower2_1 = 176,
    UserGradePower2_2 = 177, UserGradePower2_3 = 178, UserGradePower2_4 = 179,
    UserGradePower2_5 = 180, UserGradePower2_6 = 181, UserGradePower2_7 = 182,
    UserGradePower3_1 = 183, UserGradePower3_2 = 184, UserGradePower3_3 = 185,
    UserGradePower3_4 = 186, UserGradePower3_5 = 187, UserGradePower3_6 = 188,
    UserGradePower3_7 = 189, UserGradePower4_1 = 190, UserGradePower4_2 = 191,
    UserGradePower4_3 = 192, UserGradePower4_4 = 193, UserGradePower4_5 = 194,
    UserGradePower4_6 = 195, UserGradePower4_7 = 196, FriendGradePower1_1 = 197,
    FriendGradePower1_2 = 198, FriendGradePower1_3 = 199, FriendGradePower1_4 = 200,
    FriendGradePower1_5 = 201, FriendGradePower1_6 = 202, FriendGradePower1_7 = 203,
    FriendGradePower2_1 = 204, FriendGradePower2_2 = 205, FriendGradePower2_3 = 206,
    FriendGradePower2_4 = 207, FriendGradePower2_5 = 208, FriendGradePower2_6 = 209,
    FriendGradePower2_7 = 210, FriendGradePower3_1 = 211, FriendGradePower3_2 = 212,
    FriendGradePower3_3 = 213, FriendGradePower3_4 = 214, FriendGradePower3_5 = 215,
    FriendGradePower3_6 = 216, FriendGradePower3_7 = 217, skill26 = 218, skill27 = 219,
    skill28 = 220, skill29 = 221, skill30 = 222, skill31 = 223, skill32 = 224, skill33 = 225,
    skill34 = 226, skill35 = 227, skill36 = 228, skill37 = 229, skill38 = 230, skill39 = 231,
    skill40 = 232, skill41 = 233, skill42 = 234, skill43 = 235, skill44 = 236,
    DayQuest1 = 237, DayQuest2 = 238, DayQuest3 = 239, DayQuest4 = 240, DayQuest5 = 241,
    DayQuest6 = 242, LoofQuest1 = 243, LoofQuest2 = 244, LoofQuest3 = 245, LoofQuest4 = 246,
    LoofQuest5 = 247, LoofQuest6 = 248, LoofQuest7 = 249, LoofQuest8 = 250, LoofQuest9 = 251,
    LoofQuest10 = 252, Quest1 = 253, Quest2 = 254, Quest3 = 255, Quest4 = 256, Quest5 = 257,
    Quest6 = 258, WeaponRate = 259, AccessoryRate = 260, Grade6 = 261, Grade7 = 262,
    // The numbers 267 to 282 carry no name, yet 271 is in use: ZQCoinManager tests for it as a
    // plain number. From 283 the ids mirror COIN.
    Grade8 = 263, Grade9 = 264, Grade10 = 265, Grade11 = 266, EXP = 283, GOLD = 284,
    GEM = 285, EMERALD = 286, CUBE = 287, TICKET = 288, STATSPOINT = 289, STAGE = 290,
    ADVENTURE = 291, DUNJUN = 292, LEVEL = 293, DICE = 294, WIND = 295, WATER = 296,
    // PROPERTY5 = 299 is the record of COIN::OPTION; the two names differ, but the id is the same.
    LAND = 297, FIRE = 298, PROPERTY5 = 299, GoldKey = 300, AD = 301, Gold_Key1 = 303,
    Gold_Key2 = 304, Tuto1 = 305, Tuto2 = 306, Tuto3 = 307, Tuto4 = 308, Tuto5 = 309,
    Tuto6 = 310, Tuto7 = 311, Tuto8 = 312, Tuto9 = 313, Tuto10 = 314, Tuto11 = 315,
    Tuto12 = 316, Tuto13 = 317, Tuto14 = 318, Tuto15 = 319, Tuto16 = 320, Tuto17 = 321,
    Tuto18 = 322, Tuto19 = 323, Tuto20 = 324, Tuto21 = 325, Tuto22 = 326, Tuto23 = 327,
    Tuto24 = 328, Tuto25 = 329, Tuto26 = 330, Tuto27 = 331, Tuto28 = 332, Tuto29 = 333,
    Tuto30 = 334, Tuto31 = 335, Tuto32 = 336, Tuto33 = 337, Tuto34 = 338, Tuto35 = 339,
    Tuto36 = 340, Tuto37 = 341, Tuto38 = 342, Tuto39 = 343, Tuto40 = 344, Tuto41 = 345,
    Tuto42 = 346, Tuto43 = 347, Tuto44 = 348, Tuto45 = 349, Tuto46 = 350, Tuto47 = 351,
    Tuto48 = 352, Tuto49 = 353, Tuto50 = 354, Tuto51 = 355, Tuto52 = 356, TotalSkill = 358,
    // Both Summon runs begin at 2: a w entry is number + 357 and an a entry number + 365, so w9 =
    // 366 is followed directly by a2 = 367.
    Summon_w2 = 359, Summon_w3 = 360, Summon_w4 = 361, Summon_w5 = 362, Summon_w6 = 363,
    Summon_w7 = 364, Summon_w8 = 365, Summon_w9 = 366, Summon_a2 = 367, Summon_a3 = 368,
    Summon_a4 = 369, Summon_a5 = 370, Summon_a6 = 371, Summon_a7 = 372, Summon_a8 = 373,
    Summon_a9 = 374, Icon_Auto = 376, AD_Delete = 377, Exp_30 = 378, Gold_30 = 379,
    // MAX is one past the highest id and has to move up when an item is added behind Gold_Key4.
    Gold_Key3 = 380, Gold_Key4 = 381, MAX = 382,

};

// Fixed id ranges of the item sheet.
inline constexpr int kWeaponFirst = 1, kWeaponLast = 25;
// Both ends belong to the range, so a loop needs <=: 26 to 50 makes 25 accessories.
inline constexpr int kAccessoryFirst = 26, kAccessoryLast = 50;
inline constexpr int kRelicFirst = 51, kRelicLast = 62;
// The last id has to equal CoinItem of the last currency: 283 + 18 = 301 for AD.
inline constexpr int kCoinFirst = 283, kCoinLast = 301;

// A scoped enumeration does not convert to a number by itself; being constexpr, these also work in
// constant expressions such as CoinItem.
constexpr int32_t ToInt(COIN v) { return static_cast<int32_t>(v); }
constexpr int32_t ToInt(GITEM v) { return static_cast<int32_t>(v); }
// The currency record's item id.
constexpr int32_t CoinItem(COIN c) { return kCoinFirst + ToInt(c); }

// The value's own name; empty for a number outside the enumeration.
constexpr std::string_view ToName(COIN v) {
    // The compiler does not check this table against COIN: a word left out in the middle would
    // shift the names behind it.
    constexpr std::string_view names[] = {
        "EXP", "GOLD", "GEM", "EMERALD", "CUBE", "TICKET", "STATSPOINT", "STAGE", "ADVENTURE", "DUNJUN",
        "LEVEL", "DICE", "WIND", "WATER", "LAND", "FIRE", "OPTION", "GOLDKEY", "AD",
    };
    const auto i = static_cast<int32_t>(v);
    // Both ends are tested because a cast can produce any number: -1 and 19 give the empty view
    // instead of reading outside the 19 names.
    return i >= 0 && i < static_cast<int32_t>(std::size(names)) ? names[i] : std::string_view{};
}
// The clip word of a state ("none" is a state without a clip of its own).
constexpr std::string_view ToName(AnimState v) {
    constexpr std::string_view names[] = {
        "run", "attack01", "attack02", "hit", "die", "skill01", "skill02",
        "skill03", "skill04", "skill05", "idle", "none", "attack03", "attack04",
    };
    const auto i = static_cast<int32_t>(v);
    // AnimState::none yields the word "none" and not an empty view, so a caller that plays clips
    // by word has to sort that state out itself.
    return i >= 0 && i < static_cast<int32_t>(std::size(names)) ? names[i] : std::string_view{};
}

}  // namespace ZQEnum
