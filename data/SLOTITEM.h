#pragma once
#include <limits>
// The record of every owned or tracked thing: one per row of the item sheet.
// Its setters carry the game's side effects (save mark, view refresh,
// ownership, quest counters, linked unlocks); its getters carry the formulas.
#include <memory>
#include <string>
#include <vector>

#include "data/GITEMDATA.h"
#include "engine/Component.h"

namespace ZQStruct {

// What a bound slot view offers the record: a re-read of the record it shows.
// The list row view implements it next to engine::Component.
class ISlotItemView {
public:
    virtual void UpdateSlot() = 0;

protected:
    ~ISlotItemView() = default;
};

class SLOTITEM {
public:
    SLOTITEM() = default;

    // A blank record that pads skill loadouts and is never saved.
    static const std::shared_ptr<SLOTITEM>& EmptyShared();
    static SLOTITEM& Empty() { return *EmptyShared(); }

    float StartSec = 0;
    int m_nSlot = 0;
    // Kept with the record; nothing reads or writes it.
    int _nCheckItem = 0;
    // What was granted since the last save; the save sends and clears it.
    double MaxValue = 0;
    int m_nNewItem = 0;
    bool m_bCheck = false;
    // Scratch count of the skill-card screens; never saved.
    int SKCount = 0;
    int Runcount = 0;
    int Attackcount = -1;
    // Bound slot views in binding order; gone views are skipped.
    std::vector<engine::Handle<engine::Component>> m_kSlotUIs;

    // ---- state ----
    int NItem() const { return _nItem; }
    void NItem(int id);
    double NCount() const { return _nCount; }
    void NCount(double v);
    // The use state is the units digit of the raw use integer; the digits
    // above it count skill cards taken from the acquisition list.
    int NUsed() const { return _Used % 10; }
    void NUsed(int v);
    int RawUsed() const { return _Used; }
    int NLevel() const { return _level; }
    void NLevel(int v);
    // Timed goods keep their expiry server day in the level field.
    int DAYCOUNT() const { return _level; }
    void DAYCOUNT(int day) { NLevel(day); }

    bool m_bUpdated() const { return _updated; }
    // Setting the mark refreshes the bound views at once.
    void m_bUpdated(bool on);
    void UpdateUI();
    // Binds a view unless it is already bound.
    void AddSlotUI(engine::Component* view);
    void RemoveSlotUI(const engine::Component* view);

    const GITEMDATA* ItemData() const { return _itemData.get(); }

    // ---- raw loads: no mark, no side effects ----
    void UpdateUsedValue(int use) { _Used += use; }
    // The login build.
    void Init(int used, int lv, int slot, int item);
    void SetItem(double count, int level, int used) {
        _nCount = count;
        _level = level;
        _Used = used;
    }
    void SetLevel(int lv) { _level = lv; }
    void SetUse(int val) { _Used = val; }
    int GetUsedValue() const { return _Used; }
    // A detached preview copy: id, amount, level and the use digit only.
    // Its level setter leaves the companions' element records alone.
    void Copy(const SLOTITEM& sItem);

    // The level after lv, held at the largest whole number.
    static int NextLevel(int lv) { return lv < std::numeric_limits<int>::max() ? lv + 1 : lv; }

    // ---- formulas ----
    int MaxCount() const;
    double NPrice() const;
    static double MathFunc(int lv);
    double EquipPowerFunc();
    double EquipPower() { return NUsed() != 0 ? EquipPowerFunc() : 0; }
    double Hold1PowerFunc() { return 0.3 * EquipPowerFunc(); }
    double Hold1Power() { return NUsed() != 0 ? Hold1PowerFunc() : 0; }
    double Hold2PowerFunc() const;
    double Hold2Power() const { return NUsed() != 0 ? Hold2PowerFunc() : 0; }
    double Hold3PowerFunc() const;
    double Hold3Power() const { return _level != 0 ? Hold3PowerFunc() : 0; }
    static float Log10(int val);

    // ---- skill timing (engine game clock) ----
    void StartSkill();
    void Reset() {
        _startime = 0;
        Runcount = 0;
        Attackcount = -1;
    }
    float Cooltime();
    bool IsLife();
    bool IsCooltime();
    bool IsNeedAttackCount() const;
    bool IsMana(int nowmana) const;
    std::string CooltimeText() const;
    int GetAttackcount() const;
    float GetWaitCooltimeValue();
    float StartTime() const { return _startime; }
    float StartLifetime() const { return _starLifetime; }

private:
    const SKILLDATA* Skill() const { return _itemData ? _itemData->SkillData.get() : nullptr; }
    bool IsKind(std::string_view kind) const { return _itemData && _itemData->IsKind(kind); }

    int _nItem = 0;
    double _nCount = 0;
    double _nCheckCount = 0;
    bool _updated = false;
    bool _scratch = false;
    int _Used = 0;
    int _level = 0;
    float _startime = 0;
    float _starLifetime = 0;
    std::shared_ptr<const GITEMDATA> _itemData;
};

}  // namespace ZQStruct
