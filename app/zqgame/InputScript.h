#pragma once
// A small script of player actions for the headless runner, one per line:
//   wait SECONDS          let game time pass
//   frame N               wait until frame N
//   press NAME            click the shown object named NAME (or at the path "A/B")
//   press-if-shown NAME   the same, and nothing when it is not shown
//   escape                press the Escape (back) key
//   until NAME [SECONDS]  wait until an object named NAME is shown (default 60 s);
//                         "A|B" waits for the first of several
//   pause / resume        send the app to the background and back
//   quit                  end the run
// Blank lines and lines starting with '#' are ignored. Numbers are plain
// decimals from 0 up to the longest run; anything else refuses the line.
#include <string>
#include <vector>

namespace app {

// The longest run (--seconds) and so the longest wait and the last frame a script can name.
inline constexpr double kMaxSeconds = 1e7;
inline constexpr double kMaxFrames = kMaxSeconds * 30;

struct ScriptStep {
    enum Kind { Wait, Frame, Press, PressIfShown, Escape, Until, Pause, Resume, Quit } kind;
    std::string name;
    double value = 0;
    int line = 0;
};

// Parses a script; false with a message naming the bad line.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& out, std::string& error);

// Runs steps as the frames go by.
class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
    // Called once before each frame.
    void BeforeFrame();
    bool Done() const { return next_ >= steps_.size(); }
    int Actions() const { return actions_; }

private:
    bool StepReady(ScriptStep& s);
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    double waitUntil_ = -1;
    int actions_ = 0;
};

// The road a new player takes from the title to the game page, then a
// player's play: hunting, level-ups and a boss challenge now and then.
const char* DefaultScript();

}  // namespace app
