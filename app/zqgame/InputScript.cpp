#include "app/zqgame/InputScript.h"

#include <sstream>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/ZQLib.h"

namespace app {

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
        auto number = [&](double& v) { return static_cast<bool>(ls >> v) && v >= 0; };
        if (cmd == "wait") {
            if (!number(s.value)) goto bad;
        } else if (cmd == "frame") {
            s.kind = ScriptStep::Frame;
            if (!number(s.value)) goto bad;
        } else if (cmd == "press" || cmd == "until") {
            s.kind = cmd == "press" ? ScriptStep::Press : ScriptStep::Until;
            if (!(ls >> s.name)) goto bad;
            s.value = 60;
            if (s.kind == ScriptStep::Until) {
                double t;
                if (ls >> t) s.value = t;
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
            goto bad;
        }
        out.push_back(s);
        continue;
    bad:
        error = "input script line " + std::to_string(n) + ": cannot read '" + line + "'";
        return false;
    }
    return true;
}

namespace {

engine::GameObject* FindShown(const std::string& name) {
    for (auto* r : engine::Runtime::Roots()) {
        std::vector<engine::GameObject*> stack{r};
        while (!stack.empty()) {
            auto* g = stack.back();
            stack.pop_back();
            if (!g->activeInHierarchy()) continue;
            if (ZQLib::IsEqual(&g->name(), &name)) return g;
            for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(it->get());
        }
    }
    return nullptr;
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
                if (auto* g = FindShown(s.name)) {
                    ++actions_;
                    g->SendMessage("OnClick");
                } else {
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
    return "# a new player: wait for the title, then play\n"
           "until Title 10\n"
           "wait 5\n"
           "until TopRankingUI 30\n"
           "press PlayBtn\n";
}

}  // namespace app
