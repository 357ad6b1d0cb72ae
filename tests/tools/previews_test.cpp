// The preview scenes: the boss-show preview's start-up and shows, the
// skeleton clip switcher.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/PdAction.h"
#include "battle/ZQHero.h"
#include "data/ZQTableManager.h"
#include "engine/Animation.h"
#include "engine/DebugButtons.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SkeletonAnimation.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"
#include "tools/preview/AniTool.h"
#include "tools/ToolScenes.h"
#include "tools/preview/SpineAniTool.h"
#include "tools/preview/ToolHero.h"

using engine::GameObject;

namespace {

// Registration comes first so that the scene can be found by its name.
void LoadPreview(const std::string& name) {
    tools::RegisterToolScenes();
    engine::Runtime::LoadSceneNow(name);
}

// Converts seconds to steps at 30 a second. Adding 0.5 rounds to the nearest step: 0.9 s gives
// 27.5, cut to 27, where plain truncation could lose a step to float error.
void StepSeconds(float s) { engine::Runtime::Step(static_cast<int>(s * 30 + 0.5f)); }

// The tool is looked up straight after loading, with no step in between, so each test's clock
// starts at zero.
class AniToolPreview : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadPreview("AniTool");
        tool = engine::FindObjectOfType<AniTool>();
        ASSERT_NE(tool, nullptr);
    }
    // Reads the handle afresh on each call, because the start-up replaces the "Boss" object with
    // "skin1" and a stored pointer would miss the change.
    ZQAniObject* Actor() const { return tool->m_kObject.Get(); }
    engine::Animation* ShowPlayer() const { return tool->m_kProduction->GetComponent<engine::Animation>(); }
    AniTool* tool = nullptr;
};

// The steps bracket the two events: 0.9 s and 1.1 s lie either side of the request at 1 s, 3.8 s
// and 4.1 s either side of the creation at 4 s.
TEST_F(AniToolPreview, AsksForTheSheetsAfter1sAndCreatesTheActor3sLater) {
    ZQTableManager* tables = ZQTableManager::Instance();
    ASSERT_NE(tables, nullptr);
    StepSeconds(0.9f);
    EXPECT_FALSE(tables->m_bUpdateCSV);
    StepSeconds(0.2f);
    EXPECT_TRUE(tables->m_bUpdateCSV);  // no reply comes: the wait goes on regardless
    StepSeconds(2.7f);
    EXPECT_EQ(Actor()->gameObject()->name(), "Boss");
    EXPECT_FALSE(tool->m_kProduction->m_bBegin);
    StepSeconds(0.3f);
    EXPECT_EQ(Actor()->gameObject()->name(), "skin1");
    EXPECT_EQ(Actor()->m_nID, 0);
    EXPECT_TRUE(tool->m_kProduction->m_bBegin);
    // the preview hero is the hero, on the team its id gives
    ASSERT_NE(dynamic_cast<ToolHero*>(ZQHero::Instance()), nullptr);
    EXPECT_EQ(ZQHero::Instance()->gameObject()->name(), "skin1");
}

// Two seconds falls between the request for the sheets and the creation of the actor. Four more
// bring the clock to 6 s, well past the 4 s at which the actor would have appeared.
TEST_F(AniToolPreview, ARunPressedEarlyStopsTheStartUpAndPlaysItsShow) {
    StepSeconds(2);
    engine::Log::Clear();
    tool->OnRun(3);
    EXPECT_TRUE(ShowPlayer()->IsPlaying("simob3"));
    StepSeconds(4);
    EXPECT_EQ(Actor()->gameObject()->name(), "Boss");  // never created
    EXPECT_FALSE(tool->m_kProduction->m_bBegin);
}

TEST_F(AniToolPreview, AllRunPlaysTheOpeningShowThenRandomOnes) {
    // Lets the start-up finish first, since the actor exists only from about 4 s.
    StepSeconds(4.2f);
    tool->AllRun();
    EXPECT_TRUE(ShowPlayer()->IsPlaying("simob0"));
    const float first = ShowPlayer()->GetClip("simob0")->length;
    // The extra 0.1 s is three steps, enough for the next show to have begun once the first clip
    // has run out.
    StepSeconds(first + 0.1f);
    bool another = false;
    // The follow-up is random, so any of simob1 to simob4 will do; simob0 is left out because it
    // would only show that the opening was still playing.
    for (int n = 1; n <= 4; ++n) another = another || ShowPlayer()->IsPlaying("simob" + std::to_string(n));
    EXPECT_TRUE(another);
}

class SpineAniToolPreview : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadPreview("SpineAniTool");
        tool = engine::FindObjectOfType<SpineAniTool>();
        ASSERT_NE(tool, nullptr);
        // One update happens before each test, so the tool has already dealt with its starting
        // value of 0.
        engine::Runtime::Step();
    }
    // Track 0 has no entry until a clip is set; that case comes back as an empty string, which the
    // tests compare against directly.
    std::string Current() const {
        auto entry = tool->m_kskeletonAnimation->state()->GetCurrent(0);
        return entry ? entry->Animation()->Name() : std::string();
    }
    SpineAniTool* tool = nullptr;
};

TEST_F(SpineAniToolPreview, PlaysTheClipThenAppearanceAndReportsMissingClips) {
    EXPECT_EQ(tool->m_nPrev, 0);
    EXPECT_EQ(Current(), "");  // 0 at start is no change: nothing applied
    EXPECT_FLOAT_EQ(tool->SetAnimation(1), 0.8f);
    EXPECT_EQ(Current(), "attack01");
    EXPECT_FALSE(tool->m_kskeletonAnimation->loop());
    // 0.9 s outlasts the 0.8 s that SetAnimation returned, so the switch to the follow-up clip has
    // happened by then.
    StepSeconds(0.9f);
    EXPECT_EQ(Current(), "appearance");

    // Clearing the log ties the message below to this call alone.
    engine::Log::Clear();
    EXPECT_FLOAT_EQ(tool->SetAnimation(4), 0.5f);
    EXPECT_TRUE(engine::Log::Contains("애니메이션 없음attack04"));
    // A missing clip leaves the running one in place.
    EXPECT_EQ(Current(), "appearance");
}

TEST_F(SpineAniToolPreview, TheInspectorValueAndTheButtonSwitchClips) {
    // Writing the field changes nothing by itself; the next step notices that it differs from
    // m_nPrev, applies clip 2 and stores 2 there.
    tool->m_nAnimation = 2;
    engine::Runtime::Step();
    EXPECT_EQ(tool->m_nPrev, 2);
    EXPECT_EQ(Current(), "attack02");
    // The button goes to clip 1 and also starts simob1 on the separate m_kAnimation player.
    engine::DebugButtons::PressLabel("click");
    engine::Runtime::Step();
    EXPECT_EQ(Current(), "attack01");
    EXPECT_TRUE(tool->m_kAnimation->IsPlaying("simob1"));
}

TEST_F(SpineAniToolPreview, ASkeletonWithoutAppearanceCountsHalfASecond) {
    auto* obj = GameObject::Create("Plain");
    auto* skel = engine::spine::SkeletonAnimation::AddToGameObject(
        obj, engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/Char1"));
    auto* plain = obj->AddComponent<SpineAniTool>();
    // This object is built by hand, so the handle is set here, before the first step updates the
    // component.
    plain->m_kskeletonAnimation = engine::Handle<engine::spine::SkeletonAnimation>(skel);
    engine::Runtime::Step();
    engine::Log::Clear();
    EXPECT_FLOAT_EQ(plain->SetAnimation(1), 0.5f);
    EXPECT_TRUE(engine::Log::Contains("애니메이션 없음appearance"));
}

// The tool program boots a preview by name and plays a script on it.
TEST(ToolProgramScenes, BootsAPreviewHeadlessAndPressesItsDebugButtons) {
    zqtest::TempDir dir;
    const auto script = dir.path / "script.txt";
    // The script lasts about 1 s, inside the 2 s the program is given. The stream is a temporary,
    // so the file is flushed and closed before the program starts.
    std::ofstream(script) << "wait 0.5\ngui Click\nwait 0.5\n";
    const auto log = dir.path / "log.txt";
    // The operator id is removed from the child's environment so that a value set on the host
    // cannot affect the run. Paths are quoted in case they contain spaces.
    const std::string cmd = std::string("env -u ZQ_OPERATOR_ID \"") + ZQ_TOOL_BINARY + "\" --quiet --scene GrapthTest2 --seconds 2" +
                            " --data \"" + dir.path.string() + "\" --input \"" + script.string() + "\" --log \"" +
                            log.string() + "\" 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    // The output is read to its end before pclose; a child writing to a full pipe would otherwise
    // block while the test waited for it.
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int st = ::pclose(p);
    // The exit status has a meaning only after a normal exit; death by a signal stops the test
    // here and prints the output.
    ASSERT_TRUE(WIFEXITED(st)) << out;
    EXPECT_EQ(WEXITSTATUS(st), 0) << out;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    // the button fitted the scene's six points and printed their table
    EXPECT_NE(text.str().find("> "), std::string::npos) << text.str().substr(0, 400);
    EXPECT_EQ(text.str().find("> 0.00004 1 1 1 1 1 <"), std::string::npos);
    EXPECT_EQ(text.str().find("[error]"), std::string::npos);
}

}  // namespace
