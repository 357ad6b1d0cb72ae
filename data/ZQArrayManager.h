#pragma once
// The typed game tables, built once from the data sheets after the sheet
// update, and the lookups and summon draws over them. Every query has a
// neutral result for arguments outside its table; none changes a table.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/GITEMDATA.h"
#include "data/SHOPDATA.h"
#include "data/SKILLDATA.h"
#include "data/SLOTITEM.h"
#include "data/STAGEDATA.h"
#include "data/ValueRate.h"
#include "data/ZQEnum.h"
#include "engine/Math.h"
#include "ui/ZQManager.h"

class ZQArrayManager : public ZQManager<ZQArrayManager> {
    ENGINE_COMPONENT(ZQArrayManager, ZQManager<ZQArrayManager>)
public:
    // Mob looks by name.
    struct MobFile {
        std::string m_szName, m_szFile, m_szSkin, m_szHit, m_szDie, m_BossAttackEffect, m_Missile;
    };
    // Price of a skill slot.
    struct SkILLADDSLOT {
        int level = 0;
        int Coin = 0;
    };
    // One rarity of a summon level: its chance in percent and the running sum.
    struct RateData {
        int grade = 0;
        float Rate = 0;
        float SumRate = 0;
    };
    // Skill cards unlocked at a player level: fire, water, wind and land card.
    struct SkillCardDATA {
        int level = 0;
        std::array<int, 4> Item{};
    };
    // Background layers of a stage scene: 6 layers of a main image and 3 extras.
    struct StageImageData {
        std::string m_szName;
        std::array<std::array<std::string, 4>, 6> m_szLayer{};
        std::array<std::array<engine::Color, 4>, 6> m_kColor{};
    };
    // An option range (player) or a fixed option value (companions, Min = Max).
    struct ADDPOWER {
        int Min = 0;
        int Max = 0;
    };

    // Ids 1 to 2047 have a place in the item array.
    static constexpr int kItemCount = 2048;
    static constexpr int kEnforceRateCount = 300;
    static constexpr int kUpgradeRows = 20;
    static constexpr int kStoneGrades = 25;

    bool m_Initflag = false;
    // Item records by id; empty until the item reader runs, then 2048 places.
    std::vector<std::shared_ptr<ZQStruct::GITEMDATA>> m_kGItemdata;
    std::unordered_map<std::string, int> m_kItemIndex;          // upper-cased name -> id
    std::map<std::string, std::vector<int>, std::less<>> m_kItemType;  // kind word -> ids in row order
    std::vector<double> m_kExp;
    std::vector<std::vector<double>> m_kRate;
    std::map<int, std::shared_ptr<ZQStruct::SKILLDATA>> m_kSkillInfo;
    std::vector<std::vector<ZQStruct::STAGEDATA>> m_kSTAGEDATA;  // by ZQEnum::STAGETYPE
    std::vector<ZQStruct::STAGEDATA> m_kFire, m_kLand, m_kWater, m_kWind;
    int stagecount = 1;
    std::vector<ZQStruct::ValueRate> m_kEnforce, m_kStats;
    std::vector<SkILLADDSLOT> m_kSkillAddSlot;
    std::unordered_map<std::string, MobFile> m_kMobFile;
    std::vector<std::vector<RateData>> m_kRateTable;  // by summon level - 1
    std::array<float, kEnforceRateCount> EnforceRate{};
    std::map<int, std::shared_ptr<ZQStruct::SHOPDATA>> m_kShopInfo;
    std::map<int, SkillCardDATA> m_kSkillCardInfo;  // by level
    std::unordered_map<std::string, StageImageData> m_kStageImageData;
    std::map<int, std::vector<ADDPOWER>> m_kAddPower, m_kAddPower2;  // by option kind
    std::vector<std::vector<int>> m_kEnforceStone;
    std::vector<double> m_kCriRate, m_kCriRate2;
    std::vector<float> m_kDamagePwr;
    std::vector<std::string> m_kBisok;

    // ---- build ----
    // Builds every table from the sheet store, once per manager.
    void InitData();
    bool IsInit() const { return m_Initflag; }

    void InitGItem();
    void InitShopInfo();
    void InitSkillInfo();
    void InitMobFile();
    void InitSTAGEDATA();
    void AddStage(std::string_view sheet);
    void InitExp();
    void InitRate();
    void InitEnforce();
    void InitStats();
    void InitSkillAddSlot();
    void InitRateTable();
    void _MakeRateTable(int index);
    void InitEnforceTable();
    void InitSkillCardInfo();
    void InitStageImageTable();
    void InitAddOptionTable();
    void InitEnforceStoneTable();
    void InitCriRateTable();
    void InitCriRate2Table();
    void InitDamagePwrTable();
    // Appends the banned words of a text (the second cell of each line,
    // upper-cased); every call appends again.
    void InitBisokTable(const std::string& text);
    void InitBisokTable(const std::shared_ptr<const std::string>& textAsset);

    // Rarity word to 1..7, else the integer of the text (0 when none).
    static int GetGroup(std::string_view text);
    // The rarity word and grade digit of a drop text; the last word (digit)
    // found in test order wins, an absent one leaves the value as it was.
    static void Convertstring(std::string_view text, int& group, int& grade);

    // ---- items ----
    // Nothing for an id outside 0..2047 (read as id 0, which no row fills)
    // and before the item table is built.
    const ZQStruct::GITEMDATA* GetItemData(int id) const;
    int GetItemNumber(std::string_view name) const;
    int GetItemNumberbytitle(std::string_view title) const;
    std::string GetItemName(int id) const;
    // First id with that grade and rarity of kind accessory (kind 1) or weapon.
    int FindItem(int grade, int group, int kind) const;
    static int GetGradeItem(int n);
    ZQStruct::SKILLDATA GetSkillInfo(int id) const;
    ZQStruct::SHOPDATA GetShopInfo(int id) const;
    int GetNextItem(int id) const;
    int GetItemType(std::string_view kind, int lvmin, int lvmax) const;
    uint64_t GetItemValue(int item, int lv) const;

    // ---- experience and value curves ----
    // Experience needed to reach the level; past the sheet's last level no
    // amount is enough (infinity).
    double GetExp(int lv) const;
    float GetExpRate(int level, double exp) const;
    double GetRate(int curve, int level) const;
    double GetValues(int curve, int maxLevel, double maxValue, int level) const;
    double GetValuesFree(int curve, int maxLevel, double maxValue, int level) const;

    // ---- upgrade tables ----
    ZQStruct::ValueRate GetEnforce(ZQEnum::ENFORCE kind) const;
    ZQStruct::ValueRate GetStats(ZQEnum::STATS kind) const;
    float GetEnforceData(int level) const;
    int GetEnforceStone(int grade, int level) const;
    double GetCriRate(int lv) const;
    double GetCriRate2(int lv) const;  // the last entry is never given
    float GetDamagePwr(int lv) const;  // the last entry is never given
    int GetSkillADDSlotCoin(int slot) const;
    int GetSkillADDLevel(int slot) const;
    // Whether a card unlocked at or below the level is still neither learned nor held.
    bool IsAddSkillCard(int level) const;

    // ---- stages and looks ----
    const std::vector<ZQStruct::STAGEDATA>* GetStageInfo(ZQEnum::STAGETYPE kind) const;
    // A copy of the 1-based stage of the kind; all zero outside.
    ZQStruct::STAGEDATA GetStageData(int stage, ZQEnum::STAGETYPE kind) const;
    std::optional<std::string> GetStageFile(int stage, ZQEnum::STAGETYPE kind) const;
    ZQStruct::STAGEDATA GetFriendStage(int level, ZQEnum::PROPERTYPE element) const;
    MobFile GetMobFile(std::string_view name) const;
    std::string GetStageImage(std::string_view file, int layer, int sub) const;
    engine::Color GetStageColor(std::string_view file, int layer, int sub) const;

    // ---- options ----
    // The 1-based grade of an option value; 0 when none matches.
    int GetAddPowerGrade(bool user, ZQEnum::OPTIONPOWER kind, int value) const;
    // A player value drawn in the range of the grade index (0..5), or the
    // companion value of it.
    int GetAddPower(bool user, int gradeIndex, ZQEnum::OPTIONPOWER kind) const;

    // ---- summon draws (the engine's generator) ----
    // A rarity drawn from the rate table of the summon level; 0 for a level
    // without a table.
    int GetRateTable(int level) const;
    int GetGradeRate() const;
    int GetSkillRate() const;
    // The rarity of a draw r in [0, 1000000) on a sorted rate list: the
    // entry whose share of the running sum holds r, else the last entry's.
    static int RateTableGroup(const std::vector<RateData>& table, int r);
    // The weapon grade of r in [0, 100): 11, 20, 30 and 39 percent for 1..4.
    static int GradeSplit(int r);
    // The skill rarity of r in [0, 100): 42, 30, 20 and 8 percent for 1..4.
    static int SkillSplit(int r);
    // One record of the inventory, or nothing when none fits.
    ZQStruct::SLOTITEM* GetWeaponGacha(int level) const;
    ZQStruct::SLOTITEM* GetAccessoryGacha(int level) const;
    ZQStruct::SLOTITEM* GetSkillGacha() const;
    ZQStruct::SLOTITEM* GetReliceGacha() const;

    // False when the text holds a banned word (ordinal, so case counts).
    bool IsAllowString(std::string_view text) const;

private:
    // Every record's id by kind, in id order, for the draws.
    std::map<std::string, std::vector<int>, std::less<>> m_kKindById;

    ZQStruct::GITEMDATA* Item(int id) const;
    // Calls fn(row, record) for the inventory's records of a kind in id
    // order, until fn gives false.
    template <class Fn>
    void ForEachRecord(std::string_view kind, Fn&& fn) const;
    ZQStruct::SLOTITEM* DrawEquipment(int level, std::string_view kind) const;
    void InitCriTable(std::string_view sheet, std::vector<double>& table);
};
