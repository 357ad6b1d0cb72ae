// The first-start sign-in (the guest identity it stores, its panel and its
// close) and the nickname dialog (its button, placeholder, banned words and
// the name it hands on).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQTableManager.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "lib/FileLoader.h"
#include "net/ZQMainGame.h"
#include "screens/account/ChangeLoginDlg.h"
#include "screens/account/LoginDlg.h"
#include "tests/support/GameFixture.h"

namespace {

// The dialogs as the game scene has them.
class AccountDialogsTest : public zqtest::GameFixture {
protected:
    // The two ASSERTs come last because a fatal failure in SetUp makes gtest skip the test body.
    // Every test below can therefore use dlg and names without a null check.
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();
        dlg = ChangeLoginDlg::Instance();
        names = LoginDlg::Instance();
        ASSERT_NE(dlg, nullptr);
        ASSERT_NE(names, nullptr);
    }
    // A guest login is complete when the three id keys and Name all hold the same id. The failing
    // key is streamed so that one odd key out of four can be told apart.
    static void ExpectGuestLogin(const std::string& id) {
        EXPECT_EQ(FileLoader::GetString("UserInfo"), "1");
        EXPECT_EQ(FileLoader::GetString("LoginType"), "Guest");
        for (const char* key : {"GameID", "GameID2", "GameID3", "Name"}) EXPECT_EQ(FileLoader::GetString(key), id) << key;
    }
    static bool Shown(const char* path) { return engine::TestInput::FindShown(path) != nullptr; }
    // The result of GetItem is dereferenced unchecked, so call this only when the inventory holds
    // an emerald record. It returns a reference, so NCount(n) changes the live balance.
    static ZQStruct::SLOTITEM& Emeralds() {
        return *ZQInvenManager::Instance()->GetItem(ZQEnum::CoinItem(ZQEnum::COIN::EMERALD));
    }

    ChangeLoginDlg* dlg = nullptr;
    LoginDlg* names = nullptr;
};

// regex_match has to consume the whole string, and a number may not have a leading zero: "Guest_0"
// and "Guest_42" pass, while "Guest_", "Guest_042" and "Guest_42x" fail.
bool IsGuestID(const std::string& id) { return std::regex_match(id, std::regex("Guest_(0|[1-9][0-9]*)")); }

}  // namespace

TEST_F(AccountDialogsTest, FirstStartMakesAGuestOnACleanSettingsFileAndTheGuestButtonHandsOver) {
    // Settings left over without any saved identity. Making a new guest has to wipe them, which
    // the HasKey checks after LoginShow confirm.
    FileLoader::SetString("Language", "1");
    FileLoader::SetString("BGM", "0");
    int closed = 0;
    dlg->LoginShow([&] { ++closed; });

    const std::string id = FileLoader::GetString("GameID");
    EXPECT_TRUE(IsGuestID(id)) << id;
    ExpectGuestLogin(id);
    EXPECT_FALSE(FileLoader::HasKey("Language"));
    EXPECT_FALSE(FileLoader::HasKey("BGM"));
    EXPECT_TRUE(dlg->IsShow());
    EXPECT_TRUE(dlg->m_bLogin);
    EXPECT_TRUE(Shown("ChangeLoginDlg/View/First/GuestBtn"));
    // Showing the dialog must not run the callback yet; it belongs to the close.
    EXPECT_EQ(closed, 0);

    // what the title logs in with after the close is on disk
    FileLoader::ForgetLoaded();
    ExpectGuestLogin(id);

    // the guest button keeps that identity and closes: the opener runs once
    ASSERT_TRUE(engine::TestInput::Click("GuestBtn"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dlg->IsShow());
    EXPECT_FALSE(Shown("ChangeLoginDlg/View"));
    ExpectGuestLogin(id);
    // Closing a dialog that is already closed must not run the callback a second time, so the
    // count stays at 1.
    dlg->Close();
    EXPECT_EQ(closed, 1);
}

TEST_F(AccountDialogsTest, SavedIdentityIsKeptWithTheOtherSettings) {
    struct Case {
        const char* gameID;
        const char* gameID2;
        const char* expected;
    };
    // Neither case sets GameID3 or Name. In the second, GameID is empty and GameID2 holds
    // "Guest_7", so LoginShow has to pick that id and write it to all four keys for
    // ExpectGuestLogin to pass.
    const Case cases[] = {
        {"Guest_42", "", "Guest_42"},
        {"", "Guest_7", "Guest_7"},  // the first non-empty of the three
    };
    for (const auto& c : cases) {
        // LoginShow filled GameID3 and Name in the previous round, so each case starts from empty
        // settings to keep the earlier id out of it.
        FileLoader::DeleteAll();
        FileLoader::SetString("Language", "2");
        FileLoader::SetString("GameID", c.gameID);
        FileLoader::SetString("GameID2", c.gameID2);
        dlg->LoginShow(nullptr);
        ExpectGuestLogin(c.expected);
        // The other settings survive here, unlike on a first start: the wipe goes with making a
        // new guest, not with every LoginShow.
        EXPECT_EQ(FileLoader::GetString("Language"), "2") << c.expected;
        dlg->Close();
    }
}

TEST_F(AccountDialogsTest, EmptySavedIdIsNoIdentity) {
    // a key without an id would send a login without an account
    FileLoader::SetString("GameID", "");
    // Serves as a probe: Language disappears only if the empty GameID led down the new-guest path,
    // so its absence below shows that the key's mere presence was not taken for an identity.
    FileLoader::SetString("Language", "2");
    dlg->LoginShow(nullptr);
    const std::string id = FileLoader::GetString("GameID");
    EXPECT_TRUE(IsGuestID(id)) << id;
    ExpectGuestLogin(id);
    EXPECT_FALSE(FileLoader::HasKey("Language"));
}

TEST_F(AccountDialogsTest, GuestIdsDoNotFollowTheClock) {
    // same device clock, different devices: different accounts
    const std::string a = ChangeLoginDlg::MakeGuestID();
    const std::string b = ChangeLoginDlg::MakeGuestID();
    EXPECT_TRUE(IsGuestID(a)) << a;
    EXPECT_TRUE(IsGuestID(b)) << b;
    EXPECT_NE(a, b);
}

TEST_F(AccountDialogsTest, NicknameDialogShowsOneButtonByTheServerKeptSetting) {
    ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
    ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
    // The placeholder is compared with its English text below, so the language is fixed before the
    // dialog is shown.
    ZQLocalization::Instance()->SetLanguage(1);
    struct Case {
        const char* changeName;
        bool paid;
    };
    // The order matters: the case without a ChangeName has to run first, because the later ones
    // store the key and nothing removes it between rounds. A missing key and "0" both give the
    // free button, "1" the paid one.
    for (const Case& c : {Case{nullptr, false}, Case{"0", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.changeName ? c.changeName : "(none)");
        if (c.changeName) ZQPlayerPrefs::SetString("ChangeName", c.changeName);
        names->Show(nullptr);
        EXPECT_TRUE(names->IsShow());
        // The two expectations are opposites, so exactly one of the buttons may be visible in each
        // case.
        EXPECT_EQ(Shown("LoginDlg/View/OKBtn"), !c.paid);
        EXPECT_EQ(Shown("LoginDlg/View/PriceOKBtn"), c.paid);
        EXPECT_EQ(names->Placeholder->text(), "Enter a nickname...");
        names->Close();
    }
}

TEST_F(AccountDialogsTest, ThePaidButtonWithoutEmeraldsHandsOnNothing) {
    ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
    ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
    // One emerald short is the highest balance that still cannot pay, so a comparison that is off
    // by one would let this rename through.
    Emeralds().NCount(LoginDlg::kRenamePrice - 1);
    ZQPlayerPrefs::SetString("ChangeName", "1");
    int got = 0;
    names->Show([&](const std::string&, const std::string&) { ++got; });
    names->m_kInput1->text("용사");
    ASSERT_TRUE(engine::TestInput::Click("LoginDlg/View/PriceOKBtn"));
    EXPECT_EQ(got, 0);
    // The refusal must also leave the balance alone; checking the callback by itself would miss a
    // charge without a rename.
    EXPECT_EQ(Emeralds().NCount(), LoginDlg::kRenamePrice - 1);
}

TEST_F(AccountDialogsTest, NicknameDialogLoadsTheBannedWords) {
    ASSERT_NE(names->m_kText, nullptr) << "the scene gives the dialog its banned-word table";
    ZQArrayManager* tables = ZQArrayManager::Instance();
    // Emptied first, so that words loaded earlier cannot satisfy the check; whatever is in the
    // list afterwards came from Show.
    tables->m_kBisok.clear();
    names->Show(nullptr);
    EXPECT_FALSE(tables->m_kBisok.empty());
    // One banned and one ordinary name are tried together, since a filter that refused everything
    // would pass the first check alone.
    EXPECT_FALSE(tables->IsAllowString("운영자놀이"));
    EXPECT_TRUE(tables->IsAllowString("용사"));
}
