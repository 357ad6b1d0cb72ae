// Promotion option powers over the sample sheets: reroll prices for the
// hero's pages and the companions' lines, fixed lines kept, the top-grade
// confirmation, the pages of the option window, the grade draw's thresholds
// on the seeded generator and the option kind information.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "screens/option/Gradeinfodlg.h"
#include "screens/option/MessageADPowerDlg.h"
#include "screens/option/OptionPowerDlg.h"
#include "screens/option/OptionPowerUI.h"
#include "tests/support/GameFixture.h"

using engine::Runtime;
using ZQEnum::INVENTYPE;
using ZQStruct::SLOTITEM;

namespace {

// Hero page 1: items 169-175; page 2: 176-182; companion 107's lines (group 4): 190-196.
constexpr int kPage1 = 169, kPage2 = 176, kPal = 190;

// The lookup is not checked, so the id must have a record. The reference is to the live record, so
// changes through it are what the window sees.
SLOTITEM& Rec(int id) { return *ZQInvenManager::Instance()->GetItem(id); }
double Dice() { return ZQCoinManager::Instance()->GetCoin(ZQEnum::COIN::DICE); }
// SetItem takes the count first, then the level and the state; dice need only the count.
void SetDice(double n) { Rec(ZQEnum::CoinItem(ZQEnum::COIN::DICE)).SetItem(n, 0, 0); }

// Lines first..first+n-1 in the given states; kind 1 (attack) of the given value.
void Lines(int first, const std::vector<int>& used, int value = 1) {
    // State 1 is an open line, 2 a fixed one and 0 one not yet open. Lines(169, {1, 2}) makes 169
    // open and 170 fixed, and leaves 171 as it was.
    for (std::size_t i = 0; i < used.size(); ++i) Rec(first + static_cast<int>(i)).SetItem(value, 1, used[i]);
}

// The smallest value of the top-grade entry for kind 1, so it is only meaningful on lines of that
// kind. The hero and the companions have separate tables, and at() throws if the sheet lacks the
// entry.
int TopValue(bool user) {
    const auto* t = ZQArrayManager::Instance();
    return (user ? t->m_kAddPower : t->m_kAddPower2).at(1).at(5).Min;
}

class OptionTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootNewPlayer();
        dlg = OptionPowerDlg::Instance();
        ASSERT_NE(dlg, nullptr);
        lines = dlg->m_kSelectUI.Get();
        ASSERT_NE(lines, nullptr);
        // Seeded after the boot, so that draws made while booting do not shift the ones in the
        // tests and each run rerolls the same values.
        engine::Device::Seed(11);
    }
    OptionPowerDlg* dlg = nullptr;
    OptionPowerUI* lines = nullptr;
};

}  // namespace

// The hero pays 5 dice for each open line, so 3 open lines cost 15 whatever is fixed. For a
// companion the fixed lines set the price: with 3 open it is 5 when none is fixed and 10 when one
// is. With nothing open the hero's price is 0 and the button is hidden.
TEST_F(OptionTest, PricesCountTheOpenLinesOnTheHerosPageAndTheFixedOnesForACompanion) {
    struct Case {
        const char* name;
        INVENTYPE kind;
        int first;
        std::vector<int> used;
        int open, price;
    } cases[] = {
        {"hero, 3 open and 1 fixed", INVENTYPE::USERGRADEPOWER, kPage1, {1, 1, 1, 2, 0, 0, 0}, 3, 15},
        {"hero, nothing open", INVENTYPE::USERGRADEPOWER, kPage1, {2, 2, 0, 0, 0, 0, 0}, 0, 0},
        {"companion, 3 open and 1 fixed", INVENTYPE::FRIENDGRADEPOWER1, kPal, {1, 1, 1, 2, 0, 0, 0}, 3, 10},
        {"companion, none fixed", INVENTYPE::FRIENDGRADEPOWER1, kPal, {1, 1, 1, 0, 0, 0, 0}, 3, 5},
    };
    // The hero's lines depend on the selected page; page 1 is the one that starts at kPage1.
    ZQHeroManager::Instance()->m_SelectGradePower = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are set before SetType, since the list, price and labels are read right
        // after it with no further update.
        Lines(c.first, c.used);
        lines->SetType(c.kind);
        ASSERT_EQ(lines->m_kList.size(), 7u);
        EXPECT_EQ(lines->m_kList.front()->NItem(), c.first);
        EXPECT_EQ(lines->CheckCount(), c.open);
        EXPECT_EQ(lines->GetPrice(), c.price);
        EXPECT_EQ(lines->m_Text1->text(), "x" + std::to_string(c.open));
        EXPECT_EQ(lines->m_Text2->text(), "x" + std::to_string(c.price));
        EXPECT_EQ(lines->m_btn->activeSelf(), c.open > 0);
    }
}

TEST_F(OptionTest, ARerollPaysItsDiceAndRedrawsOnlyTheOpenLines) {
    for (INVENTYPE kind : {INVENTYPE::USERGRADEPOWER, INVENTYPE::FRIENDGRADEPOWER1}) {
        const bool user = kind == INVENTYPE::USERGRADEPOWER;
        SCOPED_TRACE(user ? "hero" : "companion");
        const int first = user ? kPage1 : kPal;
        Lines(first, {1, 1, 1, 2, 0, 0, 0});
        // Kind and value differ from what Lines gives the others, so an accidental redraw of the
        // fixed line would be noticed.
        Rec(first + 3).SetItem(42, 3, 2);  // fixed: kind 3, value 42
        dlg->Show(0);
        lines->SetType(kind);
        // Refilled in each round, so the remainder shows one price: 100 - 15 = 85 for the hero,
        // 100 - 10 = 90 for the companion.
        SetDice(100);
        lines->OnClick();
        EXPECT_EQ(Dice(), user ? 85 : 90);
        for (int i = 0; i < 3; ++i) {
            const SLOTITEM& r = Rec(first + i);
            EXPECT_GE(r.NLevel(), 1);
            EXPECT_LE(r.NLevel(), 10);
            // On these records the level holds the kind and the count the value. A grade above 0
            // means the value occurs in the table of that very kind, which ties the two draws
            // together.
            EXPECT_GT(ZQArrayManager::Instance()->GetAddPowerGrade(user, ZQGlobal::GetOptionPower(r.NLevel()),
                                                                   static_cast<int>(r.NCount())),
                      0)
                << "a value of the drawn kind's table";
            EXPECT_TRUE(r.m_bUpdated()) << "saved with the next save";
        }
        EXPECT_EQ(Rec(first + 3).NLevel(), 3);
        EXPECT_EQ(Rec(first + 3).NCount(), 42);
        // A line in state 0 has to keep the kind 1 and value 1 that Lines gave it.
        EXPECT_EQ(Rec(first + 4).NLevel(), 1) << "lines not yet open stay";
        EXPECT_EQ(Rec(first + 4).NCount(), 1);
    }

    // too few dice: the shortage notice, nothing drawn
    Lines(kPage1, {1, 0, 0, 0, 0, 0, 0}, 7);
    lines->SetType(INVENTYPE::USERGRADEPOWER);
    // One open line costs 5, so 4 dice are just one short. The 7 put on the line shows whether a
    // draw took place.
    SetDice(4);
    lines->OnClick();
    EXPECT_EQ(Dice(), 4);
    EXPECT_EQ(Rec(kPage1).NCount(), 7);

    // nothing open: nothing paid, also on a companion's lines
    Lines(kPal, {2, 2, 0, 0, 0, 0, 0});
    lines->SetType(INVENTYPE::FRIENDGRADEPOWER1);
    // A companion's price rises with the fixed lines, and two are fixed here, so it takes a
    // separate rule to charge nothing when no line is open.
    SetDice(100);
    lines->OnClick();
    EXPECT_EQ(Dice(), 100);
}

TEST_F(OptionTest, AnOpenTopGradeLineAsksFirstAndOnlyOKRerolls) {
    auto* ask = MessageADPowerDlg::Instance();
    ASSERT_NE(ask, nullptr);
    dlg->Show(0);
    SetDice(100);

    // a fixed top-grade line does not ask
    Lines(kPage1, {1, 2, 0, 0, 0, 0, 0});
    // Only the fixed line holds a top value; the open one has 1, so there is nothing to lose and
    // the reroll goes ahead at once for 5 dice.
    Rec(kPage1 + 1).SetItem(TopValue(true), 1, 2);
    lines->SetType(INVENTYPE::USERGRADEPOWER);
    lines->OnClick();
    EXPECT_FALSE(ask->IsShow());
    EXPECT_EQ(Dice(), 95);

    // The reroll above has redrawn this line, so it is set to the top value again, this time in
    // the open state.
    Rec(kPage1).SetItem(TopValue(true), 1, 1);
    // The record was changed directly, so the window has to read it again before the click.
    lines->UpdateData();
    ASSERT_TRUE(engine::TestInput::Click("OptionPowerDlg/View/SelectUI/RerollBtn"));
    EXPECT_TRUE(ask->IsShow());
    EXPECT_EQ(Dice(), 95) << "nothing paid before the answer";
    ask->OnExit();  // closed without OK
    EXPECT_EQ(Dice(), 95);
    EXPECT_EQ(Rec(kPage1).NCount(), TopValue(true));

    lines->OnClick();
    ASSERT_TRUE(ask->IsShow());
    ASSERT_TRUE(engine::TestInput::Click("MessageADPowerDlg/View/OKBtn"));
    EXPECT_FALSE(ask->IsShow());
    // Down from 95 by a single price: OK pays once, and the question that was closed earlier cost
    // nothing.
    EXPECT_EQ(Dice(), 90);
    EXPECT_EQ(Rec(kPage1 + 1).NCount(), TopValue(true)) << "the fixed line kept its value";

    // a companion's top grade is its exact value
    Lines(kPal, {1, 0, 0, 0, 0, 0, 0}, TopValue(false));
    lines->SetType(INVENTYPE::FRIENDGRADEPOWER1);
    lines->OnClick();
    EXPECT_TRUE(ask->IsShow());
}

TEST_F(OptionTest, TheWindowsPagesListTheirOwnGroupAndMarkTheirTab) {
    for (int page = 0; page < OptionPowerDlg::kPages; ++page) {
        SCOPED_TRACE(page);
        // Show opens the window on the first page; the others are reached through their tabs, so
        // the buttons are tested as well.
        if (page == 0) dlg->Show(page);
        else ASSERT_TRUE(engine::TestInput::Click("OptionPowerDlg/View/Pages/PageBtn" + std::to_string(page)));
        // Pages count from 0 but m_SelectGradePower and the item groups from 1, hence the + 1 here
        // and below.
        EXPECT_EQ(ZQHeroManager::Instance()->m_SelectGradePower, page + 1);
        ASSERT_EQ(lines->m_kList.size(), 7u);
        for (const auto& r : lines->m_kList) EXPECT_EQ(r->ItemData()->Group, page + 1);
        // Each page has seven consecutive items, so the pages start at 169, 176 and 183.
        EXPECT_EQ(lines->m_kList.front()->NItem(), page == 1 ? kPage2 : kPage1 + 7 * page);
        const auto tabs = dlg->Tabs();
        ASSERT_EQ(tabs.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs[static_cast<std::size_t>(i)]->m_bFirstSelect, i == page);
    }
    EXPECT_TRUE(dlg->IsShow());
    // The last valid page is 2, which left the selection at 3; accepting this call would make it
    // 4.
    dlg->Show(3);
    EXPECT_EQ(ZQHeroManager::Instance()->m_SelectGradePower, 3) << "no fourth page";
}

TEST_F(OptionTest, TheGradeDrawSwitchesAtItsThresholds) {
    // Both ends of every grade's range: 0-22 gives grade 1, 23-42 grade 2, 43-72 grade 3, 73-92
    // grade 4, 93-97 grade 5 and 98-99 grade 6. A threshold moved by one changes at least one of
    // these pairs.
    const std::map<int, int> want = {{0, 1},  {22, 1}, {23, 2}, {42, 2}, {43, 3}, {72, 3},
                                     {73, 4}, {92, 4}, {93, 5}, {97, 5}, {98, 6}, {99, 6}};
    std::map<int, int> seen;
    engine::Device::Seed(5);
    // Ends as soon as all twelve edge numbers have been drawn. The limit keeps the loop finite,
    // and an edge that never came up makes the final comparison fail.
    for (int i = 0; i < 5000 && seen.size() < want.size(); ++i) {
        // the same draw twice: once raw, once through the grade rule
        const std::mt19937 state = engine::Device::Rng();
        const int r = engine::Device::RandomRange(0, 100);
        // Putting the generator back makes GetGradeRandom draw the very number just seen in r. Its
        // own draw then moves the generator on, so the next round gets a new number.
        engine::Device::Rng() = state;
        const int grade = ZQGlobal::GetGradeRandom();
        if (want.count(r)) seen[r] = grade;
    }
    EXPECT_EQ(seen, want);
}

TEST_F(OptionTest, TheKindInformationListsTheTenKindsEachOnItsLine) {
    auto* info = Gradeinfodlg::Instance();
    ASSERT_NE(info, nullptr);
    // The table has to be built before Open, which fills in the text from it.
    ZQLocalization::Instance()->MakeTable();
    info->Open();
    const std::string text = info->m_kText->text();
    // Fatal on purpose, because back() on an empty string is undefined.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // Together with the line break at the very end, ten breaks mean that the last kind closes its
    // line like the others.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
    EXPECT_EQ(text.find("optpower"), std::string::npos) << "every key translated";
}
