#pragma once
// Raw input of the frame. Tests and the runner's script press keys, move and
// press the mouse, put fingers down and turn the wheel; what they do is seen
// during the next frame.
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode {
    Escape, Return, Space, Mouse0, Mouse1, Mouse2,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};

enum class TouchPhase { Began, Moved, Stationary };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// One mouse event in the order it happened within the frame.
struct PointerSample {
    enum Kind { Move, Down, Up } kind = Move;
    int button = 0;
    Vector2 position;
};

class Input {
public:
    // A key pressed for the next frame is down and held in that frame; a
    // key held with HoldKey stays held (down only in its first frame) until
    // ReleaseKey.
    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);

    // Mouse buttons 0 (left), 1 (right), 2 (middle); the pointer position in
    // screen pixels, origin bottom left.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static const std::vector<PointerSample>& PointerSamples();

    static int touchCount();
    static Touch GetTouch(int index);  // throws GameError out of range
    static bool touchSupported();

    // "Mouse ScrollWheel": the wheel's turn this frame; other axes read 0.
    static float GetAxis(std::string_view axisName);

    // Test and script API.
    static void PressKey(KeyCode k);
    static void HoldKey(KeyCode k);
    static void ReleaseKey(KeyCode k);
    static void SetMousePosition(Vector2 screenPoint);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    // The fingers down from the next frame on, finger i at positions[i];
    // none lifts them all.
    static void SetTouches(const std::vector<Vector2>& positions);
    static void ScrollWheel(float amount);
    static void SetTouchSupported(bool on);

    // Called by the main loop at the input step.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
