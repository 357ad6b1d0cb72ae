// The title road against the loopback server: the sheet update, the
// language, the sign-in or the saved identity, the login and its refusals,
// the ranking page and the play button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "battle/GamePlay.h"
#include "battle/ZQUser.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "engine/Analytics.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "lib/FileLoader.h"
#include "net/Title.h"
#include "net/TopRankingUI.h"
#include "net/ZQMainGame.h"
#include "screens/account/ChangeLoginDlg.h"
#include "screens/account/LoginDlg.h"
#include "tests/support/NetFixture.h"
#include "ui/MessageOneBoxDlg.h"

using engine::Json;
using engine::Runtime;
using engine::TestInput;

namespace {

// A window that was never created counts as not shown, so the bare function can be handed to Pump
// and polled from the first frame on.
template <class W>
bool Shown() {
    const W* w = W::Instance();
    return w && w->IsShow();
}

// Identity and settings are read on the way from the title to the login, so a test must write them
// before BootRoad, or after BootHeld but before it calls OnPlay itself.
class TitleRoadTest : public zqtest::NetFixture {
protected:
    // Boots as the app does: the UI root opens the title, whose first request
    // (1 s later) goes to the test server.
    void BootRoad() {
        // The assertion below returns from this helper alone and not from the test, so a test that
        // calls it still runs on after a failed boot.
        Boot({"hostA"}, true);
        ASSERT_TRUE(Shown<Title>());
    }
    // Boots with the title held back, so that a test can prepare the server
    // before the road's first step.
    void BootHeld() {
        BootRoad();
        // The cancel comes in time because the first step waits 1 s and no frame has been stepped
        // since the boot. From here on nothing moves until the test calls OnPlay.
        Title::Instance()->CancelInvoke("OnPlay");
    }
    // Writes the whole identity the road looks for: the flag, the kind of login, the game id and
    // the name. An empty id with the flag set makes the half-saved state that ends in the sign-in
    // dialog.
    static void SaveIdentity(const std::string& id, const std::string& name, const std::string& type = "Guest") {
        FileLoader::SetString("UserInfo", "1");
        FileLoader::SetString("LoginType", type);
        ZQMainGame::SetGameID(id);
        FileLoader::SetString("Name", name);
    }
    // Steps until pred holds, failing if the sign-in dialog shows meanwhile.
    static bool PumpWithoutSignIn(const std::function<bool()>& pred, int frames = 300) {
        // Latched on each evaluation of the predicate, so a dialog that opens and closes again
        // before pred holds is still caught.
        bool signIn = false;
        const bool ok = Pump(
            [&] {
                // Tested before pred, so the frame in which pred first holds is covered as well.
                signIn = signIn || Shown<ChangeLoginDlg>();
                return pred();
            },
            frames);
        EXPECT_FALSE(signIn) << "the sign-in dialog opened";
        return ok;
    }
    // A player on the server with a name, grade and weapon; logs the game in as it.
    int64_t MakePlayer(const std::string& id, const std::string& name, int grade, int weapon) {
        // Filled in by the login reply, which arrives during the Pump below; it stays 0 when no
        // reply comes.
        int64_t idx = 0;
        bool done = false;
        Requests()->Login("Guest", id, name, [&](const Json& reply) {
            done = true;
            idx = reply->Get("UserData")->Get("_id")->AsInt();
        });
        EXPECT_TRUE(Pump([&] { return done; }));
        // Neither UpdateUser call below names an account, so the id of the new player has to be in
        // place before them.
        ZQHeroManager::Instance()->ID = static_cast<int>(idx);
        // The server counts requests over its whole life, so the target is the count so far plus
        // the two writes below. With 4 writes already seen, the wait is for the sixth.
        const std::size_t writes = server->RequestCount("UpdateDB") + 2;
        Requests()->UpdateUser("Grade", std::to_string(grade));
        Requests()->UpdateUser("SelectWeapon", std::to_string(weapon));
        EXPECT_TRUE(server->WaitForRequests("UpdateDB", writes));
        return idx;
    }
    // A missing label yields a readable placeholder, so the comparison fails with a message
    // instead of dereferencing an empty handle.
    static std::string Text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "(none)"; }
};

}  // namespace

TEST_F(TitleRoadTest, ANewPlayerSignsInAsAGuestAndPlayReachesTheGamePage) {
    // No language setting is saved in this test, so the device language decides; it must be set
    // before the road picks one.
    engine::Device::SetSystemLanguage("English");
    BootRoad();
    // A frame is 1/30 s, so 27 frames make 0.9 s, just short of the 1 s wait.
    Runtime::Step(27);
    EXPECT_EQ(server->RequestCount("updatecsv"), 0u) << "the first server step waits 1 s";
    ASSERT_TRUE(Pump(Shown<ChangeLoginDlg>));
    EXPECT_EQ(server->RequestCount("updatecsv"), 1u);
    EXPECT_TRUE(ZQGlobal::g_bGameStart);
    EXPECT_EQ(ZQLocalization::Instance()->m_nSelect, 1);
    EXPECT_TRUE(engine::Log::Contains("dont have UserInfo"));
    EXPECT_EQ(server->RequestCount("login"), 0u) << "no login before the dialog closes";
    // The guest id exists while the dialog is still open. It is kept here to show that the login
    // sends this same id.
    const std::string id = ZQMainGame::GetGameID();
    EXPECT_EQ(id.rfind("Guest_", 0), 0u) << id;

    ASSERT_TRUE(TestInput::Click("GuestBtn"));
    ASSERT_TRUE(Pump(Shown<TopRankingUI>));
    const Json login = Last("login").document;
    EXPECT_EQ(login->Get("Type")->AsText(), "Guest");
    EXPECT_EQ(login->Get("ID")->AsText(), id);
    // A guest who has chosen no nickname logs in with the id as the name.
    EXPECT_EQ(login->Get("Name")->AsText(), id);
    EXPECT_EQ(login->Get("Version")->AsInt(), 10000);
    EXPECT_TRUE(ZQHeroManager::Instance()->m_bLoaded);
    EXPECT_FALSE(Shown<Title>());
    EXPECT_FALSE(TopRankingUI::Instance()->m_kBkImage->gameObject()->activeSelf());
    bool platform = false;
    // The last matching event decides, so a later one with another parameter turns the result
    // false. The parameter is compared first, so the value is read as a string only for an event
    // of the expected shape.
    for (const auto& e : engine::Analytics::Events())
        if (e.name == "Login_Platform")
            platform = e.param == "LogType" && std::get<std::string>(e.value) == "Guest";
    EXPECT_TRUE(platform);

    // the profile is loaded: play opens the game page, not the nickname dialog
    ASSERT_TRUE(TestInput::Click("PlayBtn"));
    // Checked without pumping: with the profile loaded, the page opens within the click itself and
    // needs no server answer.
    EXPECT_TRUE(Shown<GamePlay>());
    EXPECT_FALSE(Shown<TopRankingUI>());
    EXPECT_FALSE(Shown<LoginDlg>());
}

TEST_F(TitleRoadTest, ASavedIdentityLogsInAtOnce) {
    SaveIdentity("Guest_77", "용사");
    BootRoad();
    ASSERT_TRUE(PumpWithoutSignIn(Shown<TopRankingUI>));
    const Json login = Last("login").document;
    EXPECT_EQ(login->Get("ID")->AsText(), "Guest_77");
    EXPECT_EQ(login->Get("Name")->AsText(), "용사");
    EXPECT_TRUE(engine::Log::Contains("Have UserInfo!!"));
    EXPECT_TRUE(engine::Log::Contains(" ID Guest_77"));
    // The hero manager must hold the account number the server keeps for this game id, not merely
    // some number above zero.
    EXPECT_EQ(ZQHeroManager::Instance()->ID, server->AccountOf("Guest_77"));
}

TEST_F(TitleRoadTest, ASavedSignInWithoutAGameIdOpensTheSignInDialog) {
    // The flag says signed in but the id is empty. The road must not log in with that, so it falls
    // back to the dialog.
    SaveIdentity("", "용사");
    BootRoad();
    ASSERT_TRUE(Pump(Shown<ChangeLoginDlg>));
    EXPECT_EQ(server->RequestCount("login"), 0u);
    EXPECT_TRUE(ChangeLoginDlg::Instance()->m_bLogin);

    // the dialog sits in a popup layer: Escape closes it, and the road goes on
    TestInput::Escape();
    // One frame lets the Escape press be handled before the windows are looked at.
    Runtime::Step();
    EXPECT_FALSE(Shown<ChangeLoginDlg>());
    EXPECT_FALSE(zqtest::BoxShown()) << "no quit box";
    ASSERT_TRUE(Pump(Shown<TopRankingUI>));
    // Compared with the id now on the device, since the one saved at the start was empty.
    EXPECT_EQ(Last("login").document->Get("ID")->AsText(), ZQMainGame::GetGameID());
}

TEST_F(TitleRoadTest, TheCoverFadesInAndOutOnTheGameClock) {
    Boot();
    TopRankingUI* page = TopRankingUI::Instance();
    engine::Image* cover = page->m_kBkImage.Get();
    // The page may have left the cover hidden, so it is switched on before the coroutine starts.
    cover->gameObject()->SetActive(true);
    // FadeIn reveals the page, so the cover goes from opaque to clear. The coroutine runs up to
    // its first wait inside this call, which is why the alpha can be read before any step.
    page->StartCoroutine("FadeIn");
    EXPECT_FLOAT_EQ(cover->color().a, 1.0f);
    Runtime::Step(17);  // 0.57 s: still opaque
    EXPECT_FLOAT_EQ(cover->color().a, 1.0f);
    Runtime::Step(3);  // 0.67 s
    // 17 and 3 frames make 20, or 0.6667 s. The expected alpha counts from the start of the
    // coroutine, so the opaque hold is part of the fade time and the alpha drops at once when the
    // hold ends.
    EXPECT_NEAR(cover->color().a, 1 - 0.6667f / page->FadeInTime, 0.03f);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    Runtime::Step(17);  // past 1.2 s
    // 37 frames are 1.23 s. At its end the fade switches the cover object off instead of leaving
    // it clear but active.
    EXPECT_FALSE(cover->gameObject()->activeSelf());

    cover->gameObject()->SetActive(true);
    page->StartCoroutine("FadeOut");
    EXPECT_FLOAT_EQ(cover->color().a, 0.0f);
    Runtime::Step(18);  // 0.6 s
    // The alpha grows evenly over 1.2 s, so 0.6 s gives one half.
    EXPECT_NEAR(cover->color().a, 0.5f, 0.03f);
    Runtime::Step(30);
    // 48 frames are 1.6 s, past the end of the fade: the alpha stays at 1, and unlike after FadeIn
    // the cover stays active.
    EXPECT_NEAR(cover->color().a, 1.0f, 0.03f);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
}

// A saved setting wins over the device. Without one, Korean gives 0 and the other two devices
// tried give 1. The logo has a Korean skin for 0 and the English one otherwise, so setting 3 keeps
// index 3 but shows title_en.
TEST_F(TitleRoadTest, LanguageComesFromTheSettingElseFromTheDevice) {
    struct Case {
        const char* setting;  // nullptr: none
        const char* device;
        int language;
        const char* skin;
    } cases[] = {
        {nullptr, "Korean", 0, "title_kr"},
        {nullptr, "English", 1, "title_en"},
        {nullptr, "Japanese", 1, "title_en"},
        {"3", "Korean", 3, "title_en"},
        {"0", "English", 0, "title_kr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "no setting") + ", " + c.device);
        // Each case needs an application that has not booted yet. The framework has already run
        // SetUp once, so the pair starts with TearDown and leaves the last case for the framework
        // to tear down.
        TearDown();
        SetUp();
        engine::Device::SetSystemLanguage(c.device);
        SaveIdentity("Guest_8", "용사");
        // Left unwritten when there is no setting, because even a stored 0 would count as a choice
        // of Korean.
        if (c.setting) FileLoader::SetString("Language", c.setting);
        BootRoad();
        ASSERT_TRUE(Pump(Shown<TopRankingUI>));
        EXPECT_EQ(ZQLocalization::Instance()->m_nSelect, c.language);
        // The choice is written back: an English device without a setting ends with a stored 1.
        EXPECT_EQ(FileLoader::GetInt("Language"), c.language);
        const auto& skeleton = TopRankingUI::Instance()->m_kSkeleton;
        ASSERT_TRUE(skeleton && skeleton->Skin());
        EXPECT_EQ(skeleton->Skin()->Name(), c.skin);
        // the logo shows that skin's picture
        const engine::spine::Slot* title = skeleton->FindSlot("title");
        ASSERT_TRUE(title);
        // Slots can hold other kinds of attachment; the cast gives null for those, and the
        // assertion below stops before the path is read.
        const auto* picture = dynamic_cast<const engine::spine::RegionAttachment*>(title->Attachment().get());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Path(), std::string("logo/") + c.skin);
    }
}

// Each case sets up one refusal between the boot and the first step of the road. The result word
// only labels the trace; what is checked is the message, that the road stops, and that closing the
// box asks to quit.
TEST_F(TitleRoadTest, AFatalLoginAnswerShowsItsMessageAndQuitsWhenItCloses) {
    struct Case {
        const char* result;
        const char* message;
        std::function<void()> prepare;
    } cases[] = {
        {"system", "죄송합니다. 서버 점검 중입니다. 잠시 뒤에 접속해 주세요.",
         [this] { server->SetMaintenance(true); }},
        {"vision", "새버전이 있습니다. 업데이트 해주세요", [this] { server->SetClientVersion(10001); }},
        // a login type the server does not know
        {"fail", "접속 에러입니다", [] { FileLoader::SetString("LoginType", "Apple"); }},
        {"block", "차단된 유저입니다!",
         [this] {
             // Uses the id that was saved as the identity, so the road later logs in to the very
             // account blocked here.
             const int64_t idx = MakePlayer("Guest_31", "용사", 1, 0);
             LoginAs("operator");
             bool done = false;
             Json query = engine::MakeObject();
             query->Add("_id", idx);
             Json data = engine::MakeObject();
             data->Add("BlockUser", "1");
             Requests()->UpdateDBData("UserDB", query, data, [&](const Json&) { done = true; });
             // Waits for the reply, so the block is stored before the road asks to log in. A
             // failure here leaves the lambda only.
             ASSERT_TRUE(Pump([&] { return done; }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        TearDown();
        SetUp();
        SaveIdentity("Guest_31", "용사");
        BootHeld();
        // Must follow SaveIdentity, since one case overwrites the login type saved there, and must
        // precede OnPlay, since the server has to be ready for the first request.
        c.prepare();
        Title::Instance()->OnPlay();
        ASSERT_TRUE(PumpWithoutSignIn(Shown<MessageOneBoxDlg>));
        EXPECT_EQ(Text(MessageOneBoxDlg::Instance()->m_Message), c.message);
        ASSERT_TRUE(Pump([&] { return !server->RequestsOf("login").empty(); }));
        // nothing of the road goes on: the title stays, no ranking is asked for
        Runtime::Step(30);
        EXPECT_TRUE(Shown<Title>());
        EXPECT_FALSE(ZQHeroManager::Instance()->m_bLoaded);
        EXPECT_EQ(server->RequestCount("GetTopRanking"), 0u);
        // Checked on both sides of the click, so the quit is tied to the button and not to the
        // message appearing.
        EXPECT_FALSE(engine::Application::QuitRequested());
        ASSERT_TRUE(TestInput::Click("MessageOneBoxDlg/View/OKBtn"));
        EXPECT_TRUE(engine::Application::QuitRequested());
    }
}

TEST_F(TitleRoadTest, TheRankingPageListsTheDisplayRowsOfWhatTheServerReturns) {
    // Held so that the three players are on the server before the ranking is asked for.
    BootHeld();
    MakePlayer("Guest_1", "가람", 5, 2);
    MakePlayer("Guest_2", "나래", 3, 1);
    MakePlayer("Guest_3", "다솜", 0, 3);  // no grade yet
    SaveIdentity("Guest_4", "라온");       // the fourth row, past the display rows
    Title::Instance()->OnPlay();
    ASSERT_TRUE(Pump(Shown<TopRankingUI>));

    TopRankingUI* page = TopRankingUI::Instance();
    // Stops here if the count differs, as the loop below indexes three names, scores and figures.
    ASSERT_EQ(page->DisplayRows(), 3u);
    struct Row {
        const char* name;
        const char* score;
        const char* skin;
        int weapon;
    } rows[] = {{"가람", "5", "skin5", 2}, {"나래", "3", "skin3", 1}, {"다솜", "0", "skin1", 3}};
    const auto& weapons = ZQInvenManager::Instance()->Weapon;
    // The rows use weapon indices up to 3, so the table needs at least four entries.
    ASSERT_GT(weapons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(page->m_kName[i]), rows[i].name);
        EXPECT_EQ(Text(page->m_kScore[i]), rows[i].score);
        const ZQUser* figure = page->m_gUser[i].Get();
        EXPECT_EQ(figure->SelectWeapon, rows[i].weapon);
        const zqtest::Worn worn = zqtest::WornBy(*figure);
        // The score shows the grade as it is, but the skin number starts at 1: grade 0 reads 0 and
        // wears skin1.
        EXPECT_EQ(worn.skin, rows[i].skin);
        EXPECT_EQ(worn.weapon, weapons[static_cast<std::size_t>(rows[i].weapon)]->ItemData()->szname);
        // Only the first place plays the second idle clip.
        EXPECT_EQ(worn.clip, i == 0 ? "idle2" : "idle");
        EXPECT_TRUE(worn.loops);
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(TitleRoadTest, WithoutARankingReplyOnlyTheCoverShows) {
    SaveIdentity("Guest_5", "용사");
    server->Silent("GetTopRanking");
    BootRoad();
    // The title closes once the login is through, which marks the point where just the ranking
    // reply is outstanding.
    ASSERT_TRUE(Pump([] { return !Shown<Title>(); }));
    Runtime::Step(60);
    // The page does not count as shown while its View is hidden, even though its cover is already
    // on screen.
    EXPECT_FALSE(Shown<TopRankingUI>());
    EXPECT_NE(TestInput::FindShown("TopRankingUI/Cover"), nullptr);
    EXPECT_EQ(TestInput::FindShown("TopRankingUI/View"), nullptr);
}

TEST_F(TitleRoadTest, PlayBeforeAnyLoginAsksForANicknameThenLogsInAndOpensTheGamePage) {
    Boot();
    // No road runs here, so the id that the nickname login will use is set by hand.
    ZQMainGame::SetGameID("Guest_6");
    TopRankingUI::Instance()->Open();
    ASSERT_TRUE(Pump(Shown<TopRankingUI>));
    ASSERT_TRUE(TestInput::Click("PlayBtn"));
    ASSERT_TRUE(Shown<LoginDlg>());
    EXPECT_FALSE(Shown<GamePlay>());

    LoginDlg::Instance()->m_kInput1->text("바다");
    ASSERT_TRUE(TestInput::Click("LoginDlg/View/OKBtn"));
    // Unlike the play button with a loaded profile, this goes through a login on the server, so
    // the page has to be waited for.
    ASSERT_TRUE(Pump(Shown<GamePlay>));
    EXPECT_FALSE(Shown<LoginDlg>());
    EXPECT_EQ(FileLoader::GetString("UserInfo"), "1");
    EXPECT_EQ(FileLoader::GetString("LoginType"), "Guest");
    EXPECT_EQ(FileLoader::GetString("Name"), "바다");
    // Entering a nickname changes the name alone; the id set before stays the account's key.
    EXPECT_EQ(ZQMainGame::GetGameID(), "Guest_6");
    const Json login = Last("login").document;
    EXPECT_EQ(login->Get("ID")->AsText(), "Guest_6");
    EXPECT_EQ(login->Get("Name")->AsText(), "바다");
}
