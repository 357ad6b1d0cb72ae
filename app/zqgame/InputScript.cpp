#include "app/zqgame/InputScript.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <system_error>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"

namespace app {

namespace {

const std::string kSeconds = "it wants seconds from 0 to " + std::to_string(static_cast<int64_t>(kMaxSeconds));
const std::string kFrames = "it wants a frame number from 0 to " + std::to_string(static_cast<int64_t>(kMaxFrames));

// A whole word as a number of seconds or frames, inside what a run can reach.
bool ReadNumber(std::istringstream& ls, double max, double& v) {
    std::string word;
    if (!(ls >> word)) return false;
    const char* end = word.data() + word.size();
    auto [at, ec] = std::from_chars(word.data(), end, v);
    return ec == std::errc() && at == end && v >= 0 && v <= max;  // NaN fails both
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptStep>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::string cmd;
        if (!(ls >> cmd) || cmd[0] == '#') continue;
        ScriptStep s{ScriptStep::Wait, {}, 0, n};
        std::string why, extra;
        if (cmd == "wait" || cmd == "frame") {
            const bool frame = cmd == "frame";
            if (frame) s.kind = ScriptStep::Frame;
            if (!ReadNumber(ls, frame ? kMaxFrames : kMaxSeconds, s.value)) {
                why = frame ? kFrames : kSeconds;
                goto bad;
            }
        } else if (cmd == "press" || cmd == "press-if-shown" || cmd == "until") {
            s.kind = cmd == "press"            ? ScriptStep::Press
                     : cmd == "press-if-shown" ? ScriptStep::PressIfShown
                                               : ScriptStep::Until;
            if (!(ls >> s.name)) {
                why = "it wants an object name";
                goto bad;
            }
            s.value = 60;
            if (s.kind == ScriptStep::Until && !(ls >> std::ws).eof() && !ReadNumber(ls, kMaxSeconds, s.value)) {
                why = kSeconds;
                goto bad;
            }
        } else if (cmd == "escape") {
            s.kind = ScriptStep::Escape;
        } else if (cmd == "pause") {
            s.kind = ScriptStep::Pause;
        } else if (cmd == "resume") {
            s.kind = ScriptStep::Resume;
        } else if (cmd == "quit") {
            s.kind = ScriptStep::Quit;
        } else {
            why = "no such action";
            goto bad;
        }
        if (ls >> extra) {
            why = "unexpected '" + extra + "'";
            goto bad;
        }
        out.push_back(s);
        continue;
    bad:
        error = "input script line " + std::to_string(n) + ": cannot read '" + line + "' (" + why + ")";
        return false;
    }
    return true;
}

namespace {

// The first of the names "A|B" that is shown.
engine::GameObject* FindShown(const std::string& names) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = names.find('|', from);
        const std::string name = names.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        if (!name.empty())
            if (auto* g = engine::TestInput::FindShown(name)) return g;
        if (bar == std::string::npos) return nullptr;
        from = bar + 1;
    }
}

}  // namespace

bool ScriptRunner::StepReady(ScriptStep& s) {
    double now = engine::Time::timeAsDouble();
    switch (s.kind) {
        case ScriptStep::Wait:
            if (waitUntil_ < 0) waitUntil_ = now + s.value;
            if (now + 1e-9 < waitUntil_) return false;
            waitUntil_ = -1;
            return true;
        case ScriptStep::Frame: return engine::Time::frameCount() >= static_cast<int64_t>(s.value);
        case ScriptStep::Until:
            if (waitUntil_ < 0) waitUntil_ = now + s.value;
            if (FindShown(s.name)) {
                waitUntil_ = -1;
                return true;
            }
            if (now >= waitUntil_) {
                engine::Log::Warning("input script line " + std::to_string(s.line) + ": '" + s.name +
                                     "' was not shown in time");
                waitUntil_ = -1;
                return true;
            }
            return false;
        default: return true;
    }
}

void ScriptRunner::BeforeFrame() {
    while (next_ < steps_.size()) {
        ScriptStep& s = steps_[next_];
        if (!StepReady(s)) return;
        ++next_;
        switch (s.kind) {
            case ScriptStep::Press:
            case ScriptStep::PressIfShown:
                if (auto* g = engine::TestInput::FindShown(s.name)) {
                    ++actions_;
                    engine::TestInput::Click(g);
                } else if (s.kind == ScriptStep::Press) {
                    engine::Log::Warning("input script line " + std::to_string(s.line) + ": no shown object '" +
                                         s.name + "' to press");
                }
                break;
            case ScriptStep::Escape:
                ++actions_;
                engine::Input::PressKey(engine::KeyCode::Escape);
                break;
            case ScriptStep::Pause: engine::Runtime::SetPaused(true); break;
            case ScriptStep::Resume: engine::Runtime::SetPaused(false); break;
            case ScriptStep::Quit: engine::Application::Quit(); break;
            default: break;
        }
    }
}

const char* DefaultScript() {
    return "# a new player's road: on the title, sign in as a guest (a saved\n"
           "# identity logs in without the dialog); on the ranking page, play;\n"
           "# then the game page runs\n"
           "until GuestBtn|PlayBtn 60\n"
           "press-if-shown GuestBtn\n"
           "until PlayBtn 60\n"
           "press PlayBtn\n"
           "# hunt a while, level up, then challenge the boss of the stage;\n"
           "# after a lost fight the death box waits for OK; a press every\n"
           "# 25 s keeps the power-saving screen away\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown BossBtn\n"
           "wait 30\n"
           "press-if-shown DieDlg/View/OKBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 20\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown BossBtn\n"
           "wait 30\n"
           "press-if-shown DieDlg/View/OKBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 25\n"
           "press-if-shown LevelUpBtn\n"
           "wait 20\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown LevelUpBtn\n"
           "press-if-shown BossBtn\n"
           "wait 30\n"
           "press-if-shown DieDlg/View/OKBtn\n";
}

}  // namespace app
