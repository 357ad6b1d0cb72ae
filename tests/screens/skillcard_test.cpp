// Skill cards: filling and fusing the crafting slots, registering cards by
// hand, the learnable list, the acquisition table, and the game page's way
// from a card to a skill placed and cast.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "data/SKILLDATA.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/ui/TestInput.h"
#include "screens/skill/ActiveSlot.h"
#include "screens/skill/CardAddSlot.h"
#include "screens/skill/SkillCardDlg.h"
#include "screens/skill/SkillCardLearnDlg.h"
#include "screens/skill/SkillCardRegDlg.h"
#include "screens/skill/SkillCardResult.h"
#include "screens/skill/SkillInfoSlot.h"
#include "screens/skill/SkillinfoDlg.h"
#include "tests/support/ScreenFixture.h"
#include "ui/NotiManager.h"

using ZQStruct::SLOTITEM;

namespace {

// tier 1 ("일반") cards in item order, and tier 2's first
constexpr int kT1a = 63, kT1b = 64, kT1c = 65, kT1d = 66;

class SkillCardTest : public zqtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootToPage();
        inven = ZQInvenManager::Instance();
        ASSERT_TRUE(inven && page);
        // a player without a card or a learned skill
        for (const auto& r : inven->Skill) r->SetItem(0, 0, 0);
    }

    std::shared_ptr<SLOTITEM> Rec(int id) { return inven->m_nInvenDB.at(static_cast<std::size_t>(id - 1)); }
    void Hold(const std::map<int, int>& cards) {
        for (const auto& [id, n] : cards) Rec(id)->SetItem(n, 0, 0);
    }

    SkillCardDlg* OpenFusion() {
        auto* dlg = dynamic_cast<SkillCardDlg*>(OpenWindow("SkillCardDlg"));
        if (dlg) Frames(2);
        return dlg;
    }

    // id -> cards placed
    static std::map<int, int> Placed(const SkillCardDlg& dlg) {
        std::map<int, int> out;
        for (const auto& e : dlg.m_kList) out[e->NItem()] = e->SKCount;
        return out;
    }
    std::map<int, double> Counts(int tier) {
        std::map<int, double> out;
        for (const auto& r : inven->GetSkillItem(tier)) out[r->NItem()] = r->NCount();
        return out;
    }

    static bool ClickIn(SlotItemUI* row, const char* button) {
        engine::Transform* t = row ? row->gameObject()->transform().Find(button) : nullptr;
        return t && engine::TestInput::Click(t->gameObject());
    }

    static std::string Toast() {
        const NotiManager* n = NotiManager::Instance();
        return n ? n->m_szMessage : std::string();
    }
    static void ClearToast() {
        if (auto* n = NotiManager::Instance()) n->Clear();
    }

    ZQInvenManager* inven = nullptr;
};

TEST_F(SkillCardTest, AutoFillTakesOneCardPerSkillInTurn) {
    const struct {
        const char* name;
        std::map<int, int> held;
        std::map<int, int> placed;
        const char* notice;
    } cases[] = {
        {"4, 2 and 1 cards: 5 placed as 2 + 2 + 1", {{kT1a, 4}, {kT1b, 2}, {kT1c, 1}}, {{kT1a, 2}, {kT1b, 2}, {kT1c, 1}}, ""},
        {"12 cards: the largest multiple of 5", {{kT1a, 9}, {kT1d, 3}}, {{kT1a, 7}, {kT1d, 3}}, ""},
        {"fewer than 5", {{kT1a, 3}, {kT1b, 1}}, {}, "재료가 부족합니다!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& r : inven->Skill) r->SetItem(0, 0, 0);
        Hold(c.held);
        SkillCardDlg* dlg = OpenFusion();
        ASSERT_NE(dlg, nullptr);
        ASSERT_EQ(dlg->m_Group, 1);
        ClearToast();
        ASSERT_TRUE(Press("SkillCardDlg/View/AutoBtn"));
        EXPECT_EQ(Placed(*dlg), c.placed);
        EXPECT_EQ(Toast(), c.notice);
        for (const auto& [id, n] : c.held) {
            const auto placed = c.placed.count(id) ? c.placed.at(id) : 0;
            EXPECT_EQ(Rec(id)->SKCount, n - placed) << "free count of " << id;
            EXPECT_EQ(Rec(id)->NCount(), n) << "placing spends nothing";
        }
        // the crafting slots list what was placed
        EXPECT_EQ(dlg->m_kSkillCardList->m_kList.size(), c.placed.size());
        if (!c.placed.empty()) {
            ClearToast();
            ASSERT_TRUE(Press("SkillCardDlg/View/AutoBtn"));
            EXPECT_EQ(Toast(), "제작 슬롯이 비어있어야 합니다!");
            EXPECT_EQ(Placed(*dlg), c.placed);
        }
        dlg->Close();
    }
}

TEST_F(SkillCardTest, EveryFiveCardsFuseIntoOneCardOfTheNextTier) {
    const int tier2 = static_cast<int>(inven->GetSkillItem(2).size());
    ASSERT_GE(tier2, 4);
    const struct {
        const char* name;
        std::map<int, int> held;
        int gained;  // cards of tier 2
        const char* notice;
    } cases[] = {
        {"7 placed ask for 3 more", {{kT1a, 4}, {kT1b, 3}}, 0, "재료3 추가시 합성가능"},
        {"10 placed give 2 distinct cards", {{kT1a, 6}, {kT1b, 4}}, 2, ""},
        // more results than the tier has skills: every skill first, then again
        {"more cards than tier 2 has skills", {{kT1a, 30}, {kT1b, 20}, {kT1c, 5}}, 11, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& r : inven->Skill) r->SetItem(0, 0, 0);
        Hold(c.held);
        SkillCardDlg* dlg = OpenFusion();
        ASSERT_NE(dlg, nullptr);
        for (const auto& [id, n] : c.held) dlg->RegCard(Rec(id), n);
        ClearToast();
        ASSERT_TRUE(Press("SkillCardDlg/View/MergeBtn"));
        EXPECT_EQ(Toast(), c.notice);
        const auto after = Counts(2);
        double total = 0;
        for (const auto& [id, n] : after) {
            total += n;
            // a skill comes twice only once every skill has had one
            EXPECT_LE(n, (c.gained + tier2 - 1) / tier2) << id;
            if (c.gained >= tier2) {
                EXPECT_GE(n, 1) << id;
            }
        }
        EXPECT_EQ(total, c.gained);
        if (c.gained == 0) {
            EXPECT_FALSE(dlg->m_kList.empty()) << "a refused fusion keeps its slots";
            for (const auto& [id, n] : c.held) EXPECT_EQ(Rec(id)->NCount(), n);
        } else {
            EXPECT_TRUE(dlg->m_kList.empty());
            for (const auto& [id, n] : c.held) EXPECT_EQ(Rec(id)->NCount(), 0) << "placed cards are spent";
            auto* result = SkillCardResult::Instance();
            ASSERT_NE(result, nullptr);
            EXPECT_TRUE(result->IsShow());
            EXPECT_EQ(result->m_kInven->m_kList.size(), static_cast<std::size_t>(c.gained));
            result->Close();
        }
        dlg->Close();
    }
}

TEST_F(SkillCardTest, ACardSpentSincePlacingIsNeverFusedBelowZero) {
    Hold({{kT1a, 10}});
    SkillCardDlg* dlg = OpenFusion();
    ASSERT_NE(dlg, nullptr);
    dlg->RegCard(Rec(kT1a), 10);
    Rec(kT1a)->SKCount = 0;
    // three cards go elsewhere (a skill learned) while they sit in the slots
    Rec(kT1a)->NCount(7);
    ClearToast();
    ASSERT_TRUE(Press("SkillCardDlg/View/MergeBtn"));
    EXPECT_EQ(Toast(), "재료3 추가시 합성가능");
    EXPECT_EQ(Rec(kT1a)->NCount(), 7);
    EXPECT_EQ(Placed(*dlg), (std::map<int, int>{{kT1a, 7}}));
    EXPECT_EQ(Rec(kT1a)->SKCount, 0);

    // free counts left over from an earlier visit follow the cards held on opening
    dlg->Close();
    Rec(kT1b)->SetItem(2, 0, 0);
    Rec(kT1b)->SKCount = 40;
    dlg = OpenFusion();
    EXPECT_EQ(Rec(kT1b)->SKCount, 2);
}

TEST_F(SkillCardTest, RegisteringByHandAddsToOneEntryAndRemovingFreesAll) {
    Hold({{kT1a, 10}, {71, 3}});
    SkillCardDlg* dlg = OpenFusion();
    ASSERT_NE(dlg, nullptr);
    // the card list holds the tier's cards the player has
    const ScrollListUI* cards = dlg->m_kInvenList->m_gScrollList.Get();
    ASSERT_EQ(cards->GetCount(), 1);
    EXPECT_EQ(cards->GetInt(0, "Item"), kT1a);
    auto* reg = SkillCardRegDlg::Instance();
    ASSERT_NE(reg, nullptr);
    Frames(3);
    auto place = [&](int n) {
        // the card row's button opens the register window on its card
        ASSERT_TRUE(ClickIn(cards->GetSlot(0), "RegBtn"));
        ASSERT_TRUE(reg->IsShow());
        EXPECT_FALSE(SkillinfoDlg::Instance()->IsShow());
        for (int i = 1; i < n; ++i) ASSERT_TRUE(Press("SkillCardRegDlg/View/Plus1Btn"));
        EXPECT_EQ(reg->m_kCount2->text(), std::to_string(n));
        ASSERT_TRUE(Press("SkillCardRegDlg/View/RegBtn"));
        EXPECT_FALSE(reg->IsShow());
    };
    place(4);
    place(6);
    EXPECT_EQ(Placed(*dlg), (std::map<int, int>{{kT1a, 10}}));
    EXPECT_EQ(Rec(kT1a)->SKCount, 0);
    EXPECT_EQ(dlg->SkillTextInfoCount->text(), "2");
    // no free card: the window stays shut
    reg->Show(kT1a);
    EXPECT_FALSE(reg->IsShow());

    // the crafting row's button takes the entry out
    Frames(3);
    ASSERT_TRUE(ClickIn(dlg->m_kSkillCardList->m_gScrollList->GetSlot(0), "DelBtn"));
    EXPECT_TRUE(dlg->m_kList.empty());
    EXPECT_EQ(Rec(kT1a)->SKCount, 10);

    // the steps stop at the free count
    Rec(kT1a)->SKCount = 7;
    reg->Show(kT1a);
    ASSERT_TRUE(Press("SkillCardRegDlg/View/Plus10Btn"));
    EXPECT_EQ(reg->m_count, 7);
    reg->m_count = 1;
    ASSERT_TRUE(Press("SkillCardRegDlg/View/MaxBtn"));
    EXPECT_EQ(reg->m_count, 7);
    EXPECT_EQ(reg->m_kCount->text(), "7");
    ASSERT_TRUE(Press("SkillCardRegDlg/View/RegBtn"));

    // another tier's tab empties the slots and lists that tier's cards
    ASSERT_TRUE(Press("SkillCardDlg/View/TierBtn1"));
    EXPECT_EQ(dlg->m_Group, 2);
    EXPECT_TRUE(dlg->m_kList.empty());
    EXPECT_EQ(Rec(kT1a)->SKCount, 10);
    ASSERT_EQ(cards->GetCount(), 1);
    EXPECT_EQ(cards->GetInt(0, "Item"), 71);
    EXPECT_EQ(dlg->Skillcardtitlle->text(), "레어스킬카드");
}

TEST_F(SkillCardTest, TheLearnListPutsAffordableSkillsFirstAndKeepsTiesInItemOrder) {
    // learn type 1 ("상급"): 79-86 each need three cards of a tier-1 skill
    // (79 and 83 of 63, 80 and 84 of 64, 81 and 85 of 65, 82 and 86 of 66)
    auto& second = const_cast<ZQStruct::SKILLDATA&>(*Rec(80)->ItemData()->SkillData);
    const ZQStruct::SKILLDATA kept = second;
    second.NeedItem2 = kT1d;
    second.NeedItemCount2 = 5;
    Hold({{79, 1}, {80, 1}, {82, 1}, {85, 1}, {kT1a, 3}, {kT1b, 3}, {kT1d, 3}});
    Rec(83)->SetItem(1, 1, 2);  // learned: not listed
    // 79, 82: a card and every material; 80 lacks its second material, 85 its first
    auto* dlg = dynamic_cast<SkillCardLearnDlg*>(OpenWindow("SkillCardLearnDlg"));
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Press("SkillCardLearnDlg/View/TypeBtn1"));
    std::vector<int> order;
    for (const auto& r : dlg->m_kInvenList->m_kList) order.push_back(r->NItem());
    // 87 and 218-224 (no card either) follow in item order
    EXPECT_EQ(order, (std::vector<int>{79, 82, 80, 85, 81, 84, 86, 87, 218, 219, 220, 221, 222, 223, 224}));
    second = kept;

    // learning from a row takes the skill off the list
    const auto* skill = Rec(79)->ItemData()->SkillData.get();
    ZQCoinManager::Instance()->SetCoin(skill->SkillCoin, skill->NeedItemCount2);
    Frames(3);
    ASSERT_TRUE(ClickIn(dlg->m_kInvenList->m_gScrollList->GetSlot(0), "LearnBtn"));
    EXPECT_EQ(Rec(79)->NUsed(), 3);
    EXPECT_EQ(Rec(kT1a)->NCount(), 0);
    // 80 has its second material back: it ties with 82 and comes first
    EXPECT_EQ(dlg->m_kInvenList->m_kList.front()->NItem(), 80);
}

TEST_F(SkillCardTest, ACardOfTheTableIsTakenOnceAndOnlyFromAReachedRow) {
    auto* coins = ZQCoinManager::Instance();
    coins->SetCoin(ZQEnum::COIN::LEVEL, 4);
    ASSERT_TRUE(Press("GamePlay/View/Menu/SkillBtn"));
    ASSERT_TRUE(Press("GamePlay/View/Menu/Group2/CardAddBtn"));
    auto* table = SkillCardAddDlg::Instance();
    ASSERT_TRUE(table && table->IsShow());
    Frames(5);
    std::vector<CardAddSlot*> rows;
    for (auto* s : table->m_gScrollList->GetSlotList())
        if (auto* r = dynamic_cast<CardAddSlot*>(s); r && r->gameObject()->activeSelf()) rows.push_back(r);
    ASSERT_GE(rows.size(), 2u);
    CardAddSlot* second = rows[1];  // "Level" 5: 67-70
    EXPECT_FALSE(rows[0]->m_gEmpty->activeSelf());
    EXPECT_TRUE(second->m_gEmpty->activeSelf()) << "level 4 has not reached it";
    second->OnBtn(1);
    EXPECT_EQ(Rec(68)->NCount(), 0) << "a tap under the cover takes nothing";

    coins->SetCoin(ZQEnum::COIN::LEVEL, 5);
    second->UpdateData();
    EXPECT_FALSE(second->m_gEmpty->activeSelf());
    ClearToast();
    second->OnBtn(1);
    EXPECT_EQ(Rec(68)->NCount(), 1);
    EXPECT_EQ(Rec(68)->RawUsed(), 10);
    EXPECT_EQ(Rec(68)->NUsed(), 0);
    EXPECT_EQ(Toast(), "스킬카드를 획득하였습니다!");
    EXPECT_FALSE(second->RImage[1]->gameObject()->activeSelf());
    EXPECT_TRUE(second->RImage[0]->gameObject()->activeSelf());
    second->OnBtn(1);
    EXPECT_EQ(Rec(68)->NCount(), 1) << "taken once";
}

TEST_F(SkillCardTest, FromACardToASkillPlacedAndCast) {
    ZQCoinManager::Instance()->SetCoin(ZQEnum::COIN::LEVEL, 1);
    ZQHeroManager::Instance()->ActiveSkillCount = 3;
    inven->InitActiveSkill();
    auto* bar = page->m_kActiveSkillUI.at(0).Get();
    bar->Open();
    ASSERT_TRUE(bar->IsShow());
    ASSERT_TRUE(Press("GamePlay/View/Menu/SkillBtn"));
    EXPECT_TRUE(bar->IsShow()) << "the skill menu closes its own lists, not the loadout bar";
    ASSERT_TRUE(Press("GamePlay/View/Menu/Group2/CardAddBtn"));
    Frames(5);
    ASSERT_TRUE(engine::TestInput::Click("TakeBtn"));
    EXPECT_EQ(Rec(kT1a)->NCount(), 1);
    ASSERT_TRUE(Press("SkillCardAddDlg/View/CloseBtn"));

    ASSERT_TRUE(Press("GamePlay/View/Menu/Group2/SkillLearnBtn"));
    ASSERT_TRUE(SkillCardLearnDlg::Instance()->IsShow());
    Frames(3);
    ASSERT_TRUE(engine::TestInput::Click("LearnBtn"));
    EXPECT_EQ(Rec(kT1a)->NUsed(), 3) << "a first skill needs no material";
    ASSERT_TRUE(Press("SkillCardLearnDlg/View/CloseBtn"));

    // the skill list's first row is the skill learned: its button waits for a slot
    auto* list = page->gameObject()->transform().Find("View/Menu/Group2/SkillList")->gameObject()->GetComponent<InvenListUI>();
    ASSERT_NE(list, nullptr);
    list->UpdateData();
    Frames(5);
    auto* row = dynamic_cast<SkillInfoSlot*>(list->m_gScrollList->GetSlot(0));
    ASSERT_NE(row, nullptr) << "the skill list's rows are skill info rows";
    EXPECT_EQ(row->m_kEquip->text(), "슬롯장착");
    // the next row's skill is not learned: it waits for no slot
    ASSERT_TRUE(ClickIn(list->m_gScrollList->GetSlot(1), "SkillEquipBtn"));
    EXPECT_FALSE(page->IsSkillEquipPlay());
    ASSERT_TRUE(ClickIn(row, "SkillEquipBtn"));
    ASSERT_TRUE(page->IsSkillEquipPlay());
    auto* slot = dynamic_cast<ActiveSlot*>(bar->m_gScrollList->GetSlot(0));
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(ClickIn(slot, "SlotBtn"));
    EXPECT_EQ(inven->ActiveSkill.at(0), Rec(kT1a));
    held->replies.back()(engine::MakeObject());
    EXPECT_FALSE(page->IsSkillEquipPlay());
    list->UpdateData();
    Frames(5);
    EXPECT_EQ(row->m_kEquip->text(), "장착중");

    // placing started its cooldown: once it is over, a tap on the slot casts it
    ClearToast();
    ASSERT_TRUE(ClickIn(slot, "SlotBtn"));
    EXPECT_EQ(hero->m_nNextSkill, nullptr);
    EXPECT_EQ(Toast(), "쿨타임 중입니다.");
    Seconds(7);
    hero->m_NowMana = 50;
    slot = dynamic_cast<ActiveSlot*>(bar->m_gScrollList->GetSlot(0));
    ASSERT_TRUE(ClickIn(slot, "SlotBtn"));
    EXPECT_EQ(hero->m_nNextSkill, Rec(kT1a)) << Toast();
}

TEST_F(SkillCardTest, ThePageMenuOpensFusionAndLearning) {
    ASSERT_TRUE(Press("GamePlay/View/Menu/SkillBtn"));
    ASSERT_TRUE(Press("GamePlay/View/Menu/Group2/MergeBtn"));
    ASSERT_TRUE(SkillCardDlg::Instance()->IsShow());
    ASSERT_TRUE(Press("SkillCardDlg/View/RateBtn"));
    EXPECT_TRUE(SkillRateDlg::Instance()->IsShow());
}

}  // namespace
