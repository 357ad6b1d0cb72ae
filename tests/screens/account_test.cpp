// The nickname checks and the paid rename against the loopback server, and
// the sign-in window's panels, game-services sign-in, link and sign-outs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Analytics.h"
#include "engine/Runtime.h"
#include "engine/SignIn.h"
#include "engine/ui/TestInput.h"
#include "lib/FileLoader.h"
#include "net/ZQMainGame.h"
#include "screens/account/ChangeLoginDlg.h"
#include "screens/account/LoginDlg.h"
#include "screens/account/UserDlg.h"
#include "lib/ZQJSon.h"
#include "tests/loopback/Requests.h"
#include "tests/support/ScreenFixture.h"
#include "ui/MessageBoxDlg.h"
#include "ui/MessageOneBoxDlg.h"
#include "ui/NotiManager.h"

namespace {

using engine::Runtime;
using ZQEnum::COIN;

// Tests that pass true to BootToPage work against accounts on the loopback server. The names
// handed on by the nickname window are gathered in one list, so a test can tell both that a name
// was taken and how often.
class AccountTest : public zqtest::ScreenFixture {
protected:
    // The notice text stays in the manager after it was raised, so it is only meaningful after
    // ClearToast and one action.
    static std::string Toast() {
        const NotiManager* n = NotiManager::Instance();
        return n ? n->m_szMessage : std::string();
    }
    static void ClearToast() {
        if (NotiManager* n = NotiManager::Instance()) n->m_szMessage.clear();
    }
    static bool Shown(const char* path) { return engine::TestInput::FindShown(path) != nullptr; }
    static double Emeralds() { return ZQCoinManager::Instance()->GetCoin(COIN::EMERALD); }
    static void SetEmeralds(double n) { ZQCoinManager::Instance()->SetCoin(COIN::EMERALD, n); }

    // The nickname window opened as the settings open it; the names it hands on.
    LoginDlg* OpenNames() {
        LoginDlg* dlg = LoginDlg::Instance();
        if (!dlg) return nullptr;
        // This callback only records the pair and never closes the window, which lets one open
        // window serve a whole list of names.
        dlg->Show([this](const std::string& id, const std::string& name) { taken.emplace_back(id, name); });
        return dlg->IsShow() ? dlg : nullptr;
    }
    // Types the name and presses the button; waits for the server when it was asked.
    void Enter(LoginDlg& dlg, const std::string& name, const char* button) {
        // Without this, the notice of the name before could pass for the answer to this one.
        ClearToast();
        dlg.m_kInput1->text(name);
        // Read before the press, so that a request the press itself causes counts as new.
        const std::size_t asked = server->RequestCount("GetDBFile");
        ASSERT_TRUE(Press(std::string("LoginDlg/View/") + button));
        // A name refused on the device sends nothing, so there is nothing to wait for. The second
        // condition covers a check that has begun but whose request the server has not counted
        // yet.
        if (server->RequestCount("GetDBFile") > asked || dlg.IsChecking()) {
            ASSERT_TRUE(Pump([&] { return !dlg.IsChecking(); }));
        }
    }
    static int NameEvents() {
        int n = 0;
        for (const auto& e : engine::Analytics::Events())
            if (e.name == "Profile_Set_Name" && e.param == "Name") ++n;
        return n;
    }

    // One entry for each accepted name, as id and name; nothing in the fixture clears it during a
    // test.
    std::vector<std::pair<std::string, std::string>> taken;
};

TEST_F(AccountTest, EachNameGetsItsMessageAndOnlyAFreeNameIsTaken) {
    BootToPage(true);  // this player is "Tester" on the server
    // The window hands on the id saved on the device along with the name, so a known one is set
    // first.
    ZQMainGame::SetGameID("Guest_77");
    LoginDlg* dlg = OpenNames();
    ASSERT_NE(dlg, nullptr);
    // Lengths are counted in characters, not bytes: the single Korean syllable takes three bytes
    // yet is too short, and two is the least. Thirteen letters are refused and twelve pass.
    // Length, characters and bad words are settled on the device; only a name that passes them
    // costs a request.
    struct Case {
        const char* name;
        const char* message;  // nullptr: taken
        bool asksServer;
    } cases[] = {
        {"", "이름을 입력해주세요!", false},
        {"가", "2글자 이상이어야 합니다!", false},
        {"abcdefghijklm", "최대 12 글자 이하이어야 합니다!", false},
        {"용 사", "사용할 수 없는 닉네임 입니다.", false},
        {"용사\xF0\x9F\x98\x80", "사용할 수 없는 닉네임 입니다.", false},  // a surrogate pair
        {"admin77", "비속어가 있습니다!", false},
        {"Tester", "같은 이름이 존재합니다!", true},
        {"용사님", nullptr, true},
        {"abc123", nullptr, true},
        {"abcdefghijkl", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t asked = server->RequestCount("GetDBFile");
        const std::size_t before = taken.size();
        // An accepted name sets this to 1, so it goes back to 0 for each case. A 1 found
        // afterwards then comes from this name.
        ZQPlayerPrefs::SetString("ChangeName", "0");
        Enter(*dlg, c.name, "OKBtn");
        EXPECT_EQ(server->RequestCount("GetDBFile") > asked, c.asksServer);
        if (c.message) {
            EXPECT_EQ(Toast(), c.message);
            // A refusal must leave no trace but the notice: no name handed on and the free change
            // not used up.
            EXPECT_EQ(taken.size(), before);
            EXPECT_EQ(ZQPlayerPrefs::GetString("ChangeName"), "0");
        } else {
            ASSERT_EQ(taken.size(), before + 1);
            // the account the name belongs to: the id saved on this device
            EXPECT_EQ(taken.back(), (std::pair<std::string, std::string>{"Guest_77", c.name}));
            EXPECT_EQ(ZQPlayerPrefs::GetInt("ChangeName"), 1);
        }
        EXPECT_TRUE(dlg->IsShow()) << "the one who takes the name closes it";
        EXPECT_EQ(dlg->m_kInput1->text(), c.name) << "the input is kept";
    }
    // One event for each of the three accepted names, none for the refusals.
    EXPECT_EQ(NameEvents(), 3);
}

TEST_F(AccountTest, APaidRenameCostsTwoHundredEmeraldsOnceAndOnlyWhenTheNameIsTaken) {
    BootToPage(true);
    // Set before the window opens, because a change already used makes it show the priced button
    // instead of the plain one.
    ZQPlayerPrefs::SetString("ChangeName", "1");
    LoginDlg* dlg = OpenNames();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(Shown("LoginDlg/View/OKBtn"));
    ASSERT_TRUE(Shown("LoginDlg/View/PriceOKBtn"));
    SetEmeralds(450);

    // refused on the device or by the server: nothing paid
    for (const char* name : {"가", "admin77", "Tester"}) {
        SCOPED_TRACE(name);
        // The last of the three passes the checks on the device and is refused by the server, so
        // payment must wait for the server's answer.
        Enter(*dlg, name, "PriceOKBtn");
        EXPECT_FALSE(Toast().empty());
        EXPECT_EQ(Emeralds(), 450);
        EXPECT_TRUE(taken.empty());
    }

    // accepted: paid once, even when pressed again while the server checks
    const std::size_t asked = server->RequestCount("GetDBFile");
    dlg->m_kInput1->text("새이름");
    ASSERT_TRUE(Press("LoginDlg/View/PriceOKBtn"));
    // The second press falls while the first name is still being checked, and must start neither a
    // second request nor a second payment.
    ASSERT_TRUE(Press("LoginDlg/View/PriceOKBtn"));
    ASSERT_TRUE(Pump([&] { return !taken.empty() && !dlg->IsChecking(); }));
    // Extra frames give a late second callback or payment time to show up before the counts are
    // read.
    Runtime::Step(10);
    EXPECT_EQ(taken.size(), 1u);
    // 450 less the price of 200, taken once.
    EXPECT_EQ(Emeralds(), 250);
    EXPECT_EQ(server->RequestCount("GetDBFile"), asked + 1);

    // short of emeralds: the shortage notice, and the name is not even checked
    SetEmeralds(LoginDlg::kRenamePrice - 1);
    Enter(*dlg, "또다른이름", "PriceOKBtn");
    EXPECT_FALSE(dlg->IsChecking());
    // One emerald short, at 199: the balance is compared with the price before any request, and
    // nothing is deducted.
    EXPECT_EQ(Emeralds(), LoginDlg::kRenamePrice - 1);
    EXPECT_EQ(taken.size(), 1u);
}

TEST_F(AccountTest, TheProfileWearsTheSkinOfThePromotionGradeAndIdles) {
    BootToPage();
    for (int grade : {1, 3}) {
        SCOPED_TRACE(grade);
        // The grade is set before the window opens, and the window is closed after each round, so
        // the figure is dressed anew for the next grade.
        ZQHeroManager::Instance()->Grade(grade);
        BaseUI* w = OpenWindow("UserDlg");
        ASSERT_NE(w, nullptr);
        const zqtest::Worn worn = zqtest::WornBy(*UserDlg::Instance()->m_HeroUI.Get());
        EXPECT_EQ(worn.skin, "skin" + std::to_string(grade));
        // Accepts any clip with idle in its name, as the test does not fix which idle is played.
        EXPECT_NE(worn.clip.find("idle"), std::string::npos) << worn.clip;
        EXPECT_TRUE(worn.loops);
        w->Close();
    }
}

// ---- the sign-in window ----

class SignInTest : public AccountTest {
protected:
    // The sign-in state is static and outlives a test, so it is reset and set up again here.
    // Setting the player only says who would sign in; whether a sign-in succeeds is chosen by each
    // test.
    void SetUp() override {
        AccountTest::SetUp();
        engine::SignIn::Reset();
        engine::SignIn::Initialize(engine::SignInConfig::Default());
        engine::SignIn::Activate();
        engine::SignIn::SetPlayer("g_player_1", "Platform Name");
    }
    // The restart is recognised by the scene that is active. The change may take a few frames, so
    // the tests poll this after a clear.
    static bool Restarted() { return engine::SceneManager::ActiveScene() == "LoadGame"; }
    // Gives an empty string unless the box is up, so it can be polled for a text without matching
    // a message that was already closed.
    static std::string OneBoxText() {
        const MessageOneBoxDlg* box = MessageOneBoxDlg::Instance();
        return box && box->IsShow() && box->m_Message ? box->m_Message->text() : std::string();
    }
};

TEST_F(SignInTest, ThePanelFollowsTheOpenerAndTheAccountKind) {
    BootToPage();
    ChangeLoginDlg* dlg = ChangeLoginDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    struct Case {
        const char* what;
        const char* loginType;  // nullptr: the first start
        const char* panel;
    } cases[] = {{"first start", nullptr, "First"}, {"guest", "Guest", "Guest"}, {"game services", "Google", "Google"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // LoginShow is the opening of the first start and ignores the account kind; Show picks the
        // panel by the saved login type, which therefore has to be written first.
        if (c.loginType) {
            FileLoader::SetString("LoginType", c.loginType);
            dlg->Show();
        } else {
            dlg->LoginShow(nullptr);
        }
        // All three panels are checked each time, so a panel left over from the case before is
        // caught too.
        for (const char* panel : {"First", "Guest", "Google"})
            EXPECT_EQ(Shown((std::string("ChangeLoginDlg/View/") + panel).c_str()), std::string(panel) == c.panel)
                << panel;
        dlg->Close();
    }
}

TEST_F(SignInTest, GameServicesSignInStoresThePlatformPlayerOrFallsBackToAGuest) {
    BootToPage();
    ChangeLoginDlg* dlg = ChangeLoginDlg::Instance();
    struct Case {
        const char* what;
        bool signedIn, interactive;
        const char* loginType;
    } cases[] = {
        {"signed in already", true, false, "Google"},
        {"an interactive sign-in", false, true, "Google"},
        {"a failed sign-in", false, false, "Guest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the identity left by the case before, so each round is a true first start.
        FileLoader::DeleteAll();
        engine::SignIn::SetSignedIn(c.signedIn);
        engine::SignIn::SetInteractiveResult(c.interactive);
        int closed = 0;
        dlg->LoginShow([&] { ++closed; });
        // Opening the window has already stored a guest id. It is read before the press, because a
        // successful sign-in replaces it.
        const std::string guest = FileLoader::GetString("GameID");
        ASSERT_TRUE(Press("ChangeLoginDlg/View/First/GoogleBtn"));
        ASSERT_TRUE(Pump([&] { return closed > 0; }, 10));
        EXPECT_EQ(FileLoader::GetString("UserInfo"), "1");
        EXPECT_EQ(FileLoader::GetString("LoginType"), c.loginType);
        const bool google = std::string(c.loginType) == "Google";
        // After a failed sign-in the guest id from the opening is kept and also serves as the
        // name.
        EXPECT_EQ(ZQMainGame::GetGameID(), google ? "g_player_1" : guest);
        EXPECT_EQ(FileLoader::GetString("Name"), google ? "Platform Name" : guest);
        EXPECT_FALSE(Restarted()) << "the first start goes on to its login";
    }
}

TEST_F(SignInTest, ALinkTheServerTakesSwitchesTheDeviceToThePlatformId) {
    // The guest must be a real account on the server, since the link moves that account to another
    // id.
    BootToPage(true, "Guest_linker");
    FileLoader::SetString("UserInfo", "1");
    FileLoader::SetString("LoginType", "Guest");
    FileLoader::SetString("Name", "Tester");
    ZQMainGame::SetGameID("Guest_linker");
    engine::SignIn::SetSignedIn(true);
    ChangeLoginDlg* dlg = ChangeLoginDlg::Instance();
    dlg->Show();
    ASSERT_TRUE(Press("ChangeLoginDlg/View/Guest/LinkBtn"));
    ASSERT_TRUE(Pump([&] { return OneBoxText() == "구글 연동이 되었습니다"; }));
    // The server has agreed by now, but the device keeps the guest identity until the box is
    // closed.
    EXPECT_EQ(FileLoader::GetString("LoginType"), "Guest") << "taken when the message closes";
    ASSERT_TRUE(Press("MessageOneBoxDlg/View/OKBtn"));
    EXPECT_EQ(FileLoader::GetString("LoginType"), "Google");
    EXPECT_EQ(ZQMainGame::GetGameID(), "g_player_1");
    // The link keeps the nickname; the platform's own player name is used only by the sign-in of a
    // first start.
    EXPECT_EQ(FileLoader::GetString("Name"), "Tester");
    EXPECT_EQ(FileLoader::GetString("UserInfo"), "1");
    EXPECT_FALSE(dlg->IsShow());
    // The platform id now leads to the same account number as before, so the progress went along
    // and no new account was made.
    EXPECT_EQ(server->AccountOf("g_player_1"), account);
}

TEST_F(SignInTest, ARefusedLinkAsksAndItsOkGivesUpTheGuestData) {
    BootToPage(true, "Guest_linker");
    {
        // the platform account plays elsewhere already
        zqtest::RawClient other(server->Port());
        // Logs in once under the platform id from a second connection, which creates the account
        // that makes the later link be refused.
        engine::Json login = zqtest::loopback::LoginOf("g_player_1");
        login->Set("Type", engine::MakeValue("Google"));
        ASSERT_GT(server->AccountOf("Guest_linker"), 0);
        ASSERT_EQ(zqtest::loopback::ResultOf(other.Ask(login)), "ok");
    }
    engine::SignIn::SetSignedIn(true);
    ChangeLoginDlg* dlg = ChangeLoginDlg::Instance();
    // Cancel comes first because OK wipes the device and restarts, after which the window could
    // not be tried again.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        FileLoader::SetString("LoginType", "Guest");
        // A setting that has nothing to do with the identity serves as a marker: it survives
        // Cancel and is gone after OK, which shows that the clear covers more than the login.
        FileLoader::SetString("Language", "1");
        ZQMainGame::SetGameID("Guest_linker");
        dlg->Show();
        ASSERT_TRUE(Press("ChangeLoginDlg/View/Guest/LinkBtn"));
        ASSERT_TRUE(Pump([&] { return MessageBoxDlg::Instance()->IsShow(); }));
        EXPECT_EQ(MessageBoxDlg::Instance()->m_Title->text(), "확인");
        EXPECT_NE(MessageBoxDlg::Instance()->m_Message->text().find("이미 구글 아이디에"), std::string::npos);
        ASSERT_TRUE(Press(ok ? "MessageBoxDlg/View/OKBtn" : "MessageBoxDlg/View/CancelBtn"));
        if (!ok) {
            EXPECT_FALSE(dlg->IsShow());
            EXPECT_EQ(ZQMainGame::GetGameID(), "Guest_linker");
            EXPECT_EQ(FileLoader::GetString("Language"), "1");
            EXPECT_FALSE(Restarted());
        } else {
            // Read as a number, so both a missing key and a stored 0 count as signed out.
            EXPECT_EQ(FileLoader::GetInt("UserInfo"), 0);
            EXPECT_FALSE(FileLoader::HasKey("GameID"));
            EXPECT_FALSE(FileLoader::HasKey("Language"));
            ASSERT_TRUE(Pump([] { return Restarted(); }, 5));
        }
    }
}

TEST_F(SignInTest, AFailedSignInForTheLinkSaysSoAndClosesWithTheMessage) {
    BootToPage();
    engine::SignIn::SetSignedIn(false);
    engine::SignIn::SetInteractiveResult(false);
    FileLoader::SetString("LoginType", "Guest");
    ChangeLoginDlg* dlg = ChangeLoginDlg::Instance();
    dlg->Show();
    ASSERT_TRUE(Press("ChangeLoginDlg/View/Guest/LinkBtn"));
    ASSERT_TRUE(Pump([&] { return OneBoxText() == "구글 접속을 실패하였습니다!"; }, 10));
    // The last request recorded must not be the link request: with the sign-in failed there is no
    // platform id to link to.
    EXPECT_TRUE(held->sent.empty() || ZQJSon::GetString(held->sent.back(), "File") != "./file/ChangeLogin");
    ASSERT_TRUE(Press("MessageOneBoxDlg/View/OKBtn"));
    EXPECT_FALSE(dlg->IsShow());
    // A failed link leaves the player the guest they were.
    EXPECT_EQ(FileLoader::GetString("LoginType"), "Guest");
}

TEST_F(SignInTest, AGameServicesSignOutClearsTheDeviceAndRestarts) {
    BootToPage();
    FileLoader::SetString("LoginType", "Google");
    FileLoader::SetString("UserInfo", "1");
    // An unrelated setting again, to show that signing out clears the device settings as well.
    FileLoader::SetString("BGM", "0");
    ZQMainGame::SetGameID("g_player_1");
    ChangeLoginDlg* dlg = ChangeLoginDlg::Instance();
    dlg->Show();
    ASSERT_TRUE(Press("ChangeLoginDlg/View/Google/LogOutBtn"));
    // The clear is checked before the restart is waited for: the new scene must not find the old
    // identity.
    EXPECT_EQ(FileLoader::GetInt("UserInfo"), 0);
    EXPECT_FALSE(FileLoader::HasKey("GameID"));
    EXPECT_FALSE(FileLoader::HasKey("BGM"));
    EXPECT_FALSE(dlg->IsShow());
    ASSERT_TRUE(Pump([] { return Restarted(); }, 5));
}

TEST_F(SignInTest, AGuestSignOutAsksFirstThenClearsTheDeviceAndRestarts) {
    BootToPage();
    FileLoader::SetString("LoginType", "Guest");
    FileLoader::SetString("UserInfo", "1");
    FileLoader::SetString("BGM", "0");
    ZQMainGame::SetGameID("Guest_out");
    ChangeLoginDlg* dlg = ChangeLoginDlg::Instance();
    // Cancel goes first, since the clear and restart that follow OK end the test.
    for (const char* answer : {"MessageBoxDlg/View/CancelBtn", "MessageBoxDlg/View/OKBtn"}) {
        SCOPED_TRACE(answer);
        // Opened again in each round, so the second answer does not depend on what Cancel left on
        // screen.
        dlg->Show();
        ASSERT_TRUE(Press("ChangeLoginDlg/View/Guest/LogOutBtn"));
        ASSERT_TRUE(MessageBoxDlg::Instance()->IsShow());
        EXPECT_EQ(MessageBoxDlg::Instance()->m_Message->text(), "게스트로그인");
        ASSERT_TRUE(Press(answer));
        if (std::string(answer).ends_with("CancelBtn")) {
            EXPECT_EQ(FileLoader::GetString("UserInfo"), "1");
            EXPECT_EQ(FileLoader::GetString("BGM"), "0");
            EXPECT_FALSE(Restarted());
        }
    }
    // The loop ended with OK, so from here the cleared state is expected.
    EXPECT_EQ(FileLoader::GetInt("UserInfo"), 0);
    EXPECT_FALSE(FileLoader::HasKey("GameID"));
    EXPECT_FALSE(FileLoader::HasKey("BGM"));
    EXPECT_FALSE(dlg->IsShow());
    ASSERT_TRUE(Pump([] { return Restarted(); }, 5));
}

}  // namespace
