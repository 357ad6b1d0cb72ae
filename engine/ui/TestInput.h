#pragma once
// Driving the UI like a player, for tests and the headless runner.
//
// Objects are named by name (the first shown object of that name, depth
// first from the scene roots) or by path "A/B/C" (the first shown object
// named A, then its children by name). Only shown objects count: active in
// the hierarchy. "A#N" in the first place names the N-th shown object named
// A (depth first from the scene roots, counting from 1), for list rows that
// share their template's name.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class TestInput {
public:
    static GameObject* FindShown(const std::string& nameOrPath);

    // Pointer events dispatched at once to the object (no hit test), at the
    // centre of its rect. Release ends the press in progress over the object:
    // up to the pressed object, a click when it is the same one. False, with
    // a warning, when the object is not shown (or, for a release, nothing is
    // pressed).
    static bool Press(const std::string& nameOrPath);
    static bool Release(const std::string& nameOrPath);
    static bool Click(const std::string& nameOrPath);
    static bool Press(GameObject* g);
    static bool Release(GameObject* g);
    static bool Click(GameObject* g);

    // The mouse through the hit test, seen during the next frame.
    static void PointerDown(Vector2 screenPoint);
    static void PointerMove(Vector2 screenPoint);
    static void PointerUp(Vector2 screenPoint);
    // The back key, seen during the next frame.
    static void Escape();

    // The centre of the object's rect in screen pixels (its position for an
    // object without a rect).
    static Vector2 ScreenPoint(const GameObject* g);

    // The shown tree: one line per active object, indented two spaces per
    // level, with the drawn text of its enabled text controls in quotes.
    static std::string DumpShown();
};

}  // namespace engine
