// The settings popup, the language window and the loading cover, on the
// game page booted offline or against the loopback server.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "data/ZQBgmManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "lib/FileLoader.h"
#include "net/Title.h"
#include "net/ZQSocketManager.h"
#include "screens/account/ChangeLoginDlg.h"
#include "screens/account/LoginDlg.h"
#include "screens/idle/PowerSavingDlg.h"
#include "screens/reward/DayCheckDlg.h"
#include "screens/settings/LanguageChangeDlg.h"
#include "screens/settings/LoadingDlg.h"
#include "screens/settings/OptionDlg.h"
#include "tests/support/ScreenFixture.h"
#include "ui/NotiManager.h"

namespace {

using engine::Runtime;

class SettingsTest : public zqtest::ScreenFixture {
protected:
    // The settings opened through the game page's menu button.
    OptionDlg* OpenSettings() {
        // Null stands for either failure, a button that can't be pressed or a window that stays
        // shut, so one ASSERT_NE covers both.
        if (!Press("GamePlay/View/OptionBtn")) return nullptr;
        OptionDlg* dlg = OptionDlg::Instance();
        return dlg && dlg->IsShow() ? dlg : nullptr;
    }
    static float KnobX(const std::string& row) {
        engine::GameObject* knob = engine::TestInput::FindShown("OptionDlg/View/" + row + "/Toggle/Knob");
        // A knob that isn't shown gives a position far from both ends, so the comparison fails
        // instead of passing on a default of 0.
        return knob ? knob->transform().localPosition().x : 1e9f;
    }
    static std::string Toast() {
        // The manager's latest message, or empty without a manager. It stays until replaced, so
        // clear it before waiting for a new one.
        const NotiManager* n = NotiManager::Instance();
        return n ? n->m_szMessage : std::string();
    }
};

TEST_F(SettingsTest, EachSwitchActsAtOnceStoresItsValueAndMovesItsKnob) {
    BootToPage();
    OptionDlg* dlg = OpenSettings();
    ASSERT_NE(dlg, nullptr);
    ZQBgmManager* bgm = ZQBgmManager::Instance();
    ASSERT_TRUE(bgm && bgm->_bCreated);
    struct Case {
        const char* row;
        // Read through a function because the flag must be asked anew after each press.
        std::function<bool()> flag;
        bool local;  // the local settings file, else the server-kept settings
        const char* key;
    };
    const Case cases[] = {
        {"Bgm", [bgm] { return bgm->m_bBgmOn(); }, true, "BGM"},
        {"Sound", [] { return ZQGlobal::g_bSoundOn; }, true, "Sound"},
        {"Damage", [] { return ZQGlobal::g_bDamageFlag; }, false, "DamageFlag"},
        {"Shake", [] { return ZQGlobal::g_bShakeFlag; }, false, "ShakeFlag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Both stores keep the switch as the text "0" or "1"; which one is asked depends on the
        // row.
        auto stored = [&] { return c.local ? FileLoader::GetString(c.key) : ZQPlayerPrefs::GetString(c.key); };
        const std::string row = std::string("OptionDlg/View/") + c.row;
        // Off sets a fixed value, while Toggle flips the current one. The presses run off, on,
        // off, so every switch ends the loop off, and the checks after it rely on that.
        ASSERT_TRUE(Press(row + "/OffBtn"));
        EXPECT_FALSE(c.flag());
        EXPECT_EQ(stored(), "0");
        // The flag and the stored value change with the press, but the knob slides and needs some
        // frames to arrive: x is 40 for off and -40 for on.
        Runtime::Step(15);
        EXPECT_FLOAT_EQ(KnobX(c.row), 40);
        ASSERT_TRUE(Press(row + "/Toggle"));
        EXPECT_TRUE(c.flag());
        EXPECT_EQ(stored(), "1");
        Runtime::Step(15);
        EXPECT_FLOAT_EQ(KnobX(c.row), -40);
        ASSERT_TRUE(Press(row + "/Toggle"));
        EXPECT_FALSE(c.flag());
        EXPECT_EQ(stored(), "0");
    }
    // off takes effect where the flags are read
    EXPECT_EQ(pool->RunDamageText(hero->gameObject(), 10, 0, 5, "DamageText"), nullptr)
        << "a damage number with the numbers off";
    EXPECT_FALSE(bgm->m_gSource->isPlaying());
    // reopened, every knob shows its flag
    ASSERT_TRUE(Press("OptionDlg/View/Sound/OnBtn"));
    dlg->Close();
    ASSERT_NE(OpenSettings(), nullptr);
    Runtime::Step(15);
    EXPECT_FLOAT_EQ(KnobX("Sound"), -40);
    EXPECT_FLOAT_EQ(KnobX("Damage"), 40);
}

TEST_F(SettingsTest, LocalSwitchesAreReadBackFromTheFileAfterARestart) {
    BootToPage();
    OptionDlg* dlg = OpenSettings();
    ASSERT_NE(dlg, nullptr);
    dlg->OnBGM(0);
    dlg->OnEffectSound(0);
    // Drops the values held in memory, so the next read has to go to the file. Both flags are then
    // forced on, which leaves the file as the one source that can turn them off.
    FileLoader::ForgetLoaded();  // what the next start reads is on disk
    ZQBgmManager::Instance()->_BgmOn = true;
    ZQGlobal::g_bSoundOn = true;
    ZQHeroManager::Instance()->OnPlayerPrefs();
    EXPECT_FALSE(ZQBgmManager::Instance()->_BgmOn);
    EXPECT_FALSE(ZQGlobal::g_bSoundOn);
}

TEST_F(SettingsTest, ServerKeptSwitchesComeBackWithTheNextLogin) {
    BootToPage(true, "switches");
    OptionDlg* dlg = OpenSettings();
    ASSERT_NE(dlg, nullptr);
    dlg->OnDamage(0);
    dlg->OnShake(0);
    // Counted before the upload, since booting may already have sent some; the wait is for one
    // more than this. It must end before the new login, or the server would answer with the old
    // settings.
    const std::size_t uploads = server->RequestCount("UpdatePlayerData");
    ZQPlayerPrefs::Instance()->UpdateData();
    ASSERT_TRUE(server->WaitForRequests("UpdatePlayerData", uploads + 1));

    // the next session: on until the server's copy arrives
    bool loggedIn = false;
    ZQSocketManager::Instance()->Login("Guest", "switches", "Tester", [&](const engine::Json& reply) {
        ZQHeroManager::Instance()->TakeData(reply, [&] { loggedIn = true; });
    });
    ASSERT_TRUE(Pump([&] { return loggedIn; })) << "no login reply";
    // TakeData turns the flags on first and the settings follow in a later reply, so this has to
    // be checked before pumping any further.
    EXPECT_TRUE(ZQGlobal::g_bDamageFlag);
    ASSERT_TRUE(Pump([] { return !ZQGlobal::g_bDamageFlag; })) << "no settings reply";
    EXPECT_FALSE(ZQGlobal::g_bShakeFlag);
}

TEST_F(SettingsTest, SaveShowsItsNoticeOnTheReplyAndSendsNothingWhenNothingChanged) {
    BootToPage(true, "saver");
    OptionDlg* dlg = OpenSettings();
    ASSERT_NE(dlg, nullptr);
    // A condition that stays false makes Pump run to its limit. Without this, the page's first
    // writes could be counted as the save under test.
    Pump([] { return false; }, 60);  // the page's own first writes go out
    // Gives the save something to send; with nothing changed the button sends no request.
    ZQCoinManager::Instance()->AddCoin(ZQEnum::COIN::GOLD, 10);
    NotiManager::Instance()->Clear();
    const std::size_t saves = server->RequestCount("UpdateGameData");
    ASSERT_TRUE(Press("OptionDlg/View/SaveBtn"));
    EXPECT_EQ(Toast(), "") << "before the reply";
    ASSERT_TRUE(Pump([] { return Toast() == "저장을 하였습니다!"; })) << "no save reply";
    EXPECT_EQ(server->RequestCount("UpdateGameData"), saves + 1);

    // straight after, with nothing changed
    NotiManager::Instance()->Clear();
    ASSERT_TRUE(Press("OptionDlg/View/SaveBtn"));
    // Time for a wrongly sent request to go out before the count is read.
    Pump([] { return false; }, 10);
    EXPECT_EQ(server->RequestCount("UpdateGameData"), saves + 1);
    EXPECT_EQ(Toast(), "");
}

TEST_F(SettingsTest, AnAcceptedNameGoesToTheServerTheHeroAndTheFile) {
    BootToPage();
    OptionDlg* dlg = OpenSettings();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Press("OptionDlg/View/NameBtn"));
    LoginDlg* login = LoginDlg::Instance();
    ASSERT_TRUE(login && login->IsShow());
    ASSERT_TRUE(login->Func);
    // Calls the handler that the settings window put on the name window, as if the name had been
    // accepted. The first argument plays no part in a name change.
    login->Func("ignored", "새이름");
    EXPECT_EQ(held->Writes("Name"), 1);
    EXPECT_EQ(ZQHero::Instance()->gameObject()->name(), "새이름");
    EXPECT_EQ(FileLoader::GetString("Name"), "새이름");
    EXPECT_EQ(Toast(), "닉네임을 변경하였습니다");
    EXPECT_FALSE(login->IsShow());
    EXPECT_TRUE(dlg->IsShow());
}

TEST_F(SettingsTest, ShortcutsOpenTheirWindows) {
    BootToPage();
    struct Case {
        const char* button;
        std::function<bool()> opened;
        // The power-saving window takes the place of the settings; the other shortcuts open on top
        // of them.
        bool settingsStay;
    };
    const Case cases[] = {
        {"AttendanceBtn", [] { return DayCheckDlg::Instance()->IsShow(); }, true},
        {"LoginBtn",
         [] {
             const ChangeLoginDlg* d = ChangeLoginDlg::Instance();
             // The window has to come up for changing the login: m_bLogin off and the m_gFirst
             // part hidden or absent.
             return d->IsShow() && !d->m_bLogin && !(d->m_gFirst && d->m_gFirst->activeSelf());
         },
         true},
        {"LanguageBtn", [] { return LanguageChangeDlg::Instance()->IsShow(); }, true},
        // on a hunting run the power-saving window lets itself open
        {"PowerSaveBtn", [] { return PowerSavingDlg::Instance()->IsShow(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OptionDlg* dlg = OpenSettings();
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(Press(std::string("OptionDlg/View/") + c.button));
        EXPECT_TRUE(c.opened());
        EXPECT_EQ(dlg->IsShow(), c.settingsStay);
        // Each case starts from the page's own button, so whatever the last one opened is closed
        // first, the settings included.
        for (BaseUI* w : std::initializer_list<BaseUI*>{DayCheckDlg::Instance(), ChangeLoginDlg::Instance(),
                                                        LanguageChangeDlg::Instance(), PowerSavingDlg::Instance(), dlg})
            if (w->IsShow()) w->Close();
    }
}

TEST_F(SettingsTest, TheLanguageWindowMarksTheStoredLanguageAndAPickRestartsInIt) {
    BootToPage();
    auto* lang = static_cast<LanguageChangeDlg*>(OpenWindow("LanguageChangeDlg"));
    ASSERT_NE(lang, nullptr);
    // Returns all marked buttons, not just the first, so two marks at once fail the comparison.
    auto selected = [lang] {
        std::vector<int> on;
        for (std::size_t i = 0; i < lang->m_gBtns.size(); ++i)
            if (lang->m_gBtns[i]->m_bShow()) on.push_back(static_cast<int>(i));
        return on;
    };
    ASSERT_EQ(lang->m_gBtns.size(), 5u);
    EXPECT_EQ(selected(), std::vector<int>{0}) << "none stored: Korean";
    lang->Close();
    // Stored while the window is closed: the mark has to be read from the file at each Open, not
    // kept from the first time.
    FileLoader::SetInt("Language", 3);
    lang->Open();
    EXPECT_EQ(selected(), std::vector<int>{3});

    ASSERT_TRUE(Press("LanguageChangeDlg/View/Lang2"));
    EXPECT_EQ(FileLoader::GetInt("Language"), 2);
    // The restart goes through the LoadGame scene and back to Game. Window pointers from before
    // it, such as lang, must not be used from here on.
    ASSERT_TRUE(Pump([] { return engine::SceneManager::ActiveScene() == "LoadGame"; }, 5));
    ASSERT_TRUE(Pump([] { return engine::SceneManager::ActiveScene() == "Game" && Title::Instance(); }, 60));
    EXPECT_EQ(Title::StartLanguage(), 2);
}

TEST_F(SettingsTest, PickingTheCurrentLanguageRestartsToo) {
    BootToPage();
    // The stored language is the one about to be picked, so a restart made only on a change would
    // leave this Pump waiting in vain.
    FileLoader::SetInt("Language", 1);
    ASSERT_NE(OpenWindow("LanguageChangeDlg"), nullptr);
    ASSERT_TRUE(Press("LanguageChangeDlg/View/Lang1"));
    ASSERT_TRUE(Pump([] { return engine::SceneManager::ActiveScene() == "LoadGame"; }, 5));
}

TEST_F(SettingsTest, TheLoadingCoverIsOpaqueAtOnceAndTheWindowGoesAfterSixTenthsOfASecond) {
    BootToPage();
    LoadingDlg* loading = LoadingDlg::Instance();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->IsShow()) << "the scene opens it as it starts";
    // Waits out the opening made by the scene, so the timing below belongs to this test's own
    // Open().
    ASSERT_TRUE(Pump([loading] { return !loading->IsShow(); }, 60));
    engine::Image* cover = loading->m_kFadeImage.Get();
    ASSERT_NE(cover, nullptr);
    // Made fully transparent first, so an alpha of 1 after Open() can come from Open() alone.
    cover->color({0, 0, 0, 0});

    loading->Open();
    const double opened = engine::Time::timeAsDouble();
    EXPECT_FLOAT_EQ(cover->color().a, 1);
    ASSERT_TRUE(loading->IsShow());
    EXPECT_TRUE(cover->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Pump([loading] { return !loading->IsShow(); }, 60));
    const double shown = engine::Time::timeAsDouble() - opened;
    EXPECT_GE(shown, 0.6 - 1e-3);
    // The window closes on a frame boundary, so up to two frames over 0.6 s are accepted; the
    // small margin covers rounding.
    EXPECT_LE(shown, 0.6 + 2 * engine::Time::kFrame + 1e-3);
    EXPECT_FALSE(cover->gameObject()->activeInHierarchy());
    EXPECT_GT(cover->color().a, 0.5f) << "the fade had not ended";
}

}  // namespace
