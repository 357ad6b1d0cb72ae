/*
 * Matches queued label presses and mouse clicks with buttons drawn during a GUI pass. BeginPass
 * moves the queue into pressed, Button records each label and takes at most one matching press,
 * and EndPass publishes the drawn labels and warns about presses left over. A press queued during
 * a pass therefore waits for the next one. The shared lists sit behind one mutex.
 */
#include "engine/DebugButtons.h"

#include <algorithm>
#include <mutex>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> queued;   // pressed by label before the pass
    std::vector<std::string> pressed;  // taken by this pass
    std::vector<std::string> drawing;
    std::vector<std::string> drawn;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool DebugButtons::Button(const Rect& r, const std::string& label) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.drawing.push_back(label);
    auto it = std::find(s.pressed.begin(), s.pressed.end(), label);
    if (it != s.pressed.end()) {
        // Only one entry is removed, so two queued presses of the same label go to two buttons
        // drawn with it.
        s.pressed.erase(it);
        return true;
    }
    if (!Input::GetMouseButtonDown(0)) return false;
    // the mouse has y up from the bottom; the layer measures from the top
    const Vector3 m = Input::mousePosition();
    // With a screen height of 1920, a mouse y of 1900 is 20 units below the top.
    return r.Contains({m.x, static_cast<float>(Device::ScreenHeight()) - m.y});
}

void DebugButtons::PressLabel(const std::string& label) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.queued.push_back(label);
}

std::vector<std::string> DebugButtons::Drawn() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.drawn;
}

void DebugButtons::BeginPass() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.pressed = std::move(s.queued);
    s.queued.clear();
    s.drawing.clear();
}

void DebugButtons::EndPass() {
    std::vector<std::string> untaken;
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        untaken = std::move(s.pressed);
        s.pressed.clear();
        s.drawn = std::move(s.drawing);
        s.drawing.clear();
    }
    // Logging happens after the lock is released, from a local list.
    for (const auto& label : untaken) Log::Warning("debug buttons: no button '" + label + "' was drawn to press");
}

void DebugButtons::Reset() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.queued.clear();
    s.pressed.clear();
    s.drawing.clear();
    s.drawn.clear();
}

}  // namespace engine
