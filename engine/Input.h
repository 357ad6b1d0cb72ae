#pragma once
// Raw input of the frame. Tests and the runner's script press keys; a press
// is seen as "down" during the next frame.
namespace engine {

enum class KeyCode { Escape, Return, Space, Mouse0, Mouse1, Mouse2 };

class Input {
public:
    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);
    // Test and script API.
    static void PressKey(KeyCode k);
    // Called by the main loop at the input step.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
