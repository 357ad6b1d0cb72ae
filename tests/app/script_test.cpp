// The runner's input script: what it reads and refuses, and what its actions
// do to a small scene on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zqgame/InputScript.h"
#include "engine/Component.h"
#include "engine/DebugButtons.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;

// One script line and whether the parser should take it. The test wraps the line in a small
// script, so a row needs neither a line break nor a comment.
struct ScriptCase {
    const char* line;
    bool accepted;
};

TEST(RunnerScript, NumbersOutsideARunAreRefusedLines) {
    // The limits are tested on both sides: 10000000 seconds and 300000000 frames pass, one more of
    // either fails. They agree at 30 frames a second. Spellings a C number parser would take, such
    // as nan, inf and 0x10, are refused, as are numbers with something after them. Positions after
    // "#" count from 1, so "Row#0" fails.
    const ScriptCase cases[] = {
        {"wait 0", true},
        {"wait 2.5", true},
        {"wait 10000000", true},
        {"frame 300", true},
        {"frame 300000000", true},
        {"until Title", true},
        {"until Title 5", true},
        {"press PlayBtn", true},
        {"press-if-shown GuestBtn", true},
        {"until GuestBtn|PlayBtn 60", true},
        {"press Row#3/BuyBtn", true},
        {"press Row#12", true},
        {"type NameInput 홍길동 the second", true},
        {"type NameInput", true},
        {"slide Volume 0", true},
        {"slide Volume 0.5", true},
        {"slide Volume 1", true},
        {"slide-if-shown PowerSavingDlg/View/Slider 1", true},
        {"choose Language 4", true},
        {"gui Click2", true},
        {"gui Attack 1", true},
        {"hold UpBtn#2 1.5", true},
        {"hold UpBtn", false},
        {"hold UpBtn -1", false},
        {"hold UpBtn 2 more", false},
        {"press-if-shown", false},
        {"frame 1e300", false},
        {"frame 300000001", false},
        {"frame -1", false},
        {"frame nan", false},
        {"frame inf", false},
        {"frame 0x10", false},
        {"frame", false},
        {"wait 1e400", false},
        {"wait 10000001", false},
        {"wait -0.5", false},
        {"wait 5s", false},
        {"until Title -1", false},
        {"until Title 1e300", false},
        {"until Title soon", false},
        {"press", false},
        {"press PlayBtn twice", false},
        {"press Row#0", false},
        {"press Row#00/BuyBtn", false},
        {"type", false},
        {"slide Volume", false},
        {"slide Volume 1.5", false},
        {"slide Volume -0.1", false},
        {"slide Volume nan", false},
        {"slide-if-shown Volume", false},
        {"slide-if-shown Volume 2", false},
        {"choose Language", false},
        {"choose Language 1.5", false},
        {"choose Language -1", false},
        {"choose Language 2 3", false},
        {"gui", false},
        {"escape now", false},
        {"end", false},
        {"jump", false},
    };
    for (const auto& c : cases) {
        std::vector<app::ScriptStep> steps;
        std::string error;
        const std::string text = "# a script\n\n" + std::string(c.line) + "\n";
        EXPECT_EQ(app::ParseScript(text, steps, error), c.accepted) << c.line << ": " << error;
        if (c.accepted) {
            EXPECT_EQ(steps.size(), 1u) << c.line;
        } else {
            EXPECT_NE(error.find("input script line 3: cannot read '" + std::string(c.line) + "' ("),
                      std::string::npos)
                << error;
            // A refused script must leave no steps behind, so a caller cannot play part of it by
            // mistake.
            EXPECT_TRUE(steps.empty()) << c.line;
        }
    }
}

TEST(RunnerScript, AcceptedLinesKeepTheirValues) {
    std::vector<app::ScriptStep> steps;
    std::string error;
    // Mixes both line endings. The carriage return must not become part of a value or of the "gui"
    // text. Of "  two words " the spaces in front are dropped as separators and the one at the end
    // is kept, since it may be meant as typed.
    ASSERT_TRUE(app::ParseScript("wait 2.5\r\nframe 300000000\nuntil Title\nuntil Title 5\n"
                                 "type Name  two words \ngui Click 2\r\n",
                                 steps, error))
        << error;
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, app::ScriptStep::Wait);
    EXPECT_DOUBLE_EQ(steps[0].value, 2.5);
    EXPECT_EQ(steps[1].kind, app::ScriptStep::Frame);
    EXPECT_DOUBLE_EQ(steps[1].value, 3e8);
    EXPECT_DOUBLE_EQ(steps[2].value, 60);  // the default wait for a name
    EXPECT_DOUBLE_EQ(steps[3].value, 5);
    EXPECT_EQ(steps[3].line, 4);
    EXPECT_EQ(steps[4].name, "Name");
    EXPECT_EQ(steps[4].text, "two words ");  // the rest of the line, as typed
    EXPECT_EQ(steps[5].text, "Click 2");
}

TEST(RunnerScript, RepeatBlocksPairWithTheirEnds) {
    std::vector<app::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(app::ParseScript("repeat 2\n  repeat 0\n    escape\n  end\nend\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 5u);
    // The steps are 0 repeat, 1 repeat, 2 escape, 3 end, 4 end. Each repeat points to its own end
    // and each end back to its repeat, so the outer pair is 0 and 4 and the inner 1 and 3. A wrong
    // pairing would make the inner end jump to the outer loop. A repeat of 0 rounds is accepted.
    EXPECT_EQ(steps[0].jump, 4u);
    EXPECT_EQ(steps[4].jump, 0u);
    EXPECT_EQ(steps[1].jump, 3u);
    EXPECT_EQ(steps[3].jump, 1u);

    // An unclosed repeat is reported at the line where it opens, not at the end of the text. The
    // other messages name the line that could not be read. The texts are compared as prefixes, so
    // some stop before the explanation in brackets ends.
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"wait 1\nrepeat 3\nescape\n", "input script line 2: the repeat has no end"},
        {"repeat 3\nend\nend\n", "input script line 3: cannot read 'end' (no repeat to end)"},
        {"repeat 2.5\nend\n", "input script line 1: cannot read 'repeat 2.5' (it wants a whole number of rounds"},
        {"repeat\nend\n", "input script line 1: cannot read 'repeat' ("},
        {"repeat 300000001\nend\n", "input script line 1: cannot read 'repeat 300000001' ("},
        {"repeat 2\nend now\n", "input script line 2: cannot read 'end now' (unexpected 'now')"},
    };
    for (const auto& b : bad) {
        steps.clear();
        EXPECT_FALSE(app::ParseScript(b.text, steps, error)) << b.text;
        EXPECT_EQ(error.rfind(b.message, 0), 0u) << error;
        EXPECT_TRUE(steps.empty()) << b.text;
    }
    // The built-in script goes through the same parser as a user's file, so a mistake in it shows
    // here and not at the start of a run.
    EXPECT_TRUE(app::ParseScript(app::DefaultScript(), steps, error)) << error;
}

// ---------------------------------------------------------------- the actions

// Counts the clicks it gets and the frame of the last.
struct Clicks : engine::Component, engine::IPointerClickHandler {
    ENGINE_COMPONENT(Clicks, engine::Component)
    std::vector<double> at;
    std::vector<int64_t> frames;
    // Time and frame are noted together, so entry i of both lists belongs to the same click. Tests
    // use the frames to compare neighbouring clicks and the times to place a click within the
    // hour.
    void OnPointerClick(engine::PointerEventData&) override {
        at.push_back(engine::Time::timeAsDouble());
        frames.push_back(engine::Time::frameCount());
    }
};
ENGINE_NO_METHODS(Clicks)

// Draws one debug button and counts its presses.
struct GuiPanel : engine::Component {
    ENGINE_COMPONENT(GuiPanel, engine::Component)
    int pressed = 0;
    // Debug buttons are drawn anew in OnGUI, and the call that draws one also tells whether it was
    // pressed. A press can therefore be seen only in a frame in which this runs.
    void OnGUI() override {
        if (engine::DebugButtons::Button({0, 100, 100, 100}, "Click2")) ++pressed;
    }
};
ENGINE_NO_METHODS(GuiPanel)

// Notes the frames of its presses and releases.
struct Holds : engine::Component, engine::IPointerDownHandler, engine::IPointerUpHandler {
    ENGINE_COMPONENT(Holds, engine::Component)
    std::vector<int64_t> down, up;
    // Frame numbers are kept in place of times, so a hold's length can be compared exactly, with
    // no rounding.
    void OnPointerDown(engine::PointerEventData&) override { down.push_back(engine::Time::frameCount()); }
    void OnPointerUp(engine::PointerEventData&) override { up.push_back(engine::Time::frameCount()); }
};
ENGINE_NO_METHODS(Holds)

class RunnerActions : public zqtest::GameFixture {
protected:
    // Makes a plain named object with the click recorder on it. The script finds objects by name,
    // so several may share one, and a parent lets a path such as "Row#2/BuyBtn" be tested.
    static Clicks* Button(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Clicks>();
    }
    // Runs the script frame by frame, as the runner does.
    static void Play(const std::string& text, int frames) {
        // A failed assertion here returns from this helper alone, and the calling test goes on to
        // its own checks. Each call makes a new runner, so a script starts at its first line.
        std::vector<app::ScriptStep> steps;
        std::string error;
        ASSERT_TRUE(app::ParseScript(text, steps, error)) << error;
        app::ScriptRunner runner(std::move(steps));
        for (int i = 0; i < frames; ++i) {
            // The script acts before the step, so an action is handled in the frame it is made
            // for. The number of frames bounds the play: a script that has not finished by then is
            // left where it is.
            runner.BeforeFrame();
            engine::Runtime::Step();
        }
    }
    // Looks at warnings alone, so the same words logged at another level do not count.
    static bool Warned(const std::string& fragment) {
        for (const auto& e : engine::Log::Entries())
            if (e.level == engine::LogLevel::Warning && e.text.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(RunnerActions, EachActionReachesItsControl) {
    // four rows of one template, the second hidden: "Row#2" is the third made
    std::vector<Clicks*> rows, buys;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(Button("Row"));
        buys.push_back(Button("BuyBtn", rows.back()->gameObject()));
    }
    // Hidden rows are skipped in the numbering: with the second off, "Row#2" is rows[2], "Row#3"
    // is rows[3], and "Row#4" finds no object and gives a warning.
    rows[1]->gameObject()->SetActive(false);

    auto* field = GameObject::Create("NameInput")->AddComponent<engine::InputField>();
    std::vector<std::string> edits;
    field->onEndEdit().AddListener([&](std::string t) { edits.push_back(t); });
    // the slider sits on a child of the named object
    auto* volume = GameObject::Create("Volume");
    auto* slider = GameObject::Create("Handle", volume)->AddComponent<engine::Slider>();
    std::vector<float> slid;
    slider->onValueChanged().AddListener([&](float v) { slid.push_back(v); });
    auto* language = GameObject::Create("Language")->AddComponent<engine::Dropdown>();
    language->options({"Korean", "English", "Chinese"});
    std::vector<int> chosen;
    language->onValueChanged().AddListener([&](int v) { chosen.push_back(v); });
    auto* panel = GameObject::Create("Panel")->AddComponent<GuiPanel>();
    engine::Runtime::Step();

    // Mixes actions that work with ones that cannot: a row too many, option 3 of a list numbered 0
    // to 2, a button that is not drawn, and text for an object without an input field. The later
    // lines still have to run after a failed one. Eight frames leave room for the two rounds and
    // the rest.
    Play("repeat 2\n"
         "  press Row#2/BuyBtn\n"
         "end\n"
         "press Row#3\n"
         "press Row#4\n"
         "type NameInput 홍길동 2\n"
         "slide Volume 0.25\n"
         "slide-if-shown Volume 0.75\n"
         "slide-if-shown Missing 1\n"
         "choose Language 2\n"
         "choose Language 3\n"
         "gui Click2\n"
         "gui Click3\n"
         "type Volume x\n",
         8);

    EXPECT_EQ(buys[2]->at.size(), 2u);
    ASSERT_EQ(buys[2]->frames.size(), 2u);
    EXPECT_EQ(buys[2]->frames[1], buys[2]->frames[0] + 1) << "each round of a repeat takes a frame";
    EXPECT_TRUE(buys[0]->at.empty());
    EXPECT_TRUE(buys[1]->at.empty());
    EXPECT_EQ(rows[3]->at.size(), 1u);
    EXPECT_TRUE(Warned("no shown object 'Row#4' to press"));
    EXPECT_EQ(edits, std::vector<std::string>{"홍길동 2"});
    EXPECT_EQ(field->text(), "홍길동 2");
    EXPECT_FALSE(field->isFocused());
    // The slider is found on the child although the script names the parent. "slide" and
    // "slide-if-shown" both reach it, in script order, and the line for the missing object adds no
    // value.
    EXPECT_EQ(slid, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_FALSE(Warned("'Missing'")) << "a slider not shown is no mistake of the script";
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_TRUE(Warned("'Language' has 3 options, no option 3"));
    EXPECT_EQ(panel->pressed, 1);
    EXPECT_TRUE(Warned("no button 'Click3' was drawn"));
    EXPECT_TRUE(Warned("'Volume' has no input field"));
    // The list of drawn buttons still holds Click2 alone: asking for Click3 does not add it.
    EXPECT_EQ(engine::DebugButtons::Drawn(), std::vector<std::string>{"Click2"});
}

TEST_F(RunnerActions, ARepeatWithoutWaitsNeverHoldsAFrame) {
    auto* b = Button("Btn");
    engine::Runtime::Step();
    // The largest count the parser takes, around a body with no wait. A runner that played its
    // rounds in one go would never return from the first frame; five frames with five presses show
    // one round for each.
    Play("repeat 300000000\n  press Btn\nend\n", 5);
    EXPECT_EQ(b->at.size(), 5u);
}

TEST_F(RunnerActions, TheDefaultScriptChallengesTheBossInTheLastTenMinutesOfAnHour) {
    // the road's buttons and the page's, always shown
    auto* play = Button("PlayBtn");
    auto* boss = Button("BossBtn");
    auto* level = Button("LevelUpBtn");
    engine::Runtime::Step();
    // At 30 frames a second this is 108000 frames, one hour on the virtual clock. The last boss
    // press must then lie at 3000 s or later, which is inside the final ten minutes.
    Play(app::DefaultScript(), 3600 * 30);
    EXPECT_EQ(play->at.size(), 1u);
    ASSERT_FALSE(boss->at.empty());
    EXPECT_GE(boss->at.back(), 3000.0);
    // a round: four presses that keep the power-saving screen away and
    // three level-ups; the hour may end inside a round's presses, or
    // after them and before its boss press (the cave's minute is between)
    EXPECT_GE(level->at.size(), 7 * boss->at.size());
    // With 2 boss presses, for example, the level-up presses must number between 14 and 21: seven
    // for each finished round, and at most seven more from a round the hour cut off.
    EXPECT_LE(level->at.size(), 7 * (boss->at.size() + 1));
}

}  // namespace

TEST_F(RunnerActions, AHoldKeepsTheObjectPressedForItsSecondsAndTheScriptWaits) {
    engine::EventSystem::Reset();  // no press left over from an earlier run
    auto* held = GameObject::Create("UpBtn")->AddComponent<Holds>();
    Clicks* after = Button("NextBtn");
    const int64_t start = engine::Time::frameCount();
    // The 40 frames are chosen to tell a skipped hold from a waiting one. The first hold takes 30
    // of them; had the hold of the missing object waited its 5 seconds, 150 frames more, the
    // second press of NextBtn would not have arrived in time.
    Play("hold UpBtn 1\npress NextBtn\nhold Missing 5\npress NextBtn\n", 40);
    ASSERT_EQ(held->down.size(), 1u);
    ASSERT_EQ(held->up.size(), 1u);
    EXPECT_EQ(held->up[0] - held->down[0], 30) << "one second of frames";
    ASSERT_EQ(after->frames.size(), 2u);
    // The following line runs in the very frame of the release, not one later. The second press
    // then falls in that same frame too, because the hold in between is passed over at once.
    EXPECT_EQ(after->frames[0], held->up[0]) << "the next line waits for the release";
    EXPECT_EQ(after->frames[1], after->frames[0]) << "a hold of nothing shown takes no time";
    EXPECT_GE(held->down[0], start);
}
