// The item list's power column over the sample item sheet: the power now and
// one level up in the item's own format, the top level shown with "MAX", and
// a preview that leaves the real records alone (all but 92's known unlock).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQLib.h"
#include "screens/inven/InvenListUI.h"
#include "screens/inven/InvenSlot.h"
#include "ui/SlotItemUI.h"
#include "tests/support/GameFixture.h"
#include "ui/ScrollListUI.h"
#include "ui/ValueUI.h"

using engine::GameObject;
using ZQStruct::SLOTITEM;

namespace {

// Fixture for the power column: a new player is booted and the tests change that player's records
// directly. It is also the base of the fixture for the list kinds further down.
class InvenListTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootNewPlayer();
    }
    static SLOTITEM& Rec(int id) { return *ZQInvenManager::Instance()->GetItem(id); }
    // The power one level up, as the record's own formula gives it.
    static double PowerAt(const SLOTITEM& rec, int level) {
        // Works out the expected power on a copy with the level set, without going through the
        // list's code, so the tests do not compare the preview with itself.
        SLOTITEM c;
        c.Copy(rec);
        c.NLevel(level);
        return c.EquipPower();
    }
};

}  // namespace

TEST_F(InvenListTest, ThePowerColumnShowsNowAndNextInTheItemsFormatAndMaxAtTheTop) {
    // The patterns cover the formats an item can bring, percent or plain and one or two decimals.
    // The last case has a used state of 0 and still expects both powers, so the preview does not
    // depend on owning the item.
    struct Case {
        const char* name;
        int id, level, used;
        const char* pattern;  // of the power now and one level up; empty: the top level
    } cases[] = {
        {"weapon, percent kind", 1, 10, 1, "{0:F1}%->{1:F1}%"},
        {"gold upgrade, plain kind", 88, 5, 1, "{0:F0}->{1:F0}"},
        {"relic with its own format", 51, 3, 1, "{0:F1}%->{1:F1}%"},
        {"relic with a two-decimal format", 59, 3, 1, "{0:F2}->{1:F2}"},
        {"weapon at its top level", 1, 100, 1, ""},
        {"weapon one below the top", 1, 99, 1, "{0:F1}%->{1:F1}%"},
        {"weapon not owned", 2, 10, 0, "{0:F1}%->{1:F1}%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SLOTITEM& rec = Rec(c.id);
        rec.SetItem(1, c.level, c.used);
        // Cleared after SetItem, so that a raised flag at the end of the case can only come from
        // the preview.
        rec.m_bUpdated(false);
        const double now = rec.EquipPower();
        // For a weapon at level 10 this is its power at 10 and at 11. An empty pattern stands for
        // the top level, where there is no next power and "MAX" follows the present one.
        const std::string want = *c.pattern ? engine::Format(c.pattern, now, PowerAt(rec, c.level + 1))
                                            : engine::Format("{0:F1}% MAX", now);
        EXPECT_EQ(InvenListUI::NextValue(rec), want);
        // the preview is a scratch copy: the real record does not move
        EXPECT_EQ(rec.NLevel(), c.level);
        EXPECT_FALSE(rec.m_bUpdated());
    }
}

TEST_F(InvenListTest, APreviewOfTheMaxedCriticalUpgradeUnlocksTheTwoAfterIt) {
    SLOTITEM& crit = Rec(92);
    const int top = crit.ItemData()->MaxLevel;
    Rec(93).SetItem(0, 0, 0);
    Rec(94).SetItem(0, 0, 0);
    // One below the top, the preview looks at the top level on its copy. That must not count as
    // reaching it, so 93 stays locked.
    crit.SetItem(0, top - 1, 1);
    InvenListUI::NextValue(crit);
    EXPECT_EQ(Rec(93).NUsed(), 0) << "not yet at the top";
    // Setting the level alone does not unlock; the next preview does, once the record itself is at
    // its top. A caller that needs 93 and 94 unlocked therefore depends on NextValue being called
    // for 92.
    crit.NLevel(top);
    EXPECT_EQ(Rec(93).NUsed(), 0) << "reaching the top unlocks nothing by itself";
    InvenListUI::NextValue(crit);
    EXPECT_EQ(Rec(93).NUsed(), 1);
    EXPECT_EQ(Rec(94).NUsed(), 1);
    EXPECT_EQ(crit.NLevel(), top);
}

TEST_F(InvenListTest, TheRowOfAnItemListShowsThePowerColumnAndFollowsItsRecord) {
    // A small window is put together by hand with just the parts the list needs: a scroll list,
    // its content grid and one row as the pattern for the others.
    auto tree = engine::BuildTemplate("Items", [](GameObject& root) {
        auto* w = root.AddComponent<InvenListUI>();
        GameObject* listObj = engine::CreateUIObject("List", &root);
        w->m_gScrollList = listObj->AddComponent<ScrollListUI>();
        listObj->GetComponent<ScrollListUI>()->m_Type = ScrollListUI::TYPE::NONE;
        GameObject* content = engine::CreateUIObject("Content", listObj);
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize({300, 100});
        grid->constraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->constraintCount(1);
        GameObject* row = engine::CreateUIObject("Row", content);
        row->AddComponent<InvenSlot>();
        // The child's name picks the column whose text it shows, so renaming it would leave the
        // cell unfilled.
        engine::CreateUIObject("NextValue", row)->AddComponent<engine::Text>();
    });
    auto* items = engine::Instantiate(*tree, engine::CreateUIObject("ItemsCanvas"))->GetComponent<InvenListUI>();
    SLOTITEM& weapon = Rec(1);
    weapon.SetItem(1, 99, 1);
    // Index 0 holds item 1; the records are stored by id minus one.
    items->m_kList = {ZQInvenManager::Instance()->m_nInvenDB[0]};
    items->UpdateData();
    engine::Runtime::Step(2);
    // The same text component is read again after the level changes below, to see whether the
    // bound row is refreshed in place.
    auto* text = ZQLib::FindChild(items->gameObject(), "NextValue")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), InvenListUI::NextValue(weapon));
    EXPECT_EQ(text->text().find("MAX"), std::string::npos);

    // the record reaches its top level: its row shows "MAX" at once
    weapon.NLevel(100);
    // No UpdateData and no frame comes between the level change and this check, so the record
    // itself has to refresh the rows bound to it.
    EXPECT_EQ(text->text(), engine::Format("{0:F1}% MAX", weapon.EquipPower()));

    // a maxed 92 bound next to 93: its preview unlocks 93, whose row follows
    SLOTITEM& crit = Rec(92);
    crit.SetItem(0, crit.ItemData()->MaxLevel, 1);
    Rec(93).SetItem(0, 0, 0);
    const auto& db = ZQInvenManager::Instance()->m_nInvenDB;
    // Items 93 and 92, in that order. The row of 93 comes ahead of the one whose preview unlocks
    // it, so it has to follow a change made after its place in the list.
    items->m_kList = {db[92], db[91]};
    // The second round fills the list again with 93 already unlocked and has to end in the same
    // state.
    for (int i = 0; i < 2; ++i) {
        items->UpdateData();
        engine::Runtime::Step(2);
    }
    EXPECT_EQ(Rec(93).NUsed(), 1);
    std::vector<std::string> shown;
    // Only active slots count, in list order, so rows kept over from another list cannot slip into
    // the comparison.
    for (SlotItemUI* s : items->m_gScrollList->GetSlotList())
        if (s->gameObject()->activeSelf())
            shown.push_back(ZQLib::FindChild(s->gameObject(), "NextValue")->GetComponent<engine::Text>()->text());
    EXPECT_EQ(shown, (std::vector<std::string>{InvenListUI::NextValue(Rec(93)), InvenListUI::NextValue(crit)}));
}

// ---------------------------------------------------------------- the kinds

namespace {

using ZQEnum::INVENTYPE;
using Ids = std::vector<int>;

// Adds a complete item window to the base fixture. The window starts without a kind, and each test
// either fills it through Fill or gives it records of its own. Tests written for the base fixture
// are not run again for this one.
class InvenKindsTest : public InvenListTest {
protected:
    void SetUp() override {
        InvenListTest::SetUp();
        canvas = engine::CreateUIObject("Canvas");
        items = invenview::Build(*canvas, "Items", INVENTYPE::NONE);
        engine::Runtime::Step();
    }
    static Ids IdsOf(const std::vector<std::shared_ptr<SLOTITEM>>& list) {
        Ids ids;
        // A null entry becomes -1, which keeps it apart from a blank record, whose id is 0.
        for (const auto& r : list) ids.push_back(r ? r->NItem() : -1);
        return ids;
    }
    // The records of the inventory whose kind word is `word`, in id order.
    static Ids OfKind(std::string_view word) {
        // Takes the expected ids from the item sheet itself, so those cases hold when the sheet
        // gains or loses records of that kind. Records without item data are skipped.
        Ids ids;
        for (const auto& r : ZQInvenManager::Instance()->m_nInvenDB)
            if (r->ItemData() && r->ItemData()->type == word) ids.push_back(r->NItem());
        return ids;
    }
    Ids Fill(INVENTYPE kind) {
        // Sets the kind and refills the list without opening the window, so only the choice of
        // records is tested and no row is built by Show.
        items->NType = kind;
        items->UpDateInven();
        return IdsOf(items->m_kList);
    }
    static Ids Range(int from, int to) {
        // Both ends are included: Range(95, 101) gives seven ids.
        Ids ids;
        for (int i = from; i <= to; ++i) ids.push_back(i);
        return ids;
    }
    std::string CellOf(int row, const char* column) const {
        // Finds the column by name, so the tests do not depend on its position. An unknown name
        // fails the test and gives an empty cell.
        for (int c = 0; c < InvenListUI::kColumnCount; ++c)
            if (InvenListUI::GetListColumn(c) == column) return items->GetListValue(row, c);
        ADD_FAILURE() << "no column " << column;
        return {};
    }

    GameObject* canvas = nullptr;
    InvenListUI* items = nullptr;
};

}  // namespace

TEST_F(InvenKindsTest, EachKindListsItsRecords) {
    auto* hero = ZQHeroManager::Instance();
    auto* inven = ZQInvenManager::Instance();
    // The weapon, the option set and the selected item decide what several kinds list, so they are
    // fixed before the table of cases reads them.
    hero->SelectWeapon(2);
    hero->m_SelectGradePower = 2;
    ValueUI::g_SelectSlotItem = &Rec(5);
    // Some lists follow from a number. Option sets have seven items each, so set 2 starts at 169 +
    // 7 = 176. Companions have three powers each, so the fourth starts at 139 + 3 * 3 = 148,
    // listed after the companion 110 itself. A merge list holds the selected item and the one
    // after it, 5 and 6.
    struct Case {
        INVENTYPE kind;
        Ids want;
    } cases[] = {
        {INVENTYPE::ENFORCE, Range(88, 94)},
        {INVENTYPE::STATS, Range(95, 101)},
        {INVENTYPE::GRADE, OfKind("승급")},
        {INVENTYPE::WEAPON, Range(1, 25)},
        {INVENTYPE::ACCESSORY, Range(26, 50)},
        {INVENTYPE::RELICE, Range(51, 62)},
        {INVENTYPE::FRIEND, Range(107, 110)},
        {INVENTYPE::FRIENDJOB, OfKind("전직")},
        {INVENTYPE::MAP1, OfKind("모험")},
        {INVENTYPE::MAP2, OfKind("던전")},
        {INVENTYPE::USERINFO, {inven->Weapon[2]->NItem(), inven->Accessory[static_cast<std::size_t>(hero->SelectAccess())]->NItem()}},
        {INVENTYPE::SELECTITEM, {5}},
        {INVENTYPE::ACCESSORYUP, {5}},
        {INVENTYPE::WEAPONMERGE, {5, 6}},
        {INVENTYPE::FRIENDINFO1, {107, 139, 140, 141}},
        {INVENTYPE::FRIENDINFO4, {110, 148, 149, 150}},
        {INVENTYPE::USERGRADEPOWER, Range(176, 182)},
        {INVENTYPE::FRIENDGRADEPOWER1, Range(190, 196)},
        {INVENTYPE::SKILLCARDSELECT, {}},  // no skill-card screen in this scene
        {INVENTYPE::PACAGE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(Fill(c.kind), c.want);
    }
    // the last weapon has no next weapon to fuse into
    ValueUI::g_SelectSlotItem = &Rec(25);
    // Item 26 is the first accessory, so a merge list that simply took the next id would cross
    // from weapons into accessories here.
    EXPECT_EQ(Fill(INVENTYPE::ACCESSORYMERGE), (Ids{25}));
    // Without a selection the list has to come out empty instead of reading through the null
    // pointer.
    ValueUI::g_SelectSlotItem = nullptr;
    EXPECT_EQ(Fill(INVENTYPE::SELECTITEM), (Ids{}));
}

TEST_F(InvenKindsTest, TheLoadoutListPadsWithBlanksToTenRowsOrShowsEveryBoughtSlot) {
    auto* hero = ZQHeroManager::Instance();
    auto* inven = ZQInvenManager::Instance();
    const auto& db = inven->m_nInvenDB;
    inven->ActiveSkill = {db[62], db[63]};
    // Three slots are bought and two skills are set, yet the list has ten rows: 63 and 64, then
    // eight blanks.
    hero->ActiveSkillCount = 3;
    EXPECT_EQ(Fill(INVENTYPE::ACTIVESKILL), (Ids{63, 64, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (std::size_t i = 2; i < items->m_kList.size(); ++i) {
        // Compares addresses, not contents: a blank must be a record of its own and not the shared
        // empty one, which other code can hold as well.
        EXPECT_NE(items->m_kList[i], SLOTITEM::EmptyShared()) << "the list's own blanks";
        EXPECT_EQ(items->m_kList[i]->ItemData(), nullptr);
    }
    hero->ActiveSkillCount = 12;
    // Ten is a lower limit and not a cap, so twelve bought slots give twelve rows.
    EXPECT_EQ(Fill(INVENTYPE::ACTIVESKILL).size(), 12u);
    // a blank row gives empty cells and shows its overlay
    EXPECT_EQ(CellOf(5, "Item"), "");
    // Row 0 holds a skill, while row 5 lies past the two that are set. A blank's id is 0, but its
    // cell stays empty and does not read "0".
    EXPECT_EQ(CellOf(0, "Item"), "63");
}

TEST_F(InvenKindsTest, AGivenListSurvivesReopeningAndAKindReplacesIt) {
    const auto& db = ZQInvenManager::Instance()->m_nInvenDB;
    // Items 10 and 3, deliberately not in id order, so a list that was sorted or refilled from the
    // inventory would be noticed.
    items->Show({db[9], db[2]}, nullptr);
    EXPECT_TRUE(items->IsShow());
    EXPECT_EQ(items->NType, INVENTYPE::NONE);
    items->Close();
    items->Open();
    // Opening without arguments and UpdateData both keep the given records, because the kind is
    // NONE and there is nothing to refill them from.
    EXPECT_EQ(IdsOf(items->m_kList), (Ids{10, 3}));
    items->UpdateData();
    EXPECT_EQ(IdsOf(items->m_kList), (Ids{10, 3}));
    // reopening with another list closes first, so the new rows are built
    items->Show({db[4]}, nullptr);
    // One row and not the two of the earlier list.
    EXPECT_EQ(items->m_gScrollList->GetCount(), 1);
    items->Close();
    items->Show(static_cast<int>(INVENTYPE::STATS));
    // From here the kind decides, and the records given before are gone.
    EXPECT_EQ(IdsOf(items->m_kList), Range(95, 101));
    EXPECT_EQ(items->m_gScrollList->GetCount(), 7);
    EXPECT_EQ(items->m_gScrollList->m_Type, ScrollListUI::TYPE::LIST);
    EXPECT_FALSE(items->m_gScrollList->m_bStartClick);
    // UpdateList rebuilds without opening
    items->Close();
    items->UpdateList({db[0], db[1], db[2]});
    EXPECT_FALSE(items->IsShow());
    // The rows are built even though the window stays closed, so the count is right before anyone
    // opens it.
    EXPECT_EQ(items->m_gScrollList->GetCount(), 3);
}

TEST_F(InvenKindsTest, TheColumnsOfASampleRecord) {
    SLOTITEM& w = Rec(1);
    const int top = w.ItemData()->MaxLevel;
    // Count 3, level 10 and used state 2. These numbers return in the cells below as "3", "10" and
    // "2".
    w.SetItem(3, 10, 2);
    items->UpdateList({ZQInvenManager::Instance()->m_nInvenDB[0]});
    ASSERT_EQ(InvenListUI::GetListColumn(0), "Slot");
    // The last of the 43 columns, so 43 and -1 lie just outside and give an empty name.
    ASSERT_EQ(InvenListUI::GetListColumn(42), "NGroup");
    EXPECT_EQ(InvenListUI::GetListColumn(43), "");
    EXPECT_EQ(InvenListUI::GetListColumn(-1), "");
    // The columns for the next level are compared with a copy at level 11, which leaves the record
    // at level 10 while the cells are read.
    SLOTITEM up;
    up.Copy(w);
    up.NLevel(11);
    const std::string title = w.ItemData()->m_szTitle;
    // Two cells need care. The count rate is divided in float, since a double quotient can print
    // other digits. The next held power has a floor of 0.1, so a smaller value shows as 0.1.
    struct Case {
        const char* column;
        std::string want;
    } cases[] = {
        {"Slot", std::to_string(w.m_nSlot)},
        {"Item", "1"},
        {"Count", "3"},
        {"Equip", "1"},
        {"MaxCount", "3/" + std::to_string(w.MaxCount())},
        {"Level", "10"},
        {"MaxLevel", std::to_string(top)},
        {"Price", engine::Format("{0}", w.NPrice())},
        {"Title", title},
        {"EquipPower", engine::Format("{0:F0}", w.EquipPower())},
        {"Use", "2"},
        {"NeedItem2", "0"},
        {"NeedItemCount2", "0"},
        {"CountRate", engine::Format("{0}", 3.0f / static_cast<float>(w.MaxCount()))},
        {"NextEquipPower", engine::Format("{0:F0}", up.EquipPowerFunc())},
        {"NextHold3Power", engine::Format("{0:F1}", std::max(0.1, up.Hold3PowerFunc()))},
        {"IsCooltime", "0"},
        {"SkillHelp", "0"},
        {"NeedCoin", "Empty"},
        {"NeedCoinCount", ""},
        {"IsLearn", "0"},
        {"IsNeedItem", "0"},
        {"Buff", "0"},
        {"NGroup", std::to_string(w.ItemData()->Group)},
    };
    for (const Case& c : cases) EXPECT_EQ(CellOf(0, c.column), c.want) << c.column;

    // at the top level
    w.SetItem(3, top, 1);
    // The spelling differs by column at the top level: the price says "MAX", the next powers say
    // "Max".
    EXPECT_EQ(CellOf(0, "Price"), "MAX");
    EXPECT_EQ(CellOf(0, "NextEquipPower"), "Max");
    EXPECT_EQ(CellOf(0, "NextHold1Power"), "Max");
    EXPECT_EQ(CellOf(0, "NextValue"), engine::Format("{0:F1}% MAX", w.EquipPower()));
    // rows outside the list and columns outside the table are empty
    EXPECT_EQ(items->GetListValue(1, 1), "");
    EXPECT_EQ(items->GetListValue(-1, 1), "");
    EXPECT_EQ(items->GetListValue(0, 43), "");
}

TEST_F(InvenKindsTest, TheSkillColumnsTellWhatLearningNeeds) {
    // skill 79 needs three cards of 63 and 100 fire stones
    auto* coins = ZQCoinManager::Instance();
    SLOTITEM& skill = Rec(79);
    SLOTITEM& card = Rec(63);
    const auto& db = ZQInvenManager::Instance()->m_nInvenDB;
    // Row 0 is skill 79, whose needs are tested, and row 1 is 63, both its material and a skill
    // without needs of its own.
    items->UpdateList({db[78], db[62]});
    // For the material "1" means enough, "2" too few and "0" none needed. The skill can be learned
    // only when a card of its own, three cards of 63 and 100 stones are all there; each of the
    // first three cases takes one of them away.
    struct Case {
        const char* name;
        double cardsHeld, needHeld, fire;
        const char* isNeed;  // of 79
        const char* isLearn;
    } cases[] = {
        {"no card of the skill", 0, 3, 100, "1", "0"},
        {"material short", 1, 2, 100, "2", "0"},
        {"fire stones short", 1, 3, 99, "1", "0"},
        {"all there", 1, 3, 100, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skill.SetItem(c.cardsHeld, 0, 1);
        card.SetItem(c.needHeld, 0, 1);
        coins->SetCoin(ZQEnum::COIN::FIRE, c.fire);
        EXPECT_EQ(CellOf(0, "IsNeedItem"), c.isNeed);
        EXPECT_EQ(CellOf(0, "IsLearn"), c.isLearn);
        EXPECT_EQ(CellOf(0, "NeedItemCount"), engine::Format("{0}/3", c.needHeld));
        EXPECT_EQ(CellOf(0, "NeedCoinCount"), engine::Format("{0}/3", c.fire));
    }
    EXPECT_EQ(CellOf(0, "IsNeedItem2"), "0") << "no second material";
    EXPECT_EQ(CellOf(0, "NeedItem"), card.ItemData()->sziconname);
    EXPECT_EQ(CellOf(0, "NeedCoin"), ZQGlobal::GetCoinSpriteStr(ZQEnum::COIN::FIRE));
    EXPECT_EQ(CellOf(1, "IsNeedItem"), "0") << "63 needs nothing";
    // Read with what the last case left, three cards of 63. With no material to wait for, that is
    // enough to learn it.
    EXPECT_EQ(CellOf(1, "IsLearn"), "1");
    EXPECT_NE(CellOf(1, "SkillHelp").find('%'), std::string::npos);
}

TEST_F(InvenKindsTest, ACompanionRowPreviewsOnAScratchCopy) {
    SLOTITEM& wind = Rec(107);
    SLOTITEM& element = Rec(111);
    wind.SetItem(1, 5, 1);
    element.SetItem(0, 5, 1);
    // Cleared after the setup, so the check below reports only what reading the cells did to this
    // record.
    element.m_bUpdated(false);
    Fill(INVENTYPE::FRIENDINFO1);
    // The texts are thrown away; what matters is that each column is worked out once, those that
    // look a level ahead among them. A preview made on the real records would leave a raised level
    // or flag behind.
    for (int c = 0; c < InvenListUI::kColumnCount; ++c) items->GetListValue(0, c);
    EXPECT_EQ(element.NLevel(), 5);
    EXPECT_FALSE(element.m_bUpdated());
    EXPECT_EQ(wind.NLevel(), 5);
}

TEST_F(InvenKindsTest, ARowViewIsBoundToItsRecordOnceAndLetGoWhenDestroyed) {
    SLOTITEM& w = Rec(2);
    items->Show({ZQInvenManager::Instance()->m_nInvenDB[1]}, nullptr);
    engine::Runtime::Step(2);
    SlotItemUI* row = items->m_gScrollList->GetSlot(0);
    ASSERT_NE(row, nullptr);
    // The row is already bound through Show. Binding it twice more must not add it to the record
    // again, or each change would refresh the same row several times.
    items->SetSlotUI(0, row);
    items->SetSlotUI(0, row);
    EXPECT_EQ(w.m_kSlotUIs.size(), 1u);
    engine::Log::Clear();
    // Index 3 is outside the list of one record, so the call must leave the existing binding as it
    // is.
    items->SetSlotUI(3, row);
    EXPECT_EQ(w.m_kSlotUIs.size(), 1u);
    engine::Destroy(items->gameObject());
    // A frame is run after Destroy before the bindings are checked, so the row has gone by then
    // and must have taken itself off the record's list.
    engine::Runtime::Step();
    EXPECT_TRUE(w.m_kSlotUIs.empty());
    // Setting the level refreshes the bound rows, so a pointer left behind would be used here
    // after its row is gone.
    w.NLevel(w.NLevel() + 1);  // no dead view is called
}
