// The item list's power column over the sample item sheet: the power now and
// one level up in the item's own format, the top level shown with "MAX", and
// a preview that leaves the real records alone (all but 92's known unlock).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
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

using engine::GameObject;
using ZQStruct::SLOTITEM;

namespace {

class InvenListTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();
        ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
        ASSERT_TRUE(ZQArrayManager::Instance()->IsInit());
        ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
    }
    static SLOTITEM& Rec(int id) { return *ZQInvenManager::Instance()->GetItem(id); }
    // The power one level up, as the record's own formula gives it.
    static double PowerAt(const SLOTITEM& rec, int level) {
        SLOTITEM c;
        c.Copy(rec);
        c.NLevel(level);
        return c.EquipPower();
    }
};

}  // namespace

TEST_F(InvenListTest, ThePowerColumnShowsNowAndNextInTheItemsFormatAndMaxAtTheTop) {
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
        rec.m_bUpdated(false);
        const double now = rec.EquipPower();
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
    crit.SetItem(0, top - 1, 1);
    InvenListUI::NextValue(crit);
    EXPECT_EQ(Rec(93).NUsed(), 0) << "not yet at the top";
    crit.NLevel(top);
    EXPECT_EQ(Rec(93).NUsed(), 0) << "reaching the top unlocks nothing by itself";
    InvenListUI::NextValue(crit);
    EXPECT_EQ(Rec(93).NUsed(), 1);
    EXPECT_EQ(Rec(94).NUsed(), 1);
    EXPECT_EQ(crit.NLevel(), top);
}

TEST_F(InvenListTest, TheRowOfAnItemListShowsThePowerColumnAndFollowsItsRecord) {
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
        engine::CreateUIObject("NextValue", row)->AddComponent<engine::Text>();
    });
    auto* items = engine::Instantiate(*tree, engine::CreateUIObject("ItemsCanvas"))->GetComponent<InvenListUI>();
    SLOTITEM& weapon = Rec(1);
    weapon.SetItem(1, 99, 1);
    items->m_kList = {ZQInvenManager::Instance()->m_nInvenDB[0]};
    items->UpdateData();
    engine::Runtime::Step(2);
    auto* text = ZQLib::FindChild(items->gameObject(), "NextValue")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), InvenListUI::NextValue(weapon));
    EXPECT_EQ(text->text().find("MAX"), std::string::npos);

    // the record reaches its top level: its row shows "MAX" at once
    weapon.NLevel(100);
    EXPECT_EQ(text->text(), engine::Format("{0:F1}% MAX", weapon.EquipPower()));

    // a maxed 92 bound next to 93: its preview unlocks 93, whose row follows
    SLOTITEM& crit = Rec(92);
    crit.SetItem(0, crit.ItemData()->MaxLevel, 1);
    Rec(93).SetItem(0, 0, 0);
    const auto& db = ZQInvenManager::Instance()->m_nInvenDB;
    items->m_kList = {db[92], db[91]};
    for (int i = 0; i < 2; ++i) {
        items->UpdateData();
        engine::Runtime::Step(2);
    }
    EXPECT_EQ(Rec(93).NUsed(), 1);
    std::vector<std::string> shown;
    for (SlotItemUI* s : items->m_gScrollList->GetSlotList())
        if (s->gameObject()->activeSelf())
            shown.push_back(ZQLib::FindChild(s->gameObject(), "NextValue")->GetComponent<engine::Text>()->text());
    EXPECT_EQ(shown, (std::vector<std::string>{InvenListUI::NextValue(Rec(93)), InvenListUI::NextValue(crit)}));
}
