// The loadout bar's slots on the game page, buying a slot, and the skill
// list rows' texts and marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "data/SKILLDATA.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Analytics.h"
#include "engine/Json.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "screens/skill/ActiveSlot.h"
#include "screens/skill/SkillADDDlg.h"
#include "screens/skill/SkillInfoSlot.h"
#include "screens/skill/SkillinfoDlg.h"
#include "tests/support/ScreenFixture.h"
#include "ui/ValueUI.h"
#include "ui/ViewTree.h"
#include "ui/WindowRegistry.h"

using ZQEnum::COIN;
using ZQEnum::PROPERTYPE;

namespace {

constexpr int kFire = 63;   // 6 s cooldown, 10 mana
constexpr int kWater = 64;  // the same in water
// A passive skill: its slot on the bar carries the buff mark, and its info row shows dashes where
// other skills show a cooldown and a mana cost.
constexpr int kBuff = 221;

// Boots the game to its page and takes the first active skill list as the bar under test. The
// loadout and the stage data are cleared last, so each test sets up only the slots, skills and
// forbidden element it needs.
class SkillSlotTest : public zqtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootToPage();
        profile = ZQHeroManager::Instance();
        ASSERT_TRUE(profile);
        // Checked before the index below: a fatal assertion leaves SetUp, so element 0 is not
        // touched when the page has no skill list.
        ASSERT_FALSE(page->m_kActiveSkillUI.empty());
        bar = page->m_kActiveSkillUI[0].Get();
        ASSERT_NE(bar, nullptr);
        inven->InitActiveSkill();
        page->m_kStageData = {};
    }

    // Ids count from 1 and the records from 0, so id 63 is found at index 62. The result shares
    // the inventory's own record, which lets tests compare pointers. Reset leaves the skill ready
    // to cast, whatever cooldown an earlier case started.
    std::shared_ptr<ZQStruct::SLOTITEM> Learn(int id) {
        auto rec = inven->m_nInvenDB.at(static_cast<std::size_t>(id - 1));
        rec->SetItem(0, 1, 2);
        rec->Reset();
        return rec;
    }

    // The bar rebuilt for `slots` bought slots and the loadout; its shown rows.
    std::vector<ActiveSlot*> Bar(int slots, const std::vector<int>& loadout = {}) {
        profile->ActiveSkillCount = slots;
        // the selected loadout, as placing a skill reads it
        auto* selected = inven->Loadout(profile->SelectSkill);
        // The old loadout goes first, so its size afterwards is exactly that of the argument. An
        // id of 0 stands for an empty slot and becomes a blank record: {kFire, 0, kBuff} gives
        // three entries with the middle one empty.
        selected->clear();
        for (int id : loadout) selected->push_back(id ? Learn(id) : std::make_shared<ZQStruct::SLOTITEM>());
        // The active list gets its own sequence of pointers to the same records. Replacing an
        // entry of ActiveSkill later leaves the selected loadout as it was, while a cooldown
        // started on a record is seen through both.
        inven->ActiveSkill = *selected;
        bar->UpdateData();
        Frames(2);
        std::vector<ActiveSlot*> rows;
        // The loop has no count to go by: it ends at the first index without an ActiveSlot, since
        // dynamic_cast turns a null or another row type into null.
        for (int n = 0;; ++n) {
            auto* s = dynamic_cast<ActiveSlot*>(bar->m_gScrollList->GetSlot(n));
            if (!s) break;
            rows.push_back(s);
        }
        return rows;
    }

    // Joins the marks that are switched on, in a fixed order and each with a trailing space, so a
    // row compares with one string. An empty result means a filled slot with no mark. An unset
    // handle counts as off.
    static std::string Marks(const ActiveSlot& s) {
        std::string m;
        auto on = [](const engine::Handle<engine::GameObject>& h) { return h && h->activeSelf(); };
        if (on(s.m_gEmpty)) m += "empty ";
        if (on(s.m_gPluse)) m += "plus ";
        if (on(s.m_gLock)) m += "lock ";
        if (on(s.m_gSkillLock)) m += "skilllock ";
        if (on(s.m_gBuffmark)) m += "buff ";
        return m;
    }

    // False means the named child is missing or the click did not go through; whether the game
    // then acted on the tap is for the caller to check. The default button uses the slot, and
    // "PlusBtn" buys the next one.
    static bool Tap(ActiveSlot* s, const char* button = "SlotBtn") {
        engine::Transform* t = s->gameObject()->transform().Find(button);
        return t && engine::TestInput::Click(t->gameObject());
    }

    ZQHeroManager* profile = nullptr;
    InvenListUI* bar = nullptr;
};

// There are ten rows whatever is bought. With n slots bought, rows 0 to n-1 are open, row n has
// the plus and the rest are locked: for 3 that is rows 0-2, row 3 and rows 4-9. With 10 the plus
// would fall on row 10, which does not exist.
TEST_F(SkillSlotTest, TheBarMarksOpenNextAndLockedSlots) {
    const struct {
        const char* name;
        int slots;
        std::vector<int> loadout;
        std::vector<std::string> marks;  // per row
    } cases[] = {
        {"three bought",
         3,
         {},
         {"empty ", "empty ", "empty ", "plus ", "lock ", "lock ", "lock ", "lock ", "lock ", "lock "}},
        {"skills fill their slots",
         3,
         {kFire, 0, kBuff},
         {"", "empty ", "buff ", "plus ", "lock ", "lock ", "lock ", "lock ", "lock ", "lock "}},
        {"nine bought: the last row is the plus",
         9,
         {},
         {"empty ", "empty ", "empty ", "empty ", "empty ", "empty ", "empty ", "empty ", "empty ", "plus "}},
        {"ten bought: no plus",
         10,
         {kFire},
         {"", "empty ", "empty ", "empty ", "empty ", "empty ", "empty ", "empty ", "empty ", "empty "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = Bar(c.slots, c.loadout);
        // Fatal, because the loop below indexes the expected marks by row number and would run
        // past them if the bar had more rows.
        ASSERT_EQ(rows.size(), c.marks.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Marks(*rows[i]), c.marks[i]) << "row " << i;
    }
}

TEST_F(SkillSlotTest, AForbiddenElementLocksOnlyAFilledSlot) {
    // The ban is set before Bar, so the refresh inside it already sees the stage that forbids
    // water. The fire skill and the empty third slot show that the lock needs both a skill and a
    // matching element.
    page->m_kStageData.ID = 1;
    page->m_kStageData.DontProperty = PROPERTYPE::WATER;
    auto rows = Bar(3, {kWater, kFire});
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(Marks(*rows[0]), "skilllock ");
    EXPECT_EQ(Marks(*rows[1]), "");
    EXPECT_EQ(Marks(*rows[2]), "empty ");
    // the slot emptied since shows no lock of the skill it had
    inven->ActiveSkill[0] = std::make_shared<ZQStruct::SLOTITEM>();
    bar->UpdateData();
    Frames(2);
    EXPECT_EQ(Marks(*rows[0]), "empty ");
}

TEST_F(SkillSlotTest, TheCooldownFillsEachFrameAndClears) {
    auto rows = Bar(3, {kFire});
    ActiveSlot* slot = rows.at(0);
    auto rec = inven->ActiveSkill[0];
    // The idle look comes first: no cooldown overlay and a white icon. The same two are checked
    // again at the end, to show that the cooldown leaves nothing behind.
    Frames(1);
    EXPECT_FALSE(slot->m_Cooltime->gameObject()->activeSelf());
    EXPECT_EQ(slot->m_kItem->color(), engine::Color(1, 1, 1, 1));

    rec->StartSkill();
    Seconds(1.5f);
    EXPECT_TRUE(slot->m_Cooltime->gameObject()->activeSelf());
    // The overlay shows the share still to wait: after 1.5 s of 6 s that is 4.5 / 6 = 0.75. The
    // tolerance of 0.02 allows for 0.12 s of frame rounding.
    EXPECT_NEAR(slot->m_Cooltime->fillAmount(), 0.75f, 0.02f);
    EXPECT_EQ(slot->m_kItem->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(slot->m_kTextCount->gameObject()->activeSelf());
    EXPECT_EQ(slot->m_kTextCount->text(), rec->CooltimeText());
    const float earlier = slot->m_Cooltime->fillAmount();
    // 4.5 s have now passed, so the fill should be near 0.25. The check asks only that it shrank.
    Seconds(3);
    EXPECT_LT(slot->m_Cooltime->fillAmount(), earlier);

    Seconds(2);  // 6.5 s: ready again
    EXPECT_FALSE(slot->m_Cooltime->gameObject()->activeSelf());
    EXPECT_EQ(slot->m_Cooltime->fillAmount(), 0.0f);
    EXPECT_FALSE(slot->m_kTextCount->gameObject()->activeSelf());
    EXPECT_EQ(slot->m_kItem->color(), engine::Color(1, 1, 1, 1));
}

TEST_F(SkillSlotTest, ATapCastsWhenManaAndCooldownAllow) {
    auto rows = Bar(3, {kFire});
    auto rec = inven->ActiveSkill[0];
    // The skill costs 10 mana, so 50 is enough and 5 is not. Each refused case breaks one
    // condition only, which tells which of the two stopped the cast.
    const struct {
        const char* name;
        double mana;
        bool cooling;
        bool queued;
    } cases[] = {
        {"ready", 50, false, true},
        {"short of mana", 5, false, false},
        {"cooling down", 50, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Queue, mana and cooldown are all set anew, so no case depends on the one before. Without
        // clearing the queue, the skill queued by the first case would still be there in the
        // refused ones.
        hero->m_nNextSkill.reset();
        hero->m_NowMana = c.mana;
        rec->Reset();
        if (c.cooling) rec->StartSkill();
        ASSERT_TRUE(Tap(rows[0]));
        EXPECT_EQ(hero->m_nNextSkill == rec, c.queued);
    }
    hero->m_nNextSkill.reset();
    // Mana is ample again, so it cannot be what stops the cast from the empty slot.
    hero->m_NowMana = 50;
    ASSERT_TRUE(Tap(rows[1]));  // an empty slot casts nothing
    EXPECT_EQ(hero->m_nNextSkill, nullptr);
}

TEST_F(SkillSlotTest, ATapInEquipModePlacesTheWaitingSkillAndTheServerHearsIt) {
    auto rows = Bar(3, {kFire});
    auto waiting = Learn(kWater);
    page->OnSkillEquipBegin(waiting);
    ASSERT_TRUE(Tap(rows[2]));  // an empty slot takes it too
    // Bar filled index 0 only, so the list must now reach as far as the tapped row; at() throws if
    // it does not. Comparing pointers shows that the waiting record itself was placed.
    EXPECT_EQ(inven->ActiveSkill.at(2), waiting);
    EXPECT_EQ(inven->ActiveSkill.at(0)->NItem(), kFire);
    // The server's key counts loadouts from 1 while SelectSkill counts from 0: loadout 0 is
    // written as "Activeskill1".
    EXPECT_EQ(held->Writes("Activeskill" + std::to_string(profile->SelectSkill + 1)), 1);
    EXPECT_EQ(hero->m_nNextSkill, nullptr) << "placing is not casting";
    // The held server answers only when told to. Running the stored callback with an empty object
    // plays the reply, after which equip mode must be over.
    held->replies.back()(engine::MakeObject());
    EXPECT_FALSE(page->IsSkillEquipPlay());
}

TEST_F(SkillSlotTest, BuyingASlotPaysOnceOrOnlyCloses) {
    auto* dlg = SkillADDDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    // The price belongs to the next slot: 600 with three bought, 6000 with eight. The last two
    // cases show a price of 0 and hold plenty of emeralds, so their refusal cannot come from the
    // balance.
    const struct {
        const char* name;
        int slots;
        double emeralds;
        int price;  // shown
        bool bought;
    } cases[] = {
        {"affordable", 3, 1000, 600, true},
        {"one short", 3, 599, 600, false},
        {"the ninth", 8, 6000, 6000, true},
        {"all ten open", 10, 100000, 0, false},
        {"no price in the table", 0, 100000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inven->InitActiveSkill();
        profile->ActiveSkillCount = c.slots;
        coins->SetCoin(COIN::EMERALD, c.emeralds);
        // Requests and events recorded so far are dropped, so the counts below belong to this case
        // alone.
        held->sent.clear();
        engine::Analytics::Reset();
        ActiveSlot* plus = nullptr;
        for (auto* r : Bar(c.slots))
            if (r->m_nNumber == c.slots) plus = r;
        // With 1 to 9 slots the window opens through the plus, as a player would open it. For 0
        // and 10 it is opened directly, which tests its own refusal without the bar.
        if (c.slots > 0 && c.slots < 10) {
            ASSERT_NE(plus, nullptr);
            ASSERT_TRUE(Tap(plus, "PlusBtn"));
        } else {
            dlg->Open();
        }
        ASSERT_TRUE(dlg->IsShow());
        EXPECT_EQ(dlg->m_kPrice->text(), std::to_string(c.price));
        ASSERT_TRUE(Press("SkillADDDlg/View/BuyBtn"));
        EXPECT_FALSE(dlg->IsShow());
        EXPECT_EQ(profile->ActiveSkillCount, c.slots + (c.bought ? 1 : 0));
        EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::EMERALD), c.emeralds - (c.bought ? c.price : 0));
        EXPECT_EQ(held->Writes("ActiveskillCount"), c.bought ? 1 : 0);
        int logged = 0;
        for (const auto& e : engine::Analytics::Events())
            if (e.name == "SKILL_ADD") {
                ++logged;
                EXPECT_EQ(e.param, "확장");
                // The event carries the number of the new slot as text, "4" after buying with
                // three open. std::get throws if the value is held as another type.
                EXPECT_EQ(std::get<std::string>(e.value), std::to_string(c.slots + 1));
            }
        EXPECT_EQ(logged, c.bought ? 1 : 0);
        if (c.bought) {
            // the plus moved one row on
            auto rows = Bar(profile->ActiveSkillCount);
            EXPECT_EQ(Marks(*rows.at(static_cast<std::size_t>(c.slots))), "empty ");
            // Buying the tenth slot would leave no row for a plus, so the check applies only below
            // ten.
            if (c.slots + 1 < 10) {
                EXPECT_EQ(Marks(*rows.at(static_cast<std::size_t>(c.slots + 1))), "plus ");
            }
        }
        Frames(120);  // notices go
    }
}

TEST_F(SkillSlotTest, TheBuyWindowNamesTheLevelThatOpensTheSlot) {
    profile->ActiveSkillCount = 3;
    ASSERT_NE(OpenWindow("SkillADDDlg"), nullptr);
    auto* dlg = SkillADDDlg::Instance();
    // Three bought slots make the window offer the fourth. Its title is only searched for the
    // level, so the wording around the number is free to change.
    EXPECT_EQ(dlg->Coin, 600);
    EXPECT_EQ(dlg->Level, 35);
    EXPECT_NE(dlg->m_Title->text().find("35"), std::string::npos) << dlg->m_Title->text();
}

// A skill list row on a list of one row, with the texts the rows bind.
class SkillRowTest : public SkillSlotTest {
protected:
    // Row must be a component with m_gList and m_nNumber. The list holds a single record with the
    // skill's id, and the two links are set by hand so that the row finds it at index 0. The list
    // must have its data before the row's UpdateData runs.
    template <class Row>
    Row* MakeRow(int id) {
        auto* listObject = engine::CreateUIObject("Skills", page->gameObject());
        auto* list = listObject->AddComponent<ScrollListUI>();
        list->m_Type = ScrollListUI::TYPE::NONE;
        auto rows = engine::MakeArray();
        auto row = engine::MakeObject();
        row->Set("ID", id);
        rows->Push(row);
        list->MakeJsData(rows);
        auto* rowObject = engine::CreateUIObject("Row", listObject);
        auto* r = rowObject->AddComponent<Row>();
        r->m_gList = engine::Handle<ScrollListUI>(list);
        r->m_nNumber = 0;
        return r;
    }
    static engine::Handle<engine::Text> Text(engine::GameObject& row, const std::string& name) {
        return engine::Handle<engine::Text>(ViewTree::Label(row, name));
    }
};

TEST_F(SkillRowTest, TheInfoRowTellsCooldownAttacksManaAndEquip) {
    struct Change {
        float cooltime;
        int needattack;
        int mana;
    };
    // A cooldown gives the waiting time, a needed attack count gives that count, and neither gives
    // PASSIVE. A mana cost of 0 shows as a dash.
    const struct {
        const char* name;
        int id;
        Change skill;
        bool equipped;
        std::vector<std::string> texts;  // text1, text2, text4, equip
    } cases[] = {
        {"a cooldown", kFire, {12.5f, 0, 10}, false, {"대기시간", "12.5", "10", "슬롯장착"}},
        {"attacks", kFire, {0, 3, 0}, true, {"필요공격수", "3", "-", "장착중"}},
        {"a buff", kBuff, {0, 0, 0}, false, {"PASSIVE", "-", "-", "슬롯장착"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rec = Learn(c.id);
        // the sheet has no such skills: the row takes the values and gets its own back
        auto& data = const_cast<ZQStruct::SKILLDATA&>(*rec->ItemData()->SkillData);
        // The row reads this shared record, so the edit would be seen by later cases too. A full
        // copy is kept and written back at the end of the pass. Keep the checks in between
        // non-fatal: an ASSERT would return before the restore.
        const ZQStruct::SKILLDATA kept = data;
        // The buff is shown with its own data, so the zeros in its case are not applied.
        if (c.id != kBuff) {
            data.cooltime = c.skill.cooltime;
            data.needattack = c.skill.needattack;
            data.mana = c.skill.mana;
        }
        inven->ActiveSkill.clear();
        if (c.equipped) inven->ActiveSkill.push_back(rec);
        auto* row = MakeRow<SkillInfoSlot>(c.id);
        row->m_kText1 = Text(*row->gameObject(), "Text1");
        row->m_kText2 = Text(*row->gameObject(), "Text2");
        row->m_kText3 = Text(*row->gameObject(), "Text3");
        row->m_kText4 = Text(*row->gameObject(), "Text4");
        row->m_kEquip = Text(*row->gameObject(), "Equip");
        EXPECT_TRUE(row->UpdateData());
        EXPECT_EQ(row->m_kText3->text(), "MP 소모");
        const std::vector<std::string> got = {row->m_kText1->text(), row->m_kText2->text(), row->m_kText4->text(),
                                              row->m_kEquip->text()};
        EXPECT_EQ(got, c.texts);
        data = kept;
    }
}

TEST_F(SkillRowTest, TheSkillRowMarksTheLoadoutsSkills) {
    auto rec = Learn(kFire);
    auto* row = MakeRow<SkillSlot>(kFire);
    auto* flag = engine::CreateUIObject("Equip", row->gameObject());
    row->m_gEquipFlag = engine::Handle<engine::GameObject>(flag);
    // The flag is checked both ways, in the loadout and out of it, so a flag that just kept its
    // first state would fail one of them.
    inven->ActiveSkill = {rec};
    row->UpdateData();
    EXPECT_TRUE(flag->activeSelf());
    inven->ActiveSkill.clear();
    row->UpdateData();
    EXPECT_FALSE(flag->activeSelf());
}

TEST_F(SkillSlotTest, TheInfoWindowShowsAKnownSkillOnly) {
    // as a skill row's info button opens it
    ValueUI::g_SelectSlotItem = nullptr;
    // An id without a skill: the window must stay closed, and the selection cleared above must
    // stay null instead of pointing at something unknown.
    windows::Open("SkillinfoDlg", 99999);
    ASSERT_NE(SkillinfoDlg::Instance(), nullptr);
    EXPECT_FALSE(SkillinfoDlg::Instance()->IsShow());
    EXPECT_EQ(ValueUI::g_SelectSlotItem, nullptr);
    windows::Open("SkillinfoDlg", kFire);
    EXPECT_TRUE(SkillinfoDlg::Instance()->IsShow());
    // The selection is the inventory's own record, not a copy, so it has to compare equal by
    // pointer.
    EXPECT_EQ(ValueUI::g_SelectSlotItem, inven->GetItem(kFire));
}

}  // namespace
