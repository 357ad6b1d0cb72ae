#pragma once
// A small script of player actions for the headless runner, one per line:
//   wait SECONDS          let game time pass
//   frame N               wait until frame N
//   press NAME            click the shown object named NAME (or at the path "A/B")
//   press-if-shown NAME   the same, and nothing when it is not shown
//   hold NAME SECONDS     press the shown object NAME and release it after
//                         SECONDS; the script waits meanwhile (nothing when
//                         it is not shown)
//   type NAME TEXT        put TEXT (the rest of the line) into the input field NAME,
//                         as a player who taps it, types and leaves it
//   slide NAME VALUE      set the slider NAME to VALUE, from 0 to 1
//   slide-if-shown NAME VALUE  the same, and nothing when it is not shown
//   choose NAME INDEX     pick option INDEX (from 0) of the drop-down NAME
//   gui LABEL             press the debug button labelled LABEL (the rest of the line)
//   escape                press the Escape (back) key
//   until NAME [SECONDS]  wait until an object named NAME is shown (default 60 s);
//                         "A|B" waits for the first of several
//   repeat N ... end      run the lines in between N times; each round takes
//                         at least one frame
//   pause / resume        send the app to the background and back
//   quit                  end the run
// NAME#N names the N-th shown object called NAME (depth first from the scene
// roots, counting from 1), as list rows sharing their template's name are.
// Blank lines and lines starting with '#' are ignored. Numbers are plain
// decimals from 0 up to the longest run; anything else refuses the line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace app {

// The longest run (--seconds) and so the longest wait and the last frame a script can name.
inline constexpr double kMaxSeconds = 1e7;
inline constexpr double kMaxFrames = kMaxSeconds * 30;

struct ScriptStep {
    enum Kind {
        Wait,
        Frame,
        Press,
        PressIfShown,
        Hold,
        Type,
        Slide,
        SlideIfShown,
        Choose,
        Gui,
        Escape,
        Until,
        Repeat,
        End,
        Pause,
        Resume,
        Quit
    } kind;
    std::string name;
    double value = 0;
    int line = 0;
    std::string text;  // type's text, gui's label
    // Repeat: the index of its end; End: the index of its repeat.
    std::size_t jump = 0;
};

// Parses a script; false with a message naming the bad line.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& out, std::string& error);

// Runs steps as the frames go by.
class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)), left_(steps_.size(), 0) {}
    // A run that ends during a hold lets the pointer go.
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    // Called once before each frame.
    void BeforeFrame();
    bool Done() const { return next_ >= steps_.size(); }
    int Actions() const { return actions_; }

private:
    bool StepReady(ScriptStep& s);
    void Act(const ScriptStep& s);
    std::vector<ScriptStep> steps_;
    // Rounds still to run, kept at each end step.
    std::vector<int64_t> left_;
    std::size_t next_ = 0;
    double waitUntil_ = -1;
    int actions_ = 0;
    // The object a hold keeps pressed, until releaseAt_.
    engine::Handle<engine::GameObject> held_;
    bool holding_ = false;
    double releaseAt_ = 0;
};

// The road a new player takes from the title to the game page, then a
// player's play for as long as the run lasts: hunting, level-ups and a boss
// challenge every round.
const char* DefaultScript();

}  // namespace app
