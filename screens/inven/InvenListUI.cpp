/*
 * Chooses which inventory records a list window shows and turns each record into the text cells of
 * a row. A refresh goes through UpdateData and UpDateInven: FillByKind rebuilds m_kList for the
 * current NType, SetScroll binds this object as the list's source, and then the scrolling list is
 * told to update. Cell texts come from GetListValue and Cell, while SetSlotUI ties a row view to
 * its record. Show and UpdateList can hand over a finished list instead; they set NType to NONE,
 * which makes FillByKind leave m_kList alone.
 */
#include "screens/inven/InvenListUI.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "screens/inven/InvenSlot.h"
#include "ui/ListSource.h"
#include "ui/SoulUIManager.h"
#include "ui/ValueUI.h"
#include "ui/ViewBuilder.h"
#include "ui/WindowRegistry.h"

using ZQStruct::SLOTITEM;
using INVENTYPE = ZQEnum::INVENTYPE;

namespace {

// The position of a name here is the case number in Cell, so the two must change together: "Equip"
// at index 5 is case 5, "IsLearn" at index 35 is case 35. InvenSlot::OnSkillLearn also asks for
// column 35 by number, so inserting a name in the middle would shift that rule too.
constexpr std::array<const char*, InvenListUI::kColumnCount> kColumns = {
    "Slot",           "Item",          "Cooltime",       "Group",         "Count",        "Equip",
    "MaxCount",       "Level",         "MaxLevel",       "NextValue",     "CoinType",     "Price",
    "Title",          "EquipPower",    "Use",            "Info",          "NeedItem2",    "NeedItemCount2",
    "CountRate",      "Grade",         "Hold1Power",     "Hold2Power",    "Hold3Power",   "NextEquipPower",
    "NextHold1Power", "NextHold2Power", "NextHold3Power", "Powername",     "IsCooltime",   "SkillHelp",
    "SCount",         "NeedItem",      "NeedItemCount",  "NeedCoin",      "NeedCoinCount", "IsLearn",
    "IsNeedItem",     "IsNeedItem2",   "Usename",        "Info2",         "backImage",    "Buff",
    "NGroup"};

// The kind words of kinds 0 to 15; kinds with a rule of their own never read theirs.
constexpr std::array<const char*, 16> kKindWords = {"강화", "스탯",   "승급",   "무기",       "엑세사리", "유물",
                                                    "스킬", "액티브 스킬", "동료", "전직", "모험",     "던전",
                                                    "스토리", "패키지", "재화", " "};

// Floating values go through engine::Format because std::to_string has long printed 3.0 as
// 3.000000, which would show in count and rate cells.
std::string Num(double v) { return engine::Format("{0}", v); }
std::string Num(float v) { return engine::Format("{0}", v); }
std::string Num(int v) { return std::to_string(v); }

// Null without an inventory, so callers test the result before reading from it.
SLOTITEM* Record(int id) {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(id) : nullptr;
}

// Falls back to the key itself, so a row still has text when no localization exists.
std::string Translate(const std::string& key) {
    const ZQLocalization* loc = ZQLocalization::Instance();
    return loc ? loc->GetLanguage(key) : key;
}

// A missing coin manager counts as an empty purse: a coin cost of 1 or more then reads as not
// affordable.
double Balance(ZQEnum::COIN c) {
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    return coins ? coins->GetCoin(c) : 0;
}

// "NeedItem" / "NeedItem2": the icon of the material; "0" without a skill row.
std::string NeedIcon(const ZQStruct::SKILLDATA* s, int need) {
    if (!s) return "0";
    const SLOTITEM* r = Record(need);
    return r && r->ItemData() ? r->ItemData()->sziconname : std::string();
}

// Owned over needed: 3 owned of 5 gives "3/5". No skill row gives "0", while a skill whose
// material has no record gives an empty text.
std::string NeedCount(const ZQStruct::SKILLDATA* s, int need, int count) {
    if (!s) return "0";
    const SLOTITEM* r = Record(need);
    if (!r) return std::string();
    return engine::Format("{0}/{1}", r->NCount(), count);
}

// Three answers, not two: "0" means nothing is asked for, "1" enough is owned, "2" too little.
// Owning 5 of 5 gives "1", 3 of 5 gives "2", and a material without a record counts as too little.
std::string IsNeed(const ZQStruct::SKILLDATA* s, int need, int count) {
    if (!s || need == 0) return "0";
    const SLOTITEM* r = Record(need);
    return !r || r->NCount() < count ? "2" : "1";
}

// A copy one level up; its setters reach no real record.
SLOTITEM NextLevel(const SLOTITEM& rec) {
    SLOTITEM next;
    next.Copy(rec);
    next.NLevel(ZQStruct::SLOTITEM::NextLevel(rec.NLevel()));
    return next;
}

}  // namespace

// ------------------------------------------------------------------ cells

std::string InvenListUI::NextValue(SLOTITEM& rec) {
    // Without a sheet format, powers 10 and 12 read "10.0%->12.0%" for DataType 2 and "10->12" for
    // the other types. The later power is worked out on a copy, so rec keeps its level.
    const ZQStruct::GITEMDATA* row = rec.ItemData();
    if (!row) return std::string();
    const double now = rec.EquipPower();
    const int level = ZQStruct::SLOTITEM::NextLevel(rec.NLevel());
    // The test is on the level that would come next, not on the present one, so a record still one
    // step below MaxLevel gets a normal preview of its last level.
    if (level > row->MaxLevel) {
        // the copy is still written: a maxed 92's preview unlocks 93 and 94
        SLOTITEM next;
        next.Copy(rec);
        next.NLevel(level);
        return engine::Format("{0:F1}% MAX", now);
    }
    SLOTITEM next = NextLevel(rec);
    const double then = next.EquipPower();
    // szFormat comes from the item's sheet row and engine::Format throws on one it cannot use.
    // Catching it here costs one empty cell and a log line instead of breaking off the building of
    // the whole list.
    try {
        if (!row->szFormat.empty())
            return engine::Format("{0}->{1}", engine::Format(row->szFormat, now), engine::Format(row->szFormat, then));
    } catch (const engine::FormatError& e) {
        engine::Log::Warning("item " + std::to_string(rec.NItem()) + ": value format \"" + row->szFormat +
                             "\" refused: " + e.what());
        return std::string();
    }
    if (row->DataType == 2) return engine::Format("{0:F1}%->{1:F1}%", now, then);
    return engine::Format("{0:F0}->{1:F0}", now, then);
}

// An index outside the table gives an empty name instead of a read past the array.
std::string InvenListUI::GetListColumn(int Col) {
    return Col >= 0 && Col < kColumnCount ? std::string(kColumns[static_cast<std::size_t>(Col)]) : std::string();
}

std::string InvenListUI::GetListValue(int Raw, int Col) const {
    // Rows can be asked for after m_kList has shrunk, so the index is checked first. A record
    // without a sheet row gives empty text in every column, even in "Slot" and "Item", which read
    // nothing from the sheet.
    if (Raw < 0 || Raw >= GetListCount()) return std::string();
    const ItemPtr& rec = m_kList[static_cast<std::size_t>(Raw)];
    if (!rec || !rec->ItemData()) return std::string();
    return Cell(*rec, Col);
}

// Works from a record alone, without a list or a row, which lets OnSkillLearn in InvenSlot ask for
// a column directly. Yes/no columns answer "1" or "0" as text.
std::string InvenListUI::Cell(SLOTITEM& rec, int Col) {
    const ZQStruct::GITEMDATA* row = rec.ItemData();
    if (!row) return std::string();
    // Null for an item with no skill row. The skill columns below either test it or pass 0 in
    // place of its fields, and the helpers then return before they use those zeros.
    const ZQStruct::SKILLDATA* skill = row->SkillData.get();
    // Uses >= so that a level above the sheet's top also counts as finished; columns 23 to 26
    // share the result.
    const bool top = rec.NLevel() >= row->MaxLevel;
    switch (Col) {
        case 0: return Num(rec.m_nSlot);
        case 1: return Num(rec.NItem());
        case 2: return Num(rec.Cooltime());
        case 3: return row->szGroup;
        case 4: return Num(rec.NCount());
        // Use state 2 alone gives "1"; a freshly learned skill is in state 3 and still reads "0"
        // here until a click on its row moves it to 2.
        case 5: return rec.NUsed() == 2 ? "1" : "0";
        case 6: return Num(rec.NCount()) + "/" + Num(rec.MaxCount());
        case 7: return Num(rec.NLevel());
        case 8: return Num(row->MaxLevel);
        case 9: return NextValue(rec);
        case 10: return Num(row->CoinType);
        case 11: return rec.NLevel() == row->MaxLevel ? std::string("MAX") : Num(rec.NPrice());
        case 12: return row->m_szTitle;
        case 13:
            // Use state 0 is settled before the sheet's format is looked at, so szFormat has no
            // effect on such a row.
            if (rec.NUsed() == 0) return engine::Format("{0:F0}", rec.EquipPowerFunc());
            if (!row->szFormat.empty()) {
                try {
                    return engine::Format(row->szFormat, rec.EquipPower());
                } catch (const engine::FormatError&) {
                    engine::Log::Warning("item " + std::to_string(rec.NItem()) + ": value format refused");
                    return std::string();
                }
            }
            return engine::Format("{0:F0}", rec.EquipPower());
        case 14: return Num(rec.NUsed());
        case 15: return row->szInfo;
        case 16: return NeedIcon(skill, skill ? skill->NeedItem2 : 0);
        case 17: return NeedCount(skill, skill ? skill->NeedItem2 : 0, skill ? skill->NeedItemCount2 : 0);
        // A fraction, not a percentage: 3 of 4 gives 0.75, and a count above the maximum goes past
        // 1, as 6 of 4 gives 1.5.
        case 18: return Num(static_cast<float>(rec.NCount()) / static_cast<float>(rec.MaxCount()));
        case 19: return Num(row->Grade);
        case 20: return engine::Format("{0:F0}", rec.Hold1PowerFunc());
        case 21: return engine::Format("{0:F0}", rec.Hold2PowerFunc());
        case 22: return engine::Format("{0:F1}", rec.Hold3PowerFunc());
        case 23:
            // At the top level there is nothing to preview, so the four "Next" columns say "Max"
            // and skip the copy that NextLevel makes.
            if (top) return "Max";
            return engine::Format("{0:F0}", NextLevel(rec).EquipPowerFunc());
        case 24:
            if (top) return "Max";
            return engine::Format("{0:F0}", NextLevel(rec).Hold1PowerFunc());
        case 25:
            if (top) return "Max";
            return engine::Format("{0:F0}", NextLevel(rec).Hold2PowerFunc());
        case 26:
            if (top) return "Max";
            // The cell has one decimal, so a small bonus such as 0.04 would read "0.0"; the floor
            // of 0.1 keeps it visible.
            return engine::Format("{0:F1}", std::max(0.1, NextLevel(rec).Hold3PowerFunc()));
        // The level picks the option's name here; InvenSlot::UpdateData casts the same field to
        // OPTIONPOWER for the colour. For these records it is a choice of option, not a step of
        // growth.
        case 27: return ZQGlobal::GetAddPowerName(rec.NLevel());
        case 28: {
            const float c = rec.Cooltime();
            // Both ends are left out: 0.4 gives "1", while 0 and 1 give "0".
            return c > 0 && c < 1 ? "1" : "0";
        }
        case 29: {
            if (!skill) return "0";
            // The help text is itself a format, and it is translated before the power goes in. A
            // translation with a broken placeholder therefore ends in the catch below, not just a
            // broken sheet entry.
            const std::string help = Translate(skill->Help);
            try {
                return engine::Format(help, rec.EquipPowerFunc());
            } catch (const engine::FormatError& e) {
                engine::Log::Warning(std::string(e.what()) + " ID :  " + std::to_string(rec.NItem()));
                return std::string();
            }
        }
        case 30: return Num(rec.SKCount);
        case 31: return NeedIcon(skill, skill ? skill->NeedItem : 0);
        case 32: return NeedCount(skill, skill ? skill->NeedItem : 0, skill ? skill->NeedItemCount : 0);
        case 33:
            if (!skill || ZQEnum::ToInt(skill->SkillCoin) == 0 || skill->NeedItemCount == 0) return "Empty";
            return ZQGlobal::GetCoinSpriteStr(skill->SkillCoin);
        case 34:
            if (!skill || skill->NeedItemCount == 0) return std::string();
            return engine::Format("{0}/{1}", Balance(skill->SkillCoin), skill->NeedItemCount);
        case 35: {
            // OnSkillLearn checks this answer again before it changes the record, so the text "1"
            // is a contract between the two files. A skill with no card in hand is refused first.
            if (!skill || rec.NCount() == 0) return "0";
            // A NeedItem below 1 asks for no material and skips this step; a material that has no
            // record counts as missing.
            if (skill->NeedItem >= 1) {
                const SLOTITEM* need = Record(skill->NeedItem);
                if (!need || need->NCount() < skill->NeedItemCount) return "0";
            }
            if (skill->NeedItemCount2 < 1) return "1";
            return Balance(skill->SkillCoin) < skill->NeedItemCount2 ? "0" : "1";
        }
        case 36: return IsNeed(skill, skill ? skill->NeedItem : 0, skill ? skill->NeedItemCount : 0);
        case 37: return IsNeed(skill, skill ? skill->NeedItem2 : 0, skill ? skill->NeedItemCount2 : 0);
        case 38: {
            const ZQInvenManager* inven = ZQInvenManager::Instance();
            return inven ? inven->GetFriendName(row->Group, rec.NUsed()) : std::string();
        }
        case 39: return row->szInfo2;
        case 40: return row->szbkimage;
        case 41: return skill && skill->Buff == 1 ? "1" : "0";
        case 42: return Num(row->Group);
        default: return std::string();
    }
}

// ------------------------------------------------------------------ filling

std::vector<InvenListUI::ItemPtr> InvenListUI::SkillCardList() {
    // The screen is found by its registered name and cast to the list interface, so its class need
    // not be known here. If it is not there, the cast yields null and the list is empty.
    if (const auto* source = dynamic_cast<const IItemListSource*>(windows::Find("SkillCardDlg")))
        return source->ItemList();
    return {};
}

bool InvenListUI::FillByKind() {
    // Must come before the clear below: with kind NONE the records were handed over by Show or
    // UpdateList, and clearing would lose them.
    if (NType == INVENTYPE::NONE) return false;
    // Neither manager is tested here. UpDateInven does that before it calls, and a new caller
    // would have to do the same.
    ZQInvenManager* inven = ZQInvenManager::Instance();
    const ZQHeroManager* hero = ZQHeroManager::Instance();
    m_kList.clear();
    // Item numbers start at 1 and the database at 0, so id 107 is read from index 106. Ids out of
    // range add nothing.
    auto byId = [&](int id) {
        if (id >= 1 && static_cast<std::size_t>(id) <= inven->m_nInvenDB.size())
            AddItem(inven->m_nInvenDB[static_cast<std::size_t>(id - 1)]);
    };
    // An index outside the list gives null, which AddItem drops, so a missing weapon or accessory
    // leaves out its row.
    auto at = [](const ZQInvenManager::ItemList& list, int i) -> ItemPtr {
        return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
    };
    auto optionSet = [&](int group) {
        for (const auto& r : inven->m_nInvenDB)
            if (r && r->ItemData() && r->ItemData()->IsKind(ZQStruct::ItemKind::GradePower) &&
                r->ItemData()->Group == group)
                AddItem(r);
    };
    // the item the current item dialog works on, as the inventory's record
    auto selected = [&]() -> ItemPtr {
        // The selection is a raw pointer, but the list holds shared ones. Looking up the
        // inventory's own shared pointer keeps a single ownership; wrapping the raw pointer would
        // delete the record twice.
        const SLOTITEM* sel = ValueUI::g_SelectSlotItem;
        if (!sel) return nullptr;
        for (const auto& r : inven->m_nInvenDB)
            if (r.get() == sel) return r;
        return nullptr;
    };
    const int kind = static_cast<int>(NType);
    switch (NType) {
        case INVENTYPE::USERINFO:
            AddItem(at(inven->Weapon, hero->SelectWeapon()));
            AddItem(at(inven->Accessory, hero->SelectAccess()));
            break;
        case INVENTYPE::SELECTITEM:
        case INVENTYPE::ACCESSORYUP: AddItem(selected()); break;
        case INVENTYPE::WEAPONMERGE:
        case INVENTYPE::ACCESSORYMERGE:
            if (ItemPtr sel = selected()) {
                AddItem(sel);
                // The following item number joins the list only if it has the same type, so the
                // last item of a type is shown alone instead of beside an unrelated one.
                const SLOTITEM* next = inven->GetItem(sel->NItem() + 1);
                if (next && next->ItemData() && sel->ItemData() && next->ItemData()->type == sel->ItemData()->type)
                    byId(sel->NItem() + 1);
            }
            break;
        case INVENTYPE::FRIENDINFO1:
        case INVENTYPE::FRIENDINFO2:
        case INVENTYPE::FRIENDINFO3:
        case INVENTYPE::FRIENDINFO4: {
            // Relies on the four kinds being consecutive. For FRIENDINFO2 n is 1, which lists item
            // 108 and then 142, 143 and 144; InvenSlot::RunKind uses the same 107 + n to find the
            // companion.
            const int n = kind - static_cast<int>(INVENTYPE::FRIENDINFO1);
            byId(107 + n);
            for (int p = 0; p < 3; ++p) byId(139 + 3 * n + p);
            break;
        }
        case INVENTYPE::USERGRADEPOWER: optionSet(hero->m_SelectGradePower); break;
        case INVENTYPE::FRIENDGRADEPOWER1:
        case INVENTYPE::FRIENDGRADEPOWER2:
        case INVENTYPE::FRIENDGRADEPOWER3:
        // Maps the four kinds to option groups 4 to 7, which again needs their enum values in a
        // row.
        case INVENTYPE::FRIENDGRADEPOWER4: optionSet(4 + kind - static_cast<int>(INVENTYPE::FRIENDGRADEPOWER1)); break;
        case INVENTYPE::SKILLCARDSELECT:
            for (const auto& r : SkillCardList()) AddItem(r);
            break;
        case INVENTYPE::ACTIVESKILL: {
            const int slots = hero->ActiveSkillCount;
            for (int i = 0; i < slots; ++i) {
                // Row i has to stay loadout slot i, so an empty slot gets a blank record. AddItem
                // is avoided here because it would drop the null and move later skills up.
                ItemPtr r = at(inven->ActiveSkill, i);
                m_kList.push_back(r ? r : std::make_shared<SLOTITEM>());
            }
            // Fills the list to ten rows: with 6 slots, four more blanks follow.
            if (slots <= 9)
                while (m_kList.size() < 10) m_kList.push_back(std::make_shared<SLOTITEM>());
            break;
        }
        default:
            // A kind past the end of the word table matches nothing and leaves the list empty, as
            // it was cleared above.
            if (kind >= 0 && kind < static_cast<int>(kKindWords.size())) {
                const std::string_view word = kKindWords[static_cast<std::size_t>(kind)];
                for (const auto& r : inven->m_nInvenDB)
                    if (r && r->ItemData() && r->ItemData()->type == word) AddItem(r);
            }
            break;
    }
    return true;
}

void InvenListUI::UpDateInven() {
    // FillByKind uses both managers without a test, so the refresh waits until both exist and
    // keeps the old list till then.
    if (!ZQHeroManager::Instance() || !ZQInvenManager::Instance()) return;
    FillByKind();
    if (NType == INVENTYPE::FRIEND)
        if (auto* souls = SoulUIManager::Instance()) souls->NextData(0);
    SetScroll();
}

void InvenListUI::SetScroll() {
    ScrollListUI* list = m_gScrollList.Get();
    if (!list) return;
    list->m_Type = ScrollListUI::TYPE::LIST;
    list->m_bStartClick = false;
    BindListSource(*list, *this);
}

// ------------------------------------------------------------------ window

void InvenListUI::OnButtonClick(int num) { SubWindow<InvenListUI>::OnButtonClick(num); }

void InvenListUI::UpdateData() {
    // A virtual call, so SkillInvenListUI fills the list its own way. It has to run before the
    // list's update below, which would otherwise work on the old records.
    UpDateInven();
    if (auto* list = m_gScrollList.Get()) {
        ScrollListUI::g_kSelectScrol = list;
        // InvenSlot::ParentList follows this link to learn the list's kind, and the kind decides
        // what a click does.
        list->m_kParentUI = this;
        list->UpdateData(nullptr, true);
    }
}

void InvenListUI::Show(int num) {
    // Set before Open, so that a refresh during opening already sees the new kind.
    NType = static_cast<INVENTYPE>(num);
    Open();
}

void InvenListUI::Show(const std::vector<ItemPtr>& klist, CBFunction) {
    // An open window is closed first, so the new records get a full opening. The kind is then set
    // to NONE, or the next refresh would replace them.
    if (IsShow()) Close();
    NType = INVENTYPE::NONE;
    m_kList = klist;
    Open();
}

void InvenListUI::UpdateList(const std::vector<ItemPtr>& klist) {
    NType = INVENTYPE::NONE;
    SetScroll();
    m_kList = klist;
    // Calls the base version on purpose: the override would run UpDateInven, which in
    // SkillInvenListUI throws klist away and lists the learned skills again.
    SubWindow<InvenListUI>::UpdateData();
}

ZQStruct::SLOTITEM* InvenListUI::GetSelectItem() const {
    const ScrollListUI* list = m_gScrollList.Get();
    if (!list) return nullptr;
    // Goes from the selected row to its "Item" cell and from that number to the inventory's
    // record, which the caller borrows and does not own.
    return Record(list->GetInt(list->m_nSelect, "Item"));
}

void InvenListUI::AddItem(const ItemPtr& sdata) {
    // Null records are dropped, so a list has no holes unless, like the loadout, it adds blanks
    // itself.
    if (sdata) m_kList.push_back(sdata);
}

void InvenListUI::SetSlotUI(int number, SlotItemUI* slot) {
    if (m_DontSlotLink || !slot) return;
    if (number < 0 || number >= GetListCount() || !m_kList[static_cast<std::size_t>(number)]) {
        engine::Log::Info("");
        return;
    }
    // The record now knows this view; InvenSlot::OnDestroy takes it off again so that no record
    // keeps a destroyed row.
    m_kList[static_cast<std::size_t>(number)]->AddSlotUI(slot);
}

// ------------------------------------------------------------------ subclasses

void SkillInvenListUI::UpDateInven() {
    // Ignores NType. The list is cleared even without an inventory, so old skills do not stay on
    // screen.
    m_kList.clear();
    if (ZQInvenManager* inven = ZQInvenManager::Instance())
        for (const auto& r : inven->Skill)
            if (r && r->NUsed() == 1) AddItem(r);
    SetScroll();
}

engine::Vector2 SkillInvenListUI::GetCalSize() const {
    ScrollListUI* list = m_gScrollList.Get();
    return list ? list->CalGridSize(GetListCount()) : engine::Vector2{};
}

void SlotItemWait::OnCreate() {
    if (auto* v = m_visible.Get()) v->SetActive(false);
    // The delay grows with the row number: at 0.1 s, row 0 appears at once and row 5 after half a
    // second. ShowFunc is called by name and so must stay in the method table below.
    Invoke("ShowFunc", WaitTime * static_cast<float>(m_nNumber));
}

void SlotItemWait::ShowFunc() {
    if (auto* v = m_visible.Get()) v->SetActive(true);
}

// Methods that are called by name have to be listed here. Show is overloaded, and the cast picks
// the version that takes a kind number.
ENGINE_METHODS(InvenListUI, ENGINE_METHOD(InvenListUI, UpdateData),
               ::engine::BindMethod("Show", static_cast<void (InvenListUI::*)(int)>(&InvenListUI::Show)))
ENGINE_NO_METHODS(InvenListViewDlg)
ENGINE_NO_METHODS(SkillInvenListUI)
ENGINE_NO_METHODS(SkillScrollListUI)
ENGINE_METHODS(SlotItemWait, ENGINE_METHOD(SlotItemWait, ShowFunc))

// ------------------------------------------------------------------ views


namespace invenview {

void DefaultRow(engine::GameObject& row) {
    // Apart from "ReliceRate", these names are columns of kColumns. "ReliceRate" has no column;
    // InvenSlot::UpdateData writes it.
    for (const char* text : {"Title", "Level", "Price", "NextValue", "EquipPower", "MaxCount", "ReliceRate"})
        ViewTree::Label(row, text);
    auto* slot = row.GetComponent<InvenSlot>();
    engine::GameObject* empty = ViewTree::Node(row, "Empty");
    empty->SetActive(false);
    if (slot) slot->m_gEmpty = engine::Handle<engine::GameObject>(empty);
    engine::GameObject* up = ViewTree::Button(row, "UpBtn", "+");
    // Without an InvenSlot on the row the button is still built but stays unwired. The two
    // listener names must match the entries in InvenSlot's method table.
    if (auto* btn = up->GetComponent<ZQButton>(); btn && slot) {
        btn->Upflag = true;
        btn->DownFunction.AddPersistentListener(slot, "OnButtonPress");
        btn->UpFunction.AddPersistentListener(slot, "OnButtonUp");
    }
}

}  // namespace invenview
