// Message boxes, notices, toasts and the talk window, each on its own view
// tree as the game scene composes it.
#include <gtest/gtest.h>

#include "data/ZQGlobal.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "tests/support/GameFixture.h"
#include "ui/InGameNotice.h"
#include "ui/MessageBoxDlg.h"
#include "ui/MessageOneBoxDlg.h"
#include "ui/NotiManager.h"
#include "ui/NoticeMessage.h"
#include "ui/TalkBoxDg.h"
#include "ui/ViewTree.h"

using namespace engine;

namespace {

// Opens message views, clicks their buttons by path and steps frames to see what they show, when
// they close and which callbacks run. The fixture puts one Canvas in the scene and Make builds a
// named view tree under it, so a test holds the component and reads its texts directly. Time is
// counted in frames, 30 to the second. The boxes also share the static flags g_GameStop and
// g_bUIPause, which tests set by hand to play the part of other code.
class MessagesTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        canvas = CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Gives null both when no tree comes back for the name and when its root lacks a W, so a null
    // result does not tell the two apart.
    template <class W>
    W* Make(const std::string& name) {
        GameObject* g = ViewTree::Create(name, canvas);
        return g ? g->GetComponent<W>() : nullptr;
    }
    GameObject* canvas = nullptr;
};

// The toasts on the screen and their texts.
std::vector<std::string> Toasts(const NotiManager* spawner) {
    // Inactive and destroyed children are passed over, since a finished toast may still hang under
    // the spawner. The texts come in child order, which the tests compare as oldest first.
    std::vector<std::string> out;
    for (auto& c : spawner->gameObject()->children())
        if (c->name() == "Toast" && c->activeSelf() && !c->IsDestroyed())
            out.push_back(c->GetComponentInChildren<Text>()->text());
    return out;
}

}  // namespace

TEST_F(MessagesTest, TheConfirmBoxRunsTheChosenActionAndStopsCombatOnlyWhileItStoppedIt) {
    auto* box = Make<MessageBoxDlg>("MessageBoxDlg");
    ASSERT_NE(box, nullptr);
    int ok = 0, cancel = 0;
    // The counters are captured by reference and run on through all the showings below, so later
    // checks look at totals.
    const auto show = [&](const std::string& title) { box->Show([&] { ++ok; }, [&] { ++cancel; }, title, "정말?"); };

    show("");
    EXPECT_TRUE(box->IsShow());
    // An empty title is replaced by a default one.
    EXPECT_EQ(box->m_Title->text(), "확인");
    EXPECT_EQ(box->m_Message->text(), "정말?");
    EXPECT_TRUE(ZQGlobal::g_GameStop);
    ASSERT_TRUE(TestInput::Click("MessageBoxDlg/View/OKBtn"));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(box->IsShow());
    EXPECT_FALSE(ZQGlobal::g_GameStop);

    show("재접속");
    EXPECT_EQ(box->m_Title->text(), "재접속");
    ASSERT_TRUE(TestInput::Click("MessageBoxDlg/View/CancelBtn"));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);

    // Escape's close runs neither action
    show("재접속");
    box->OnEscKey();
    // The total is still one OK and one cancel from the two earlier showings.
    EXPECT_EQ(ok + cancel, 2);
    EXPECT_FALSE(ZQGlobal::g_GameStop);

    // combat stopped by someone else stays stopped
    ZQGlobal::g_GameStop = true;
    show("");
    box->Close();
    EXPECT_TRUE(ZQGlobal::g_GameStop);
}

TEST_F(MessagesTest, ShowingTheShownConfirmBoxReplacesOnlyItsTextsAndActions) {
    auto* box = Make<MessageBoxDlg>("MessageBoxDlg");
    std::string ran;
    box->Show([&] { ran += "first"; }, nullptr, "하나", "첫째");
    box->Show([&] { ran += "second"; }, nullptr, "둘", "둘째");
    EXPECT_EQ(box->m_Title->text(), "둘");
    EXPECT_EQ(box->m_Message->text(), "둘째");
    box->Click_OK();
    EXPECT_EQ(ran, "second");
    // The second Show found the stop flag already set by the first. The box must still count that
    // stop as its own, or combat would stay halted after the close.
    EXPECT_FALSE(ZQGlobal::g_GameStop);
}

TEST_F(MessagesTest, DuringASummonResultTheConfirmBoxIsRefusedAndLoggedButTheReconnectionBoxWaits) {
    auto* box = Make<MessageBoxDlg>("MessageBoxDlg");
    ZQGlobal::g_bUIPause = true;
    bool ran = false;
    box->Show([&] { ran = true; }, nullptr, "구매", "살까요?");
    EXPECT_FALSE(box->IsShow());
    EXPECT_FALSE(ZQGlobal::g_GameStop);
    EXPECT_TRUE(Log::Contains("refused while a summon result plays: 구매"));

    // Ask differs from Show here: it holds the request back while g_bUIPause is set. Ten frames
    // pass without a box, and within two frames of the flag clearing it appears.
    MessageBoxDlg::Ask([&] { ran = true; }, nullptr, "재접속", "다시 접속하시겠습니까?");
    Runtime::Step(10);
    EXPECT_FALSE(box->IsShow());
    ZQGlobal::g_bUIPause = false;
    Runtime::Step(2);
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->m_Title->text(), "재접속");
    box->Click_OK();
    EXPECT_TRUE(ran);
}

TEST_F(MessagesTest, AOneButtonMessageOverAnotherRunsTheOldCallbackFirst) {
    auto* box = Make<MessageOneBoxDlg>("MessageOneBoxDlg");
    std::vector<std::string> seen;
    // The callback reads the message at the moment it runs. Seeing the first text there proves
    // that it is called before the second Show overwrites the box.
    box->Show("첫째", [&] { seen.push_back("first closed over " + box->m_Message->text()); });
    box->Show("둘째", [&] { seen.push_back("second closed"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"first closed over 첫째"}));
    EXPECT_TRUE(box->IsShow());
    EXPECT_EQ(box->m_Message->text(), "둘째");
    ASSERT_TRUE(TestInput::Click("MessageOneBoxDlg/View/OKBtn"));
    EXPECT_EQ(seen.back(), "second closed");
    EXPECT_FALSE(box->IsShow());
}

TEST_F(MessagesTest, AToastRepeatedStraightAfterIsDroppedUntilTheMemoryClearsHalfASecondLater) {
    auto* spawner = Make<NotiManager>("NotiManager");
    ASSERT_NE(spawner, nullptr);
    NoticeMessage::Show("A");
    NoticeMessage::Show("A");
    EXPECT_EQ(Toasts(spawner), (std::vector<std::string>{"A"}));
    // At 30 frames a second, 15 frames are the half second after which the same text may show
    // again.
    Runtime::Step(15);  // 0.5 s after the dropped repeat
    NoticeMessage::Show("A");
    EXPECT_EQ(Toasts(spawner), (std::vector<std::string>{"A", "A"}));
    NoticeMessage::Show("B");
    EXPECT_EQ(Toasts(spawner).size(), 3u) << "another text always shows";
    // This is frame 60. The first A came at frame 0 and has run its 2 s; the second A and B came
    // at frame 15 and last until frame 75, which the next 15 frames reach.
    Runtime::Step(45);  // 2 s after the first
    EXPECT_EQ(Toasts(spawner), (std::vector<std::string>{"A", "B"}));
    Runtime::Step(15);
    EXPECT_TRUE(Toasts(spawner).empty());

    // each toast takes the colour
    NoticeMessage::Show("C", Color{1, 0, 0, 1});
    for (auto& c : spawner->gameObject()->children())
        if (c->activeSelf()) {
            // The background image sits on the toast's root, while its text is in a child.
            EXPECT_EQ(c->GetComponent<Image>()->color(), (Color{1, 0, 0, 1}));
        }
}

TEST_F(MessagesTest, AToastsCallbackRunsTwoSecondsLaterAlsoWhenTheToastIsDroppedAsARepeat) {
    Make<NotiManager>("NotiManager");
    Make<NoticeMessage>("NoticeMessage");
    int quits = 0;
    NoticeMessage::Show("같은 유저로 접속이 되었습니다!", [&] { ++quits; });
    NoticeMessage::Show("같은 유저로 접속이 되었습니다!", [&] { ++quits; });
    // One frame short of the 60 that make 2 s, so neither callback may have run yet.
    Runtime::Step(59);
    EXPECT_EQ(quits, 0);
    Runtime::Step(1);
    // Both callers get their callback, though the second toast was a repeat. A caller may
    // therefore hang needed work on it.
    EXPECT_EQ(quits, 2);
}

TEST_F(MessagesTest, ASecondNoticeIsDroppedWhileTheFirstStillClosesAtThreeSeconds) {
    auto* notice = Make<InGameNotice>("InGameNotice");
    notice->Show("주변에 적이 없습니다!");
    Runtime::Step(30);
    notice->Show("둘째");
    EXPECT_EQ(notice->m_Message->text(), "주변에 적이 없습니다!");
    // Frames 30 + 59 = 89, one short of 3 s. The second Show at frame 30 must not restart the
    // count, or the notice would stay until frame 120.
    Runtime::Step(59);
    EXPECT_TRUE(notice->IsShow());
    Runtime::Step(1);
    EXPECT_FALSE(notice->IsShow());
}

TEST_F(MessagesTest, TheTalkWindowTypesEachPageAfterAPauseAndHoldsIt) {
    auto* talk = Make<TalkBoxDg>("TalkBoxDg");
    ASSERT_NE(talk, nullptr);
    // The ampersand parts the pages, so this talk has the pages A and B.
    talk->Show(nullptr, "A&B", 100, nullptr, true);
    // (frame, text) at each change: 0.3 s pause, 0.06 s per character (each
    // wait ends on a frame), 1 s on the whole page
    std::vector<std::pair<int, std::string>> changes{{0, talk->m_kText->text()}};
    for (int f = 1; f <= 100; ++f) {
        Runtime::Step();
        if (talk->m_kText->text() != changes.back().second) changes.emplace_back(f, talk->m_kText->text());
    }
    // The pause takes 9 frames and one character 0.06 * 30 = 1.8, rounded up to 2, so A appears at
    // 9 + 2 = 11. It is held for 30 frames, the text empties at 41, and B follows 11 frames later
    // at 52.
    const std::vector<std::pair<int, std::string>> expected{{0, ""}, {11, "A"}, {41, ""}, {52, "B"}};
    EXPECT_EQ(changes, expected);
    EXPECT_TRUE(talk->IsShow());
}

TEST_F(MessagesTest, ATapCompletesThePageAndOnTheWholeFirstPageClosesTheTalk) {
    auto* talk = Make<TalkBoxDg>("TalkBoxDg");
    talk->Show(nullptr, "ABCDE&FGHIJ", 100, nullptr, true);
    // A comes at frame 11 and B at 13, so the tap lands in the middle of the page.
    Runtime::Step(13);
    EXPECT_EQ(talk->m_kText->text(), "AB");
    ASSERT_TRUE(TestInput::Click("TalkBoxDg/View"));
    // The tap's effect is given two frames, the length of one character's wait.
    Runtime::Step(2);
    EXPECT_EQ(talk->m_kText->text(), "ABCDE");
    EXPECT_TRUE(talk->IsShow());
    ASSERT_TRUE(TestInput::Click("TalkBoxDg/View"));
    EXPECT_FALSE(talk->IsShow());
    Runtime::Step(90);
    EXPECT_EQ(talk->m_kText->text(), "ABCDE") << "the typing stopped with the close";

    // on a later page a tap completes it and the window stays
    talk->Show(nullptr, "AB&FGHIJ", 100, nullptr, true);
    // F and G are due about frames 54 and 56, after the first page and its one-second hold, so 120
    // frames leave ample room.
    ASSERT_TRUE(zqtest::GameFixture::RunUntil([&] { return talk->m_kText->text() == "FG"; }, 120));
    ASSERT_TRUE(TestInput::Click("TalkBoxDg/View"));
    Runtime::Step(2);
    EXPECT_EQ(talk->m_kText->text(), "FGHIJ");
    EXPECT_TRUE(talk->IsShow());

    // without m_bClosed a tap does nothing
    talk->Close();
    talk->Show(nullptr, "ABCDE", 100, nullptr, false);
    Runtime::Step(13);
    ASSERT_TRUE(TestInput::Click("TalkBoxDg/View"));
    Runtime::Step(2);
    // Typing went on at its own pace: two characters at frame 13 and the third at frame 15. A tap
    // that counted would have given the whole page.
    EXPECT_EQ(talk->m_kText->text(), "ABC");
}
