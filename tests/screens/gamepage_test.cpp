// The game page's own controls: the level-up button, the auto-skill toggle,
// the skill-equip mode, the boss button and leaving a special run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQSkillManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "data/ZQResourceManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/ui/TestInput.h"
#include "net/ADMobmgr.h"
#include "net/Game_App.h"
#include "net/ZQSocket.h"
#include "ui/ValueUI.h"
#include "net/ZQSocketManager.h"
#include "tests/support/ScreenFixture.h"
#include "ui/MapImageUI.h"
#include "ui/MessageBoxDlg.h"

using ZQEnum::COIN;
using ZQEnum::STAGETYPE;

namespace {

// Works the game page's controls and run starts on a booted page and checks what they change in
// the coins, the skill lists, the camera and the writes sent to the server. The held socket counts
// writes by column name and keeps the replies, so a test decides when the server answers. Buttons
// are pressed by path where the control itself matters, and page methods are called directly
// elsewhere. Tests that loop over cases keep one page for all of them, so each pass first puts
// back the state it depends on.
class GamePageTest : public zqtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootToPage();
        profile = ZQHeroManager::Instance();
        ASSERT_TRUE(profile);
        socket = held;
    }

    // Hides the fixture's Press of the same name, so paths here start below GamePlay/View. Buttons
    // of other windows, such as the message box, need TestInput::Click with their full path.
    static bool Press(const std::string& path) { return ScreenFixture::Press("GamePlay/View/" + path); }

    ZQHeroManager* profile = nullptr;
    zqtest::HeldSocket* socket = nullptr;
};

}  // namespace

TEST_F(GamePageTest, LevelUpPaysItsCostAndAddsOneSlotAtItsLevel) {
    struct Case {
        const char* name;
        int level;
        double exp;  // on top of the next level's cost
        int slots;   // ActiveSkillCount before
        bool raised;
        bool slot;
    };
    const int lastLevel = 200;  // the experience sheet's last row
    // Experience is given relative to the cost: 0 just covers it and -1 is one short. Level 9 is
    // the step to 10 that brings a slot. With ten slots the level still rises, but no slot is
    // added.
    const Case cases[] = {
        {"covered", 1, 0, 1, true, false},
        {"one short", 1, -1, 1, false, false},
        {"reaches the slot level", 9, 5, 1, true, true},
        {"ten slots already", 9, 5, 10, true, false},
        {"past the sheet's end", lastLevel, 1e12, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the lists and sets them up again, so that a slot added by an earlier case is not
        // counted in this one's loadout sizes.
        inven->AddJObject(engine::MakeArray());
        inven->InitActiveSkill();
        socket->sent.clear();
        profile->ActiveSkillCount = c.slots;
        coins->SetCoin(COIN::LEVEL, c.level);
        // The cost belongs to the level being reached, so going from 9 to 10 is priced by row 10.
        const double cost = table->GetExp(c.level + 1);
        // Past the last row the cost is not finite. Adding it would make the balance infinite or
        // not a number, so 0 stands in and the hero simply holds 1e12, which must still not buy a
        // level.
        coins->SetCoin(COIN::EXP, (std::isfinite(cost) ? cost : 0) + c.exp);
        const double exp = coins->GetCoin(COIN::EXP);
        int heard = 0;
        // The listener of the previous case captured a `heard` that no longer exists. It has to go
        // before the button is pressed again.
        page->UpdateLevelUPDateFunc.clear();
        ZQListener listener;
        listener.call = [&] { ++heard; };
        page->AddLevelUPEvent(listener);
        ASSERT_TRUE(Press("LevelUpBtn"));
        EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::LEVEL), c.raised ? c.level + 1 : c.level);
        // Compared as a plain balance, not a difference: 3 points after a raise and 0 after a
        // refusal, in each case anew.
        EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::STATSPOINT), c.raised ? 3 : 0);
        EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::EXP), c.raised ? exp - cost : exp);
        EXPECT_EQ(heard, c.raised ? 1 : 0);
        EXPECT_EQ(profile->ActiveSkillCount, c.slots + (c.slot ? 1 : 0));
        EXPECT_EQ(socket->Writes("ActiveskillCount"), c.slot ? 1 : 0);
        // A new slot appears in all five loadouts at once, not only in the selected one.
        for (int l = 0; l < 5; ++l) EXPECT_EQ(inven->Loadout(l)->size(), c.slot ? 1u : 0u);
        EXPECT_EQ(engine::TestInput::DumpShown().find("스킬 장착 슬롯이 추가되었습니다") != std::string::npos, c.slot);
        // The notice is looked for in all the shown text, so one left standing would make the next
        // case without a slot fail. 120 frames are four seconds.
        Frames(120);  // the notice goes
    }
}

TEST_F(GamePageTest, TheNewSlotIsOneBlankRecordSharedByTheLists) {
    inven->InitActiveSkill();
    // Starting at 8 lets two calls cover both sides of the limit: the ninth slot gets an entry,
    // the tenth only raises the count.
    profile->ActiveSkillCount = 8;
    inven->AddActiveSkill();
    ASSERT_EQ(inven->ActiveSkill.size(), 1u);
    // Compares pointers, not contents: the five loadouts and the active list hold the same record,
    // so a change made through one is seen in the others.
    for (int l = 0; l < 5; ++l) EXPECT_EQ(inven->Loadout(l)->at(0), inven->ActiveSkill[0]);
    EXPECT_NE(inven->ActiveSkill[0], ZQStruct::SLOTITEM::EmptyShared());
    EXPECT_EQ(profile->ActiveSkillCount, 9);
    inven->AddActiveSkill();  // the tenth counts and is written, with no entry
    EXPECT_EQ(inven->ActiveSkill.size(), 1u);
    EXPECT_EQ(profile->ActiveSkillCount, 10);
    EXPECT_EQ(socket->Writes("ActiveskillCount"), 2);
}

TEST_F(GamePageTest, AutoSkillToggleNeedsThePassOrARunningTimer) {
    auto* skills = ZQSkillManager::Instance();
    ASSERT_NE(skills, nullptr);
    const struct {
        const char* name;
        double pass;
        const char* timer;
        bool toggles;
    } cases[] = {
        {"neither", 0, "0", false},
        {"the pass", 1, "0", true},
        {"a running timer", 0, "120", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Auto-skill is kept in two places, the profile and the skill manager. Both are cleared so
        // that the press starts from off.
        profile->m_bAutoPlay = false;
        skills->m_bAuto = false;
        inven->GetItem(376)->NCount(c.pass);
        ZQPlayerPrefs::SetString("AutoSkillTimer", c.timer);
        ASSERT_TRUE(Press("AutoSkillBtn"));
        EXPECT_EQ(skills->m_bAuto, c.toggles);
        EXPECT_EQ(profile->m_bAutoPlay, c.toggles);
        ASSERT_TRUE(Press("AutoSkillBtn"));
        EXPECT_FALSE(skills->m_bAuto);
    }
}

TEST_F(GamePageTest, AutoSkillPassOwnershipIsTheSameForTheToggleTheTimerAndTheView) {
    auto* skills = ZQSkillManager::Instance();
    auto* app = Game_App::Instance();
    ASSERT_TRUE(skills && app);
    auto* view = engine::GameObject::Create("PassTime")->AddComponent<ValueUI>();
    // A global that would carry over into later tests, which is why the last line of this test
    // sets it back.
    ZQGlobal::g_bGameStart = true;
    Frames(60);  // the timer's first tick comes 2 s after the scene starts
    const struct {
        const char* name;
        double count, used;
        bool owned;
    } cases[] = {
        {"not bought", 0, 0, false},
        {"delivered: a count, no use state", 1, 0, true},
        {"in use", 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pass = inven->GetItem(376);
        // Either value alone makes the pass owned, so both are set in each case; otherwise the
        // count of the second case would hide what the third one tests.
        pass->NCount(c.count);
        pass->NUsed(c.used);
        // the toggle: with no ad time left only the pass switches auto-skill on
        ZQPlayerPrefs::SetInt("AutoSkillTimer", 0);
        profile->m_bAutoPlay = false;
        skills->m_bAuto = false;
        page->OnAutoPlay();
        EXPECT_EQ(profile->m_bAutoPlay, c.owned);
        // the one-second timer counts the ad time only without the pass
        ZQPlayerPrefs::SetInt("AutoSkillTimer", 1);
        // 31 frames are just over a second, so the timer ticks once: 1 falls to 0 without the pass
        // and stays at 1 with it.
        Frames(31);
        EXPECT_EQ(ZQPlayerPrefs::GetInt("AutoSkillTimer"), c.owned ? 1 : 0);
        EXPECT_EQ(profile->m_bAutoPlay, c.owned) << "the end of the ad time stops auto-skill";
        // the value view shows the ad time only without the pass
        ZQPlayerPrefs::SetInt("AutoSkillTimer", 59);
        EXPECT_EQ(view->GetValueString("오토스킬시간"), c.owned ? "" : "59s");
    }
    ZQGlobal::g_bGameStart = false;
}

TEST_F(GamePageTest, SkillEquipModeWaitsForASlotAndThenTheServer) {
    inven->InitActiveSkill();
    auto skill = inven->Skill.at(0);
    auto cancel = page->m_gBkCancel.at(0);
    std::vector<engine::Image*> lights;
    for (auto& h : page->m_kBkSkillActive) lights.push_back(h.Get());
    ASSERT_EQ(lights.size(), 3u);

    page->OnSkillEquipBegin(skill);
    EXPECT_TRUE(page->IsSkillEquipPlay());
    EXPECT_TRUE(cancel->activeSelf());
    Frames(9);  // 0.3 s: half way to the highlight colour
    EXPECT_GT(lights[0]->color().r, 0.3f);

    page->OnSkillEquipEnd(0);
    EXPECT_FALSE(cancel->activeSelf());
    // The skill is in the loadout before the server has answered; only leaving the equip mode
    // waits for the reply.
    EXPECT_EQ(inven->Loadout(profile->SelectSkill)->at(0), skill);
    ASSERT_EQ(socket->Writes("Activeskill" + std::to_string(profile->SelectSkill + 1)), 1);
    EXPECT_TRUE(page->IsSkillEquipPlay());  // until the server answers
    // Lets the pulse run on for a second while the reply is held back. Whatever colour it has
    // reached by then, the answer must bring the lights back to their resting shade.
    Frames(30);
    socket->replies.back()(engine::MakeObject());
    EXPECT_FALSE(page->IsSkillEquipPlay());
    for (auto* l : lights) EXPECT_EQ(l->color(), engine::Color(0, 0, 0, 0.568f));
    // Checking again after more frames catches a pulse that was only repainted once and is still
    // running.
    Frames(10);
    for (auto* l : lights) EXPECT_EQ(l->color(), engine::Color(0, 0, 0, 0.568f));  // the pulse ended

    page->OnSkillEquipBegin(skill);
    Frames(5);
    // Cancelling ends the mode at once, with no reply to wait for, because nothing was sent.
    ASSERT_TRUE(Press("SkillActive/CancelBtn"));
    EXPECT_FALSE(page->IsSkillEquipPlay());
    EXPECT_FALSE(cancel->activeSelf());
    page->OnSkillEquipEnd(1);  // nothing waits: nothing placed, nothing sent
    // The single entry is the skill placed in slot 0 earlier, and the single write is the one that
    // belonged to it.
    EXPECT_EQ(inven->Loadout(profile->SelectSkill)->size(), 1u);
    EXPECT_EQ(socket->Writes("Activeskill" + std::to_string(profile->SelectSkill + 1)), 1);
}

TEST_F(GamePageTest, TheBossButtonLocksTheMenuForTheRun) {
    page->StagePlay(1, STAGETYPE::STAGE, nullptr);
    page->NowStage[0] = 1;
    ASSERT_TRUE(Press("BossBtn"));
    EXPECT_EQ(page->StageType, static_cast<int>(STAGETYPE::BOSS));
    for (auto& b : page->m_gBtns) EXPECT_TRUE(b->m_bDisable);
    EXPECT_TRUE(page->m_gGroups.at(0)->activeSelf());
    // A minute leaves room for the boss run to end either way; the menu must be unlocked after a
    // loss as well as a win.
    Seconds(60);  // won or lost, the hunt is back
    EXPECT_EQ(page->StageType, static_cast<int>(STAGETYPE::STAGE));
    for (auto& b : page->m_gBtns) EXPECT_FALSE(b->m_bDisable);
}

TEST_F(GamePageTest, LeavingAnAdventureGivesTheTicketBackAndStopsTheRepeat) {
    // The STAGE balance is where the hunt resumes: the adventure runs at stage 1, and leaving it
    // must put the hunt at 2.
    coins->SetCoin(COIN::STAGE, 2);
    coins->SetCoin(COIN::TICKET, 1);
    page->StagePlay(1, STAGETYPE::ADVENTURE, nullptr);
    page->m_bAdAuto = true;
    Seconds(1);
    page->OnDugionExit();
    // StagePlay is called directly and the ticket balance starts at 1, so the one handed back
    // makes it 2.
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::TICKET), 2);
    EXPECT_FALSE(page->m_bAdAuto);
    EXPECT_EQ(page->StageType, 0);
    EXPECT_EQ(page->NowStage[0], 2);
    page->OnDugionExit();  // from a hunt: no ticket
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::TICKET), 2);
}


TEST_F(GamePageTest, ARunBeforeAnyGradeIsLoadedDressesTheHeroInTheFirstLook) {
    // Emptied first, so a "no skin" line found below can only come from this run.
    engine::Log::Clear();
    page->StagePlay(1, STAGETYPE::STAGE, nullptr);
    Frames(2);
    EXPECT_EQ(profile->Grade(), 1);
    EXPECT_EQ(zqtest::WornBy(*hero).skin, "skin1");
    EXPECT_FALSE(engine::Log::Contains("no skin"));
}

TEST_F(GamePageTest, AStageStartShowsItsPictureEvenOnAHiddenMap) {
    auto* holder = engine::GameObject::Create("Map", page->gameObject());
    auto* image = holder->AddComponent<engine::Image>();
    holder->AddComponent<MapImageUI>();
    // Hidden before the run starts, so the picture has to be set without the map being active.
    holder->SetActive(false);
    const std::string first = table->GetStageData(1, STAGETYPE::STAGE).szIconTresure;
    // the first stage further on with another treasure
    int later = 2;
    while (later < 1000 && table->GetStageData(later, STAGETYPE::STAGE).szIconTresure == first) ++later;
    // The search gives up at stage 1000, and the check that the two names differ reports it if no
    // other treasure was found.
    const std::string second = table->GetStageData(later, STAGETYPE::STAGE).szIconTresure;
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    ASSERT_NE(first, second);
    for (const auto& name : {first, second})
        engine::Resources::Register<engine::Sprite>("Sprite/" + name, std::make_shared<engine::Sprite>());
    // Guards the test itself: if both names gave the same sprite, the loop below would pass
    // without the picture ever changing.
    ASSERT_NE(res->GetSprite(first), res->GetSprite(second));
    for (const auto& [stage, name] : {std::pair{1, first}, std::pair{later, second}}) {
        page->StagePlay(stage, STAGETYPE::STAGE, nullptr);
        EXPECT_EQ(image->sprite(), res->GetSprite(name)) << stage;
    }
}

TEST_F(GamePageTest, SkillResetAsksAndThenEmptiesTheSelectedLoadout) {
    inven->InitActiveSkill();
    // Filling the slot this way sends no write for the column, so the count is still 0 after the
    // cancel and the later 1 belongs to the reset alone.
    inven->UpdateActiveSkill(0, inven->Skill.at(0));
    // Column names count from one while SelectSkill counts from zero: loadout 0 is Activeskill1.
    const std::string column = "Activeskill" + std::to_string(profile->SelectSkill + 1);
    ASSERT_TRUE(Press("SkillActive/ResetBtn"));
    ASSERT_TRUE(MessageBoxDlg::Instance()->IsShow());
    ASSERT_TRUE(engine::TestInput::Click("MessageBoxDlg/View/CancelBtn"));
    EXPECT_EQ(inven->ActiveSkill.size(), 1u);  // cancelled: kept
    EXPECT_EQ(socket->Writes(column), 0);
    ASSERT_TRUE(Press("SkillActive/ResetBtn"));
    ASSERT_TRUE(engine::TestInput::Click("MessageBoxDlg/View/OKBtn"));
    EXPECT_TRUE(inven->ActiveSkill.empty());
    EXPECT_TRUE(inven->Loadout(profile->SelectSkill)->empty());
    EXPECT_EQ(socket->Writes(column), 1);
}

TEST_F(GamePageTest, OpeningThePageStartsTheAdMonstersChecksAndSpecialRunsHideIt) {
    ADMobmgr* mgr = ADMobmgr::Instance();
    ASSERT_NE(mgr, nullptr);
    inven->GetItem(310)->NLevel(2);  // past the tutorial
    mgr->m_fsec = 1;
    // Any count other than 0 would do: it makes the reset done by Open visible.
    mgr->m_Cnt = 6;
    page->Open();
    EXPECT_EQ(mgr->m_Cnt, 0);
    // With m_fsec at 1, a second and a half holds one check but not two.
    Seconds(1.5f);
    EXPECT_EQ(mgr->m_Cnt, 1);  // one check done on the hunt

    // Switched on by hand, so that the boss run has something to hide. The count of 1 from the
    // hunt must drop back to 0 as well.
    mgr->m_gvisible->SetActive(true);
    mgr->m_gBtn->SetActive(true);
    page->StagePlay(1, STAGETYPE::BOSS, nullptr);
    EXPECT_FALSE(mgr->IsShown());
    EXPECT_EQ(mgr->m_Cnt, 0);
}

TEST_F(GamePageTest, EveryRunStartPutsTheCameraAndItsShakeRestAtTheStart) {
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    for (auto type : {STAGETYPE::STAGE, STAGETYPE::DUNGUN1}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The camera and its shake rest get different wrong values, so if a run start forgets
        // either of them, the failing check shows which. They are spoiled again for each run type,
        // as the first run has already put them right.
        cam->transform().position({7, 7, 7});
        ZQGlobal::CameraStartPos = {9, 9, 9};
        page->StagePlay(1, type, nullptr);
        const engine::Vector3 start{0, ZQGlobal::CameraHeight, -10};
        EXPECT_EQ(cam->transform().position(), start);
        EXPECT_EQ(ZQGlobal::CameraStartPos, start);
    }
}
