// The view trees in code: every registered window tree has each child its
// window's code uses, wired to the window, also in a copy; the game scene
// composes them all.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQLib.h"
#include "tests/support/GameFixture.h"
#include "ui/MainUI.h"
#include "ui/MessageBoxDlg.h"
#include "ui/ViewBuilder.h"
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

TEST_F(ViewTreeTest, ABuilderBindingAChildWithoutWhatItNeedsIsReported) {
    std::size_t recorded = 0;
    auto tree = BuildTemplate("MessageBoxDlg", [&](GameObject& root) {
        ViewBuilder<MessageBoxDlg> v(root);
        auto view = v.Image("View").Visible();
        view.Node("Title").Bind(&MessageBoxDlg::m_Title);       // no text on it
        view.Button("OKBtn", "확인").Click("Click_Okay");       // no such operation
        view.Child("Message").Bind(&MessageBoxDlg::m_Message);  // never made
        recorded = v.recorded().size();
    });
    EXPECT_TRUE(Log::Contains("MessageBoxDlg: 'View/Title' is not a control"));
    EXPECT_TRUE(Log::Contains("MessageBoxDlg: 'View/OKBtn' is not a button calling Click_Okay"));
    EXPECT_TRUE(Log::Contains("MessageBoxDlg: the view tree has no 'View/Message'"));
    EXPECT_EQ(recorded, 4u);

    // a copy lacking a bound child fails the check, and the broken build
    // does not stand for the registered window
    const auto& bindings = ViewTree::BindingsOf("MessageBoxDlg");
    ASSERT_FALSE(bindings.empty());
    for (const auto& b : bindings) EXPECT_NE(b.need, "a button calling Click_Okay");
    GameObject* copy = ViewTree::Create("MessageBoxDlg", nullptr);
    ASSERT_NE(copy, nullptr);
    ViewTree::At(*copy, "View/CancelBtn")->name("Gone");
    EXPECT_FALSE(ViewTree::Bind(*copy, *copy->GetComponent<MessageBoxDlg>(), bindings));
    EXPECT_TRUE(Log::Contains("the view tree has no 'View/CancelBtn'"));
    EXPECT_EQ(ViewTree::Create("NoSuchWindow", nullptr), nullptr);
}

TEST_F(ViewTreeTest, TheGameSceneComposesEveryRegisteredWindowUnderTheUIRoot) {
    BootToGame();
    Runtime::Step();
    GameObject* ui = MainUI::Instance()->gameObject();
    for (const auto& e : ViewTree::All()) {
        SCOPED_TRACE(e.name);
        // a window's children may share its name (a "Title" label): the window is the one it owns
        bool found = false;
        std::function<void(GameObject&)> walk = [&](GameObject& at) {
            if (found) return;
            if (at.name() == e.name && e.owner(at)) found = true;
            for (const auto& c : at.children()) walk(*c);
        };
        walk(*ui);
        EXPECT_TRUE(found);
    }
    EXPECT_FALSE(Log::Contains("the view tree has no"));
    EXPECT_FALSE(Log::Contains("' is not "));
}
