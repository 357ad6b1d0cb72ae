// Boot, the game scene's start-up walk, the root's timers and the restart road.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "battle/ZQSkillManager.h"
#include "data/ZQFileManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "data/ZQTableManager.h"
#include "engine/Analytics.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/FileLoader.h"
#include "net/Game_App.h"
#include "net/ZQBaseManager.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocketManager.h"
#include "scenes/Scenes.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class StartupTest : public zqtest::GameFixture {};

bool InGame() { return SceneManager::ActiveScene() == scenes::kGame; }

}  // namespace

TEST_F(StartupTest, BootChecksAnalyticsWaitsHalfASecondAndStartsTheGameScene) {
    Device::SetSystemLanguage("English");
    Runtime::LoadSceneNow(scenes::kBoot);
    // the boot starts in frame 1, its check completes on the main queue of
    // frame 2 and the load follows 0.5 s later
    ASSERT_TRUE(RunUntil(InGame, 100));
    EXPECT_EQ(Time::frameCount(), 17);
    Runtime::Step();  // the root's start step

    auto events = Analytics::Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Login_AppStart");
    EXPECT_EQ(events[0].param, "Language");
    EXPECT_EQ(std::get<std::string>(events[0].value), "English");

    auto* root = ZQMainGame::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->m_bCreated);
    EXPECT_EQ(root->m_kHosts, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_TRUE(Application::NeverSleep());
    ASSERT_NE(ZQSocketManager::Instance(), nullptr);
    // the root's port goes on (the fixture's held port stands in for the game's own)
    EXPECT_EQ(ZQSocketManager::Instance()->m_Port, HeldPort());

    // every manager ran its creation step, except the two that stay uncreated
    for (auto* m : FindObjectsOfType<ZQBaseManager>(true)) {
        bool uncreated = dynamic_cast<ZQFileManager*>(m) || dynamic_cast<ZQTableManager*>(m);
        EXPECT_EQ(m->m_bCreated, !uncreated) << m->TypeName();
    }
}

TEST_F(StartupTest, FailedOrThreadedAnalyticsCheckStillBootsOnce) {
    Analytics::SetCheckResult(DependencyStatus::UnavailableMissing);
    Analytics::SetCheckOnWorkerThread(true);
    Runtime::LoadSceneNow(scenes::kBoot);
    Runtime::Step();  // the boot starts the check
    // the worker thread hands its result over in its own time (bounded wait)
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Analytics::PendingChecks() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(Analytics::PendingChecks(), 0);
    ASSERT_TRUE(RunUntil(InGame, 100));
    EXPECT_TRUE(Log::Contains("UnavailableMissing"));
    Runtime::Step(60);
    EXPECT_EQ(SceneManager::ActiveScene(), scenes::kGame);
    EXPECT_EQ(Analytics::Events().size(), 1u);  // the game scene started once
}

TEST_F(StartupTest, InactiveManagerGetsNoCreateAndOperatorToolUsesTheLocalAddress) {
    SceneManager::Register("ToolGame", [] {
        auto* root = GameObject::Create("ZQMainGame");
        root->AddComponent<ZQMainGame>()->m_szLocalIP = "10.0.0.7";
        GameObject::Create("ZQSocketManager", root)->AddComponent<ZQSocketManager>();
        auto* off = GameObject::Create("ZQPlayerPrefs", root);
        off->AddComponent<ZQPlayerPrefs>();
        off->SetActive(false);
        GameObject::Create("Game_App")->AddComponent<Game_App>()->ManagerTool = true;
    });
    Runtime::LoadSceneNow("ToolGame");
    Runtime::Step();
    EXPECT_EQ(ZQMainGame::Instance()->m_kHosts, (std::vector<std::string>{"10.0.0.7"}));
    EXPECT_FALSE(ZQPlayerPrefs::Instance()->m_bCreated);
    EXPECT_TRUE(ZQSocketManager::Instance()->m_bCreated);
}

TEST_F(StartupTest, GameIdFallsBackThroughTheThreeKeys) {
    EXPECT_EQ(ZQMainGame::GetGameID(), "");
    ZQMainGame::SetGameID("Guest_42");
    EXPECT_EQ(FileLoader::GetString("GameID3"), "Guest_42");
    FileLoader::SetString("GameID", "");
    EXPECT_EQ(ZQMainGame::GetGameID(), "Guest_42");
    FileLoader::SetString("GameID2", "");
    EXPECT_EQ(ZQMainGame::GetGameID(), "Guest_42");
    FileLoader::SetString("GameID3", "");
    EXPECT_EQ(ZQMainGame::GetGameID(), "");
}

namespace {

// Gives the inventory an auto-skill pass record with the given use state.
void GivePass(int used) {
    auto* inven = ZQInvenManager::Instance();
    inven->m_nInvenDB.clear();
    for (int id = 1; id <= 381; ++id) {
        auto rec = std::make_shared<ZQStruct::SLOTITEM>();
        rec->Init(id == 376 ? used : 0, 0, id - 1, id);
        inven->m_nInvenDB.push_back(rec);
    }
}

}  // namespace

TEST_F(StartupTest, TimerCountsDownOnlyAfterTheGameStartedAndEndsAutoSkill) {
    BootToGame();
    Runtime::Step();
    GivePass(0);
    ZQPlayerPrefs::SetInt("WeaponGachaADTimer", 5);
    ZQPlayerPrefs::SetInt("AcceryGachaADTimer", 0);
    ZQPlayerPrefs::SetInt("AutoSkillTimer", 1);
    ZQHeroManager::Instance()->m_bAutoPlay = true;
    ZQSkillManager* skills = ZQSkillManager::Instance();
    ASSERT_NE(skills, nullptr);
    skills->AutoPlay();

    Runtime::Step(30 * 5);  // timers tick, but the game has not started
    EXPECT_EQ(ZQPlayerPrefs::GetInt("WeaponGachaADTimer"), 5);
    EXPECT_EQ(ZQPlayerPrefs::GetInt("AutoSkillTimer"), 1);

    ZQGlobal::g_bGameStart = true;
    Runtime::Step(30);
    EXPECT_EQ(ZQPlayerPrefs::GetInt("WeaponGachaADTimer"), 4);
    EXPECT_EQ(ZQPlayerPrefs::GetInt("AcceryGachaADTimer"), 0);
    EXPECT_EQ(ZQPlayerPrefs::GetInt("AutoSkillTimer"), 0);
    EXPECT_FALSE(ZQHeroManager::Instance()->m_bAutoPlay);
    EXPECT_FALSE(skills->m_bAuto);  // the hero stops casting on its own too
    EXPECT_FALSE(ZQPlayerPrefs::HasKey("SkillGachaADTimer"));  // a counter at 0 is not written

    // at 0 the auto-skill time is written again every tick
    ZQPlayerPrefs::SetString("AutoSkillTimer", "not a number");
    ZQHeroManager::Instance()->m_bAutoPlay = true;
    Runtime::Step(30);
    EXPECT_EQ(ZQPlayerPrefs::GetString("AutoSkillTimer"), "0");
    EXPECT_TRUE(ZQHeroManager::Instance()->m_bAutoPlay);  // only the step from 1 to 0 ends it

    // an owned pass leaves the auto-skill time alone
    GivePass(1);
    ZQPlayerPrefs::SetInt("AutoSkillTimer", 7);
    Runtime::Step(30);
    EXPECT_EQ(ZQPlayerPrefs::GetInt("AutoSkillTimer"), 7);
}

TEST_F(StartupTest, RestartGoesThroughLoadGameAndKeepsStatics) {
    BootToGame();
    Runtime::Step();
    Handle<ZQMainGame> oldRoot(ZQMainGame::Instance());
    ZQGlobal::g_bGameStart = true;
    FileLoader::SetString("Name", "kim");

    ZQMainGame::Instance()->ResetGame();
    Runtime::Step();
    EXPECT_EQ(SceneManager::ActiveScene(), scenes::kLoadGame);
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(ZQMainGame::Instance(), nullptr);  // the old root reads as absent
    int64_t loadFrame = Time::frameCount();
    ASSERT_TRUE(RunUntil(InGame, 100));
    EXPECT_EQ(Time::frameCount() - loadFrame, 16);

    EXPECT_TRUE(ZQGlobal::g_bGameStart);
    EXPECT_EQ(FileLoader::GetString("Name"), "kim");
    ASSERT_NE(ZQMainGame::Instance(), nullptr);
    Runtime::Step();
    EXPECT_TRUE(ZQMainGame::Instance()->m_bCreated);

    // the timers count from the first frames of the new scene
    GivePass(1);
    ZQPlayerPrefs::SetInt("SkillGachaADTimer", 3);
    Runtime::Step(30 * 2 + 1);
    EXPECT_EQ(ZQPlayerPrefs::GetInt("SkillGachaADTimer"), 2);
}
