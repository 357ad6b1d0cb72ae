// The view trees in code: every registered window tree has each child its
// window's code uses, wired to the window, also in a copy; the game scene
// composes them all.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQLib.h"
#include "tests/support/GameFixture.h"
#include "ui/MainUI.h"
#include "ui/MessageBoxDlg.h"
#include "ui/ViewTree.h"

using namespace engine;

namespace {
class ViewTreeTest : public zqtest::GameFixture {};
}  // namespace

TEST_F(ViewTreeTest, EveryRegisteredWindowHasTheChildrenItsCodeUses) {
    ASSERT_FALSE(ViewTree::All().empty());
    GameObject* canvas = CreateUIObject("Canvas");
    for (const auto& e : ViewTree::All()) {
        SCOPED_TRACE(e.name);
        GameObject* live = ViewTree::Create(e.name, canvas);
        ASSERT_NE(live, nullptr);
        Component* w = e.owner(*live);
        ASSERT_NE(w, nullptr) << "no window component on the tree's root";
        EXPECT_EQ(std::string(w->TypeName()), e.name);
        for (const auto& b : e.bindings()) {
            GameObject* at = ViewTree::At(*live, b.path);
            ASSERT_NE(at, nullptr) << "no '" << b.path << "'";
            EXPECT_TRUE(b.check(*w, *at)) << "'" << b.path << "' is not " << b.need << " of the copy";
        }
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(ViewTreeTest, ATreeLackingABoundChildOrItsControlIsReported) {
    auto tree = BuildTemplate("MessageBoxDlg", [](GameObject& root) {
        auto* box = root.AddComponent<MessageBoxDlg>();
        GameObject* view = ViewTree::Node(root, "View");
        ViewTree::Node(*view, "Title");  // no text on it
        ViewTree::Label(*view, "Message");
        ViewTree::Button(*view, "OKBtn", "확인");
        EXPECT_FALSE(ViewTree::Bind(root, *box, MessageBoxDlg::Bindings()));
    });
    EXPECT_TRUE(Log::Contains("MessageBoxDlg: 'View/Title' is not a control"));
    EXPECT_TRUE(Log::Contains("MessageBoxDlg: the view tree has no 'View/CancelBtn'"));

    // a button bound to an operation the window lacks fails its check
    GameObject* root = tree.get();
    ViewBinding typo = viewbind::Click("View/OKBtn", "Click_Okay");
    EXPECT_FALSE(typo.wire(*root->GetComponent<MessageBoxDlg>(), *ViewTree::At(*root, "View/OKBtn")));
    EXPECT_EQ(ViewTree::Create("NoSuchWindow", nullptr), nullptr);
}

TEST_F(ViewTreeTest, TheGameSceneComposesEveryRegisteredWindowUnderTheUIRoot) {
    BootToGame();
    Runtime::Step();
    GameObject* ui = MainUI::Instance()->gameObject();
    for (const auto& e : ViewTree::All()) {
        SCOPED_TRACE(e.name);
        GameObject* g = ZQLib::Search(ui, e.name);
        ASSERT_NE(g, nullptr);
        EXPECT_NE(e.owner(*g), nullptr);
    }
    EXPECT_FALSE(Log::Contains("the view tree has no"));
    EXPECT_FALSE(Log::Contains("' is not "));
}
