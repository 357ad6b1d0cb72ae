// The first-start sign-in: the guest identity it stores and its close.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/GameObject.h"
#include "lib/FileLoader.h"
#include "screens/account/ChangeLoginDlg.h"
#include "tests/support/GameFixture.h"

namespace {

class ChangeLoginTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        dlg = engine::GameObject::Create("ChangeLoginDlg")->AddComponent<ChangeLoginDlg>();
    }
    static void ExpectGuestLogin(const std::string& id) {
        EXPECT_EQ(FileLoader::GetString("UserInfo"), "1");
        EXPECT_EQ(FileLoader::GetString("LoginType"), "Guest");
        for (const char* key : {"GameID", "GameID2", "GameID3", "Name"}) EXPECT_EQ(FileLoader::GetString(key), id) << key;
    }
    ChangeLoginDlg* dlg = nullptr;
};

bool IsGuestID(const std::string& id) { return std::regex_match(id, std::regex("Guest_(0|[1-9][0-9]*)")); }

}  // namespace

TEST_F(ChangeLoginTest, FirstStartMakesAGuestOnACleanSettingsFile) {
    FileLoader::SetString("Language", "1");
    FileLoader::SetString("BGM", "0");
    int closed = 0;
    dlg->LoginShow([&] { ++closed; });

    const std::string id = FileLoader::GetString("GameID");
    EXPECT_TRUE(IsGuestID(id)) << id;
    ExpectGuestLogin(id);
    EXPECT_FALSE(FileLoader::HasKey("Language"));
    EXPECT_FALSE(FileLoader::HasKey("BGM"));
    EXPECT_TRUE(dlg->bShow);
    EXPECT_TRUE(dlg->m_bLogin);
    EXPECT_EQ(closed, 0);

    // what the title logs in with after the close is on disk
    FileLoader::ForgetLoaded();
    ExpectGuestLogin(id);

    dlg->Close();
    dlg->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dlg->bShow);
}

TEST_F(ChangeLoginTest, SavedIdentityIsKeptWithTheOtherSettings) {
    struct Case {
        const char* gameID;
        const char* gameID2;
        const char* expected;
    };
    const Case cases[] = {
        {"Guest_42", "", "Guest_42"},
        {"", "Guest_7", "Guest_7"},  // the first non-empty of the three
    };
    for (const auto& c : cases) {
        FileLoader::DeleteAll();
        FileLoader::SetString("Language", "2");
        FileLoader::SetString("GameID", c.gameID);
        FileLoader::SetString("GameID2", c.gameID2);
        dlg->LoginShow(nullptr);
        ExpectGuestLogin(c.expected);
        EXPECT_EQ(FileLoader::GetString("Language"), "2") << c.expected;
    }
}

TEST_F(ChangeLoginTest, EmptySavedIdIsNoIdentity) {
    // a key without an id would send a login without an account
    FileLoader::SetString("GameID", "");
    FileLoader::SetString("Language", "2");
    dlg->LoginShow(nullptr);
    const std::string id = FileLoader::GetString("GameID");
    EXPECT_TRUE(IsGuestID(id)) << id;
    ExpectGuestLogin(id);
    EXPECT_FALSE(FileLoader::HasKey("Language"));
}

TEST_F(ChangeLoginTest, GuestIdsDoNotFollowTheClock) {
    // same device clock, different devices: different accounts
    const std::string a = ChangeLoginDlg::MakeGuestID();
    const std::string b = ChangeLoginDlg::MakeGuestID();
    EXPECT_TRUE(IsGuestID(a)) << a;
    EXPECT_TRUE(IsGuestID(b)) << b;
    EXPECT_NE(a, b);
}
