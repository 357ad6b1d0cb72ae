#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "ui/ZQManager.h"

// The player's whole item state: one record per row of the item sheet, typed
// views of those records, the five skill loadouts, the quest counters and the
// daily reset, and the timers of the periodic save and of play time.
class ZQInvenManager : public ZQManager<ZQInvenManager> {
    ENGINE_COMPONENT(ZQInvenManager, ZQManager<ZQInvenManager>)
public:
    using ItemPtr = std::shared_ptr<ZQStruct::SLOTITEM>;
    using ItemList = std::vector<ItemPtr>;
    using UpdateEventCB = std::function<void()>;

    // The record of item id n sits at position n - 1; it owns the records,
    // every list below refers to them.
    ItemList m_nInvenDB;
    ItemList Weapon, Skill, Relics, Accessory;
    ItemList Enforce;  // by ZQEnum::ENFORCE: items 88-94
    ItemList Stats;    // by ZQEnum::STATS: items 95-101
    ItemList GradePower, Friend, FriendJob, GradeAddPower;
    // The five loadouts; a blank record marks an empty slot.
    ItemList ActiveSkill1, ActiveSkill2, ActiveSkill3, ActiveSkill4, ActiveSkill5;
    // A copy of the selected loadout, the one the battle casts from.
    ItemList ActiveSkill;
    ItemList DayQuest, LoofQuest, Quest, TutoQuest;
    // Entry c is the record of ZQEnum::COIN c (item 283 + c).
    ItemList CoinItem;
    UpdateEventCB CBUpdateEvent;
    // Windows refreshed after a daily reset (their "UpdateData").
    std::vector<engine::Handle<engine::Component>> m_gUpdateTodayUI;

    // ---- lookups ----
    // The record of an item id, or nothing.
    ZQStruct::SLOTITEM* GetItem(int id) const {
        if (id < 1 || static_cast<std::size_t>(id) > m_nInvenDB.size()) return nullptr;
        return m_nInvenDB[static_cast<std::size_t>(id - 1)].get();
    }
    void AddItem(int nItemID, int count);
    // The neighbour record of the same kind word, or nothing.
    ZQStruct::SLOTITEM* GetNextLeveItem(int nItemID) const;
    ZQStruct::SLOTITEM* GetPrevLeveItem(int nItemID) const;
    // The first record whose row has that kind word, Group and Grade.
    ZQStruct::SLOTITEM* FindItem(std::string_view sztype, int group, int grade) const;
    // The id of the first weapon (ntype other than 1) or accessory (ntype 1)
    // of that grade and rarity (group 1-5; any other group: "일반"); 0 when none.
    int FindItem(int grade, int group, int ntype) const;
    double GetEquipPower(int iNumber) const;
    bool IsADUser() const;
    // The auto-skill pass is owned once its record has a count or a use state.
    bool IsAutoSkillUser() const;
    int GetTutoCount() const;
    std::string GetFriendIcon(const ZQStruct::SLOTITEM& item) const;
    std::string GetFriendName(int group, int grade) const;
    long long GetCountSkillItem(int group) const;
    ItemList GetSkillItem(int group) const;
    ItemList GetList(std::string_view szType) const;
    bool IsHaveItem(std::string_view szType) const;

    // ---- login build ----
    void AddJObject(const engine::Json& jData);
    void Clear() { m_nInvenDB.clear(); }
    void UpdateInven() {
        if (CBUpdateEvent) CBUpdateEvent();
    }

    // ---- loadouts ----
    // Loadout 0..4, or nothing.
    ItemList* Loadout(int num);
    void InitActiveSkill();
    void AddActiveSkill(int num, const engine::Json& jData);
    void SelectSkill(int num);
    void UpdateActiveSkill(int Slot, const ItemPtr& sItem);
    // A new skill slot in every loadout (a level-up or a bought slot).
    void AddActiveSkill();
    void ResetSkill();

    // ---- quests ----
    void DayQuest_Add(int num);
    void LoofQuest_Add(int num);
    void Quest_Add(int num);
    void LoofQuest_MobCount(int cnt);
    ItemList RandomSkillItemAddCount(int group, int cnt);

    // ---- resets and companions ----
    void TodayFunction();
    void _MakeFriendJob(ZQStruct::SLOTITEM& job);
    void UpdateFriendJob();
    void UpdateAdMap() {}
    void WorkShop() {}

    // ---- timers ----
    void Create() override;
    engine::Routine ISave();
    engine::Routine IRun();

private:
    // Adds to a repeating or achievement quest, done at or above its goal.
    void CountQuest(ItemList& list, int num, double add);
};
