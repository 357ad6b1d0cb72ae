/*
 * Holds the state of an item record and derives its prices, powers and skill timers. Init and Copy
 * load the raw fields and look up the sheet row; the setters then apply the level cap, unlock
 * related records and feed quest counters, and raise the updated flag, which refreshes the bound
 * views at once. The formulas combine level, count and row with the tables and with other records
 * found through the inventory. StartSkill stamps the time and the hero's attack count, and the
 * cooldown queries compare against these stamps, clearing the time stamps once they expire.
 */
#include "data/SLOTITEM.h"

#include <algorithm>
#include <cmath>

#include "battle/ZQHero.h"
#include "battle/ZQStageManager.h"
#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Runtime.h"
#include "lib/ZQWhole.h"
#include "net/FirebaseManager.h"

namespace ZQStruct {

namespace {

namespace Kind = ItemKind;

// The id is the index into the table. Missing tables and ids outside it give null, which the
// callers treat as a record without a kind.
std::shared_ptr<const GITEMDATA> LookUpRow(int id) {
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    if (!tables || id < 0 || static_cast<std::size_t>(id) >= tables->m_kGItemdata.size()) return nullptr;
    return tables->m_kGItemdata[static_cast<std::size_t>(id)];
}

SLOTITEM* Record(int id) {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(id) : nullptr;
}

void SetUsedOf(int id, int v) {
    if (SLOTITEM* r = Record(id)) r->NUsed(v);
}

int HeroAttacks() {
    const ZQHero* hero = ZQHero::Instance();
    return hero ? hero->m_AttackCount : 0;
}

float Now() { return engine::Time::time(); }

}  // namespace

// One blank record, made on first use and shared by all callers, so a write through it would show
// up everywhere.
const std::shared_ptr<SLOTITEM>& SLOTITEM::EmptyShared() {
    static const std::shared_ptr<SLOTITEM> blank = std::make_shared<SLOTITEM>();
    return blank;
}

// ------------------------------------------------------------- setters ----

void SLOTITEM::NItem(int id) {
    if (id == _nItem) return;
    _nItem = id;
    m_bUpdated(true);
}

void SLOTITEM::NCount(double v) {
    const double old = _nCount;
    _nCount = v;
    _nCheckCount = v;
    // A record without a sheet row has no kind, so no kind rule applies.
    if (_itemData) {
        const bool counted = IsKind(Kind::LoofQuest) || IsKind(Kind::DayQuest) || IsKind(Kind::Quest) ||
                             IsKind(Kind::Goods) || IsKind(Kind::Skill);
        // The first positive count makes a record available. Quests, goods and skills are left
        // out, so a count alone does not change their used state.
        if (!counted && v > 0 && NUsed() == 0) NUsed(1);

        // A full TotalSkill count is spent whole: it restarts at 0 and any excess over MaxCount is
        // dropped.
        if (_nItem == ZQEnum::ToInt(ZQEnum::GITEM::TotalSkill) && _nCount >= MaxCount()) {
            _nCount = 0;
            NLevel(NextLevel(_level));
        }

        // Runs on each write, whatever the amount and even if the count falls, so a single write
        // of +10 counts as one quest step.
        if (ZQInvenManager* inven = ZQInvenManager::Instance()) {
            if (IsKind(Kind::Skill)) {
                inven->DayQuest_Add(3);
                inven->LoofQuest_Add(3);
            } else if (IsKind(Kind::Weapon)) {
                inven->DayQuest_Add(4);
                inven->LoofQuest_Add(5);
            } else if (IsKind(Kind::Accessory) || IsKind(Kind::Relic)) {
                inven->DayQuest_Add(4);
            }
        }

        // one summon level per write at most
        if (IsKind(Kind::Rate) && _nCount >= ZQGlobal::GetRateLevelCount(_level)) NLevel(NextLevel(_level));
    }
    // Compares the requested v, not _nCount, which the TotalSkill rule may have put back to 0.
    if (old != v) m_bUpdated(true);
}

void SLOTITEM::NUsed(int v) {
    // Replaces the last decimal digit and keeps the higher ones: _Used 21 with v = 3 becomes 23. A
    // v above 9 would spill into them.
    _Used = _Used - _Used % 10 + v;
    if (IsKind(Kind::DayQuest)) FirebaseManager::LogEvent("Play_Daily_Quest", _itemData->m_szTitle, "1");
    if (IsKind(Kind::Friend)) {
        ZQInvenManager* inven = ZQInvenManager::Instance();
        const int group = _itemData->Group;
        auto unlock = [&](std::string_view kind, int g, int grade) {
            if (SLOTITEM* r = inven ? inven->FindItem(kind, g, grade) : nullptr) r->NUsed(1);
        };
        // Stages 1, 3 and 5 open power grades 1, 2 and 3, while each stage from 1 up opens its own
        // GradePower record. A group 2 companion at v = 3 unlocks FriendPower (2, 2) and
        // GradePower (5, 3).
        if (v == 5) unlock(Kind::FriendPower, group, 3);
        if (v == 3) unlock(Kind::FriendPower, group, 2);
        if (v == 1) {
            unlock(Kind::FriendPower, group, 1);
            // companions 107-110 own the element-damage records 111-114
            if (_nItem >= 107 && _nItem <= 110) SetUsedOf(_nItem + 4, 1);
        }
        if (v >= 1) unlock(Kind::GradePower, group + 3, v);
    }
    m_bUpdated(true);
}

void SLOTITEM::NLevel(int v) {
    const int old = _level;
    const int maxLevel = _itemData ? _itemData->MaxLevel : 0;
    // Tested on the level before the write: the item list's next-level
    // preview writes MaxLevel on a copy of a maxed 92 and so unlocks 93, 94.
    if (_nItem == 92 && _itemData && old >= maxLevel) {
        SetUsedOf(93, 1);
        SetUsedOf(94, 1);
    }
    // A MaxLevel of 0, or no row, means no cap. With MaxLevel 100, a write of 120 stores 100.
    _level = maxLevel >= 1 && v >= maxLevel ? maxLevel : v;
    if (old != v) m_bUpdated(true);
    // Companions pass their capped level on to their element record, which applies its own cap.
    // Scratch copies are held back so that a preview cannot change owned records.
    if (_nItem >= 107 && _nItem <= 110 && !_scratch)
        if (SLOTITEM* element = Record(_nItem + 4)) element->NLevel(_level);
}

// Raising the flag refreshes the views immediately, so setters must store the new value first.
// Clearing it touches no view.
void SLOTITEM::m_bUpdated(bool on) {
    _updated = on;
    if (on) UpdateUI();
}

void SLOTITEM::UpdateUI() {
    // a refresh may bind further views: walk a copy
    const auto views = m_kSlotUIs;
    for (const auto& h : views)
        if (auto* view = dynamic_cast<ISlotItemView*>(h.Get())) view->UpdateSlot();
}

// Binding the same view twice has no effect, so a view is refreshed once per update.
void SLOTITEM::AddSlotUI(engine::Component* view) {
    if (!view) return;
    for (const auto& h : m_kSlotUIs)
        if (h.Get() == view) return;
    m_kSlotUIs.emplace_back(view);
}

void SLOTITEM::RemoveSlotUI(const engine::Component* view) {
    // Also drops handles whose view is already gone, which keeps the list from growing with dead
    // entries.
    std::erase_if(m_kSlotUIs, [view](const engine::Handle<engine::Component>& h) { return !h || h.Get() == view; });
}

// ----------------------------------------------------------- raw loads ----

void SLOTITEM::Init(int used, int lv, int slot, int item) {
    m_nSlot = slot;
    _nItem = item;
    // Looked up once here, so the item tables must be built before records are loaded for the kind
    // rules to work.
    _itemData = LookUpRow(item);
    _nCount = 0;
    _Used = used;
    _level = lv;
    // the companions' option records 197-217 start available but empty
    if (used == 1 && !(item >= 197 && item <= 217)) _nCount = 1;
}

void SLOTITEM::Copy(const SLOTITEM& sItem) {
    _nItem = sItem._nItem;
    _nCount = sItem._nCount;
    _level = sItem._level;
    _Used = sItem.NUsed();
    m_nSlot = 0;
    // Marks the copy so that NLevel does not pass its level on to the element records.
    _scratch = true;
    _itemData = LookUpRow(_nItem);
}

// ------------------------------------------------------------ formulas ----

int SLOTITEM::MaxCount() const {
    const GITEMDATA* d = _itemData.get();
    if (!d) return 0;
    // in reals: a level near the end of the whole numbers must not overflow
    const double L = _level;
    const double count = d->Count;
    // At level 5 a skill of group 3 needs 6 and one of group 2 needs 10.
    if (d->IsKind(Kind::Skill)) return ZQWhole::ToInt(d->Group > 2 ? L + 1 : 2 * L);
    switch (_nItem) {
        case 254:
        case 257: return ZQWhole::ToInt(count + 20 * (L - 1));
        case 258: return ZQWhole::ToInt(count + (L - 1));
        case 253:
        case 255:
        case 256: return ZQWhole::ToInt(count + 5 * (L - 1));
        case 354:
        case 355:
        // The division is in whole numbers, so the factor rises every third level: level 2 gives 2
        // * 1 * 500 + 1000 = 2000, level 3 gives 3 * 2 * 500 + 1000 = 4000.
        case 356: return ZQWhole::ToInt(L * (_level / 3 + 1) * 500 + 1000);
        default: break;
    }
    if (d->IsKind(Kind::Rate)) return ZQGlobal::GetRateLevelCount(_level);
    return d->Count;
}

double SLOTITEM::MathFunc(int lv) {
    const double x = lv / 100.0;
    return x * x * x * x + 100 * x * x * x + 5000 * x * x - 0.5 * lv;
}

// The fixed ids are handled before the row test, so they have a price even without a row.
// Elsewhere a missing row or a zero sheet price falls back to 1.
double SLOTITEM::NPrice() const {
    const GITEMDATA* d = _itemData.get();
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    const double L = _level;
    switch (_nItem) {
        case 88:
        case 89:
        case 90: return MathFunc(NextLevel(_level));
        case 91: return std::max(L, 0.5 * L + 0.5 * L * L + L * L * L * L / 200000.0);
        case 92: return tables ? tables->GetCriRate(_level) : 0;
        case 94: return tables ? tables->GetCriRate2(_level) : 0;
        case 93: {
            const double p = 98 * L * L * L + L * L * L * L * L / 2000.0;
            return p == 0 ? 1 : p;
        }
        default: break;
    }
    if (!d) return 1;
    if (d->IsKind(Kind::LoofQuest)) {
        const int goal = MaxCount();
        // Counts how often the goal was met. With goal 10 and Price 3, a count of 25 gives 2 * 3 =
        // 6; a count of 7 still gives the single 3.
        const long long q = goal == 0 ? 0 : ZQWhole::ToLong(std::trunc(_nCount)) / goal;
        return q == 0 ? std::trunc(d->Price) : std::trunc(d->Price * static_cast<double>(q));
    }
    // The factor jumps at level 6: level 5 gives 6 times the price, level 6 gives 10 times.
    if (d->IsKind(Kind::Adventure)) return std::trunc(d->Price * (_level < 6 ? L + 1 : L + 4));
    if (d->IsKind(Kind::Weapon)) return tables ? tables->GetEnforceStone(_nItem, _level) : 0;
    // Accessories share the weapons' stone table, read at the id 25 below their own.
    if (d->IsKind(Kind::Accessory)) return tables ? tables->GetEnforceStone(_nItem - 25, _level) : 0;
    if (d->IsKind(Kind::TutoQuest)) {
        const ZQInvenManager* inven = ZQInvenManager::Instance();
        return (inven ? inven->GetTutoCount() : 0) * 50.0 + 50;
    }
    if (d->IsKind(Kind::Friend)) return d->Price * NUsed();
    if (d->IsKind(Kind::FriendPower)) return d->Price * L * 8;
    return d->Price == 0 ? 1 : d->Price;
}

// Not const, because the stack rule below may lower Runcount.
double SLOTITEM::EquipPowerFunc() {
    const GITEMDATA* d = _itemData.get();
    if (!d) return 0;
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    const int L = _level;
    if (d->IsKind(Kind::ElementDamage)) return tables ? tables->GetDamagePwr(L) : 0;
    if (d->IsKind(Kind::Friend)) return NPrice() * 0.25;
    if (d->IsKind(Kind::Skill)) {
        double p = d->EquipPower * (tables ? tables->GetEnforceData(L) : 0.0f);
        const SKILLDATA* s = Skill();
        if (!s) return p;
        if (s->Stack > 0) {
            // Uses beyond the stack limit are forgotten: Stack 3 and Runcount 5 leave 3, and the
            // power is multiplied by 4.
            Runcount = std::min(Runcount, s->Stack);
            p *= Runcount + 1;
        }
        int element = 0, relic = 0;
        switch (s->Property) {
            case ZQEnum::PROPERTYPE::WIND: element = 111, relic = 62; break;
            case ZQEnum::PROPERTYPE::LAND: element = 112, relic = 61; break;
            case ZQEnum::PROPERTYPE::FIRE: element = 113, relic = 59; break;
            case ZQEnum::PROPERTYPE::WATER: element = 114, relic = 60; break;
            case ZQEnum::PROPERTYPE::NONE: break;
        }
        // Element and relic bonuses add up before multiplying: 0.5 and 0.2 give 1.7, not 1.5 *
        // 1.2.
        double e = 1;
        if (element != 0) {
            // EquipPower is the owned record's power, 0 when not owned
            if (SLOTITEM* r = Record(element)) e += r->EquipPower();
            if (SLOTITEM* r = Record(relic)) e += r->EquipPower();
        }
        return e * p * ZQStageManager::GetAttackRate(s->Property);
    }
    if (d->IsKind(Kind::Grade)) return d->EquipPower;
    if (d->IsKind(Kind::GradePower)) return L != 0 ? _nCount : 0;
    if (d->IsKind(Kind::FriendPower)) return d->EquipPower + L;
    if (d->IsKind(Kind::FriendJob)) return d->EquipPower;
    // Gear reads the enforce curve at the next level, unlike skills, which read it at their
    // current level.
    if (d->IsKind(Kind::Weapon) || d->IsKind(Kind::Accessory))
        return d->EquipPower * (tables ? tables->GetEnforceData(NextLevel(L)) : 0.0f);

    const double l = L;
    // Whole-number division, so the factor grows in steps: 1 up to level 299, 2 from 300, 3 from
    // 400.
    const double m = L >= 200 ? (L - 100) / 100 : 1;
    switch (_nItem) {
        case 88:
        // The rate doubles at 100 and again at 200: level 99 gives 99, level 100 gives 200, level
        // 200 gives 800.
        case 90: return L < 100 ? l : L < 200 ? 2 * l : 4 * l;
        case 89: return L < 100 ? 10 * l : L < 200 ? 20 * l : 40 * l;
        case 91:
        case 93:
        case 101: return l;
        case 92:
        case 94: return l / 10;
        case 95:
        case 97: return 5 * l * m;
        case 96: return 30 * l * m;
        case 98:
        case 100: return 3 * l * m;
        case 99: return 0.5 * l * m;
        case 358: return 5 * l;
        default: break;
    }
    if (d->MaxLevel != 0 && d->Maxvalue != 0 && tables) return tables->GetValues(d->Rate, d->MaxLevel, d->Maxvalue, L);
    return 0;
}

double SLOTITEM::Hold2PowerFunc() const {
    if (!IsKind(Kind::Weapon) && !IsKind(Kind::Accessory)) return 0;
    return _itemData->HoldPower2 * (static_cast<double>(_level) + 10);
}

double SLOTITEM::Hold3PowerFunc() const {
    if (!IsKind(Kind::Weapon) && !IsKind(Kind::Accessory)) return 0;
    // The 5 is inside the division, so level 0 still gives 0.05.
    return (_itemData->HoldPower3 * _level + 5) / 100;
}

float SLOTITEM::Log10(int val) { return val <= 0 ? 0.0f : std::log10(static_cast<float>(val)); }

// -------------------------------------------------------- skill timing ----

void SLOTITEM::StartSkill() {
    if (_nItem == 0) return;
    ++Runcount;
    _startime = Now();
    if (const SKILLDATA* s = Skill(); s && s->lifetime > 0) _starLifetime = Now();
    Attackcount = HeroAttacks();
}

// Returns the share still to wait, from 1 down to 0: a 10 s cooldown after 4 s gives 0.6. A
// _startime of 0 means no cooldown is running.
float SLOTITEM::Cooltime() {
    const SKILLDATA* s = Skill();
    if (!s || _startime == 0) return 0;
    if (s->needattack <= 0) {
        const float e = Now() - _startime;
        // Also catches a zero cooltime, which would otherwise be divided by below.
        if (s->cooltime <= e) {
            _startime = 0;
            return 0;
        }
        return std::min(1.0f, 1.0f - e / s->cooltime);
    }
    if (Attackcount == -1) return 0;
    // Not clamped: with needattack 5, three attacks give 0.4 and seven give -0.4.
    return 1.0f - static_cast<float>(HeroAttacks() - Attackcount) / static_cast<float>(s->needattack);
}

bool SLOTITEM::IsLife() {
    const SKILLDATA* s = Skill();
    if (!s || s->lifetime <= 0 || _starLifetime == 0) return false;
    if (s->lifetime <= Now() - _starLifetime) {
        _starLifetime = 0;
        return false;
    }
    return true;
}

bool SLOTITEM::IsNeedAttackCount() const {
    const SKILLDATA* s = Skill();
    // An Attackcount of -1 means no attack count was taken, so nothing has to be waited for.
    if (!s || s->needattack == 0 || Attackcount == -1) return true;
    return HeroAttacks() - Attackcount >= s->needattack;
}

bool SLOTITEM::IsCooltime() {
    const SKILLDATA* s = Skill();
    if (s && s->needattack > 0) return !IsNeedAttackCount();
    // A running effect blocks the skill even after its cooldown: lifetime 8 with cooltime 5 blocks
    // for 8 s.
    if (IsLife()) return true;
    return _startime != 0 && Cooltime() > 0;
}

bool SLOTITEM::IsMana(int nowmana) const {
    const SKILLDATA* s = Skill();
    return nowmana >= (s ? s->mana : 0);
}

std::string SLOTITEM::CooltimeText() const {
    if (_startime == 0) return {};
    const SKILLDATA* s = Skill();
    if (s && s->needattack > 0) return engine::Format("{0}/{1}", GetAttackcount(), s->needattack);
    // Shows the seconds since the start, counting up, not the time left.
    return engine::Format("{0:0.0}s", Now() - _startime);
}

int SLOTITEM::GetAttackcount() const { return HeroAttacks() - Attackcount; }

float SLOTITEM::GetWaitCooltimeValue() {
    const SKILLDATA* s = Skill();
    // Attack skills read the counter directly, so the _startime and -1 checks in Cooltime do not
    // apply to them.
    if (s && s->needattack > 0)
        return 1.0f - static_cast<float>(GetAttackcount()) / static_cast<float>(s->needattack);
    return Cooltime();
}

}  // namespace ZQStruct
