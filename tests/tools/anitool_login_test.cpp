// The boss-show preview logs in like the game, against the loopback server.
#include <gtest/gtest.h>

#include <string>

#include "data/ZQHeroManager.h"
#include "engine/Runtime.h"
#include "lib/FileLoader.h"
#include "screens/account/LoginDlg.h"
#include "tests/support/NetFixture.h"
#include "tools/ToolScenes.h"
#include "tools/preview/AniTool.h"

namespace {

class AniToolLogin : public zqtest::NetFixture {
protected:
    // The preview scene with its connection pointed at the test server.
    void Open() {
        tools::RegisterToolScenes();
        engine::Runtime::LoadSceneNow("AniTool");
        // The request manager is looked up only after this first frame, and the socket needs it to
        // exist.
        engine::Runtime::Step();
        ASSERT_NE(Requests(), nullptr);
        Requests()->CreateSocket({"hostA"}, server->Port());
    }
};

// The saved account has to be stored before the scene opens, so that it is there when the preview
// starts and no dialog has to be answered.
TEST_F(AniToolLogin, ASavedAccountLogsInOnceTheSheetsAreUpdated) {
    FileLoader::SetString("UserInfo", "1");
    FileLoader::SetString("LoginType", "Guest");
    FileLoader::SetString("ID", "preview-1");
    FileLoader::SetString("Name", "Previewer");
    Open();
    ASSERT_TRUE(Pump([] { return ZQHeroManager::Instance() && ZQHeroManager::Instance()->m_bLoaded; }, 600));
    EXPECT_EQ(ZQHeroManager::Instance()->m_szName, "Previewer");
}

TEST_F(AniToolLogin, WithoutOneItAsksForANameAndSavesWhatIsChosen) {
    Open();
    ASSERT_TRUE(Pump([] { return LoginDlg::Instance() && LoginDlg::Instance()->IsShow(); }, 600));
    EXPECT_EQ(FileLoader::GetString("LoginType"), "Guest");
    // While the dialog is open the login type is already stored, but UserInfo is not yet "1"; that
    // value appears only with the choice.
    EXPECT_NE(FileLoader::GetString("UserInfo"), "1");
    // the dialog hands back the account chosen
    engine::FindObjectOfType<AniTool>()->CBGuestLoginFuc("preview-2", "Neo");
    // No frame runs between the callback and these checks, so the choice must be saved within the
    // call itself. Only the login that follows needs pumping.
    EXPECT_EQ(FileLoader::GetString("UserInfo"), "1");
    EXPECT_EQ(FileLoader::GetString("ID"), "preview-2");
    EXPECT_EQ(FileLoader::GetString("Name"), "Neo");
    ASSERT_TRUE(Pump([] { return ZQHeroManager::Instance() && ZQHeroManager::Instance()->m_bLoaded; }, 600));
    EXPECT_EQ(ZQHeroManager::Instance()->m_szName, "Neo");
}

}  // namespace
