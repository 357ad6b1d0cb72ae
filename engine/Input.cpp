/*
 * Collects input events as they arrive and publishes them one frame at a time. The press, move,
 * touch and wheel calls only fill pending fields; BeginFrame turns these into the current state,
 * which the query methods read. What is queued during a frame therefore becomes visible at the
 * next BeginFrame, and stays the same until the one after. All of it lives in one shared
 * InputState without locking.
 */
#include "engine/Input.h"

#include <optional>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
namespace {

constexpr int kButtons = 3;

// Pending members are written by the queueing calls and emptied by BeginFrame; their counterparts
// hold what the current frame sees.
struct InputState {
    std::set<KeyCode> pendingKeys;
    std::set<KeyCode> down;
    // A key is in at most one of these two sets, because HoldKey and ReleaseKey each remove it
    // from the other.
    std::set<KeyCode> pendingHold, pendingRelease;
    std::set<KeyCode> heldKeys;

    std::vector<PointerSample> pendingSamples;
    std::vector<PointerSample> samples;
    Vector2 queuedMouse;  // where the queued events leave the pointer
    Vector2 mouse;
    bool held[kButtons] = {};
    bool pressed[kButtons] = {};
    bool released[kButtons] = {};

    // Empty optional means no call since the last frame, so the fingers stay; an empty list means
    // they were all lifted.
    std::optional<std::vector<Vector2>> pendingTouches;
    std::vector<Touch> touches;

    float pendingWheel = 0;
    float wheel = 0;
    bool touchSupported = false;
};

InputState& S() {
    static InputState s;
    return s;
}

// Guards the queueing side, since BeginFrame indexes its arrays with the stored button unchecked.
// The queries test the range themselves and quietly return false.
bool ValidButton(int b) {
    if (b >= 0 && b < kButtons) return true;
    Log::Warning("Input: no mouse button " + std::to_string(b));
    return false;
}

}  // namespace

bool Input::GetKeyDown(KeyCode k) {
    switch (k) {
        case KeyCode::Mouse0: return GetMouseButtonDown(0);
        case KeyCode::Mouse1: return GetMouseButtonDown(1);
        case KeyCode::Mouse2: return GetMouseButtonDown(2);
        default: return S().down.count(k) > 0;
    }
}

bool Input::GetKey(KeyCode k) {
    switch (k) {
        case KeyCode::Mouse0: return GetMouseButton(0);
        case KeyCode::Mouse1: return GetMouseButton(1);
        case KeyCode::Mouse2: return GetMouseButton(2);
        // A key from PressKey is only in down, for its one frame; a held key is in heldKeys, so
        // both are asked.
        default: return S().down.count(k) > 0 || S().heldKeys.count(k) > 0;
    }
}

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().pressed[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().released[b]; }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
const std::vector<PointerSample>& Input::PointerSamples() { return S().samples; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    if (i < 0 || i >= static_cast<int>(t.size())) throw GameError("touch index out of range");
    return t[static_cast<std::size_t>(i)];
}
bool Input::touchSupported() { return S().touchSupported; }

float Input::GetAxis(std::string_view axis) { return axis == "Mouse ScrollWheel" ? S().wheel : 0.0f; }

void Input::PressKey(KeyCode k) {
    switch (k) {
        case KeyCode::Mouse0: PressMouseButton(0); break;
        case KeyCode::Mouse1: PressMouseButton(1); break;
        case KeyCode::Mouse2: PressMouseButton(2); break;
        default: S().pendingKeys.insert(k);
    }
}

void Input::HoldKey(KeyCode k) {
    switch (k) {
        case KeyCode::Mouse0: PressMouseButton(0); break;
        case KeyCode::Mouse1: PressMouseButton(1); break;
        case KeyCode::Mouse2: PressMouseButton(2); break;
        default:
            // The last call before the frame wins. Hold then release leaves just the release, so
            // the key does not show up as down at all.
            S().pendingRelease.erase(k);
            S().pendingHold.insert(k);
    }
}

void Input::ReleaseKey(KeyCode k) {
    switch (k) {
        case KeyCode::Mouse0: ReleaseMouseButton(0); break;
        case KeyCode::Mouse1: ReleaseMouseButton(1); break;
        case KeyCode::Mouse2: ReleaseMouseButton(2); break;
        default:
            S().pendingHold.erase(k);
            S().pendingRelease.insert(k);
    }
}

void Input::SetMousePosition(Vector2 p) {
    auto& s = S();
    // Kept apart from mouse so that a press queued after this move carries the new position,
    // though the frame still shows the old one.
    s.queuedMouse = p;
    s.pendingSamples.push_back({PointerSample::Move, 0, p});
}

void Input::PressMouseButton(int b) {
    if (!ValidButton(b)) return;
    S().pendingSamples.push_back({PointerSample::Down, b, S().queuedMouse});
}

void Input::ReleaseMouseButton(int b) {
    if (!ValidButton(b)) return;
    S().pendingSamples.push_back({PointerSample::Up, b, S().queuedMouse});
}

// A later call in the same frame replaces the earlier list, while wheel amounts add up.
void Input::SetTouches(const std::vector<Vector2>& positions) { S().pendingTouches = positions; }
void Input::ScrollWheel(float amount) { S().pendingWheel += amount; }
void Input::SetTouchSupported(bool on) { S().touchSupported = on; }

void Input::BeginFrame() {
    auto& s = S();
    s.down = std::move(s.pendingKeys);
    // A moved-from container has unspecified contents, so it is cleared explicitly.
    s.pendingKeys.clear();
    // insert reports whether the key was new, so holding a key that is already held does not make
    // it down again.
    for (KeyCode k : s.pendingHold)
        if (s.heldKeys.insert(k).second) s.down.insert(k);
    for (KeyCode k : s.pendingRelease) s.heldKeys.erase(k);
    s.pendingHold.clear();
    s.pendingRelease.clear();

    s.samples = std::move(s.pendingSamples);
    s.pendingSamples.clear();
    // The edges last one frame, while held carries over. A press and release within one frame sets
    // both pressed and released and leaves held false.
    for (int b = 0; b < kButtons; ++b) s.pressed[b] = s.released[b] = false;
    for (const auto& e : s.samples) {
        s.mouse = e.position;
        if (e.kind == PointerSample::Down) {
            s.held[e.button] = true;
            s.pressed[e.button] = true;
        } else if (e.kind == PointerSample::Up) {
            s.held[e.button] = false;
            s.released[e.button] = true;
        }
    }

    if (s.pendingTouches) {
        std::vector<Touch> next;
        const auto& pos = *s.pendingTouches;
        // Fingers are matched by index with the last frame. Finger 0 going from (10, 10) to (12,
        // 10) gets delta (2, 0) and Moved; an index without a predecessor keeps the default Began.
        // A shorter list simply drops the last fingers, with no closing phase.
        for (std::size_t i = 0; i < pos.size(); ++i) {
            Touch t;
            t.fingerId = static_cast<int>(i);
            t.position = pos[i];
            if (i < s.touches.size()) {
                t.deltaPosition = pos[i] - s.touches[i].position;
                t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            }
            next.push_back(t);
        }
        s.touches = std::move(next);
        s.pendingTouches.reset();
    } else {
        // No new list came in, so the same fingers rest where they were and last frame's movement
        // must not be seen twice.
        for (auto& t : s.touches) {
            t.deltaPosition = {};
            t.phase = TouchPhase::Stationary;
        }
    }

    s.wheel = s.pendingWheel;
    s.pendingWheel = 0;
}

// Also discards queued events, held keys and the touch support flag.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
