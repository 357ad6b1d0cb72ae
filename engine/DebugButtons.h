#pragma once
// The immediate-mode debug button layer: during the GUI pass a component's
// OnGUI draws labelled buttons at fixed screen rectangles (x, y, width,
// height in screen units from the top-left corner) and learns of a press in
// the frame in which it happens.
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class DebugButtons {
public:
    // Draws a button in this GUI pass; true when it is pressed in this frame:
    // the mouse went down inside it, or a press of its label was queued.
    static bool Button(const Rect& r, const std::string& label);

    // Test input: a press of the button labelled so, seen in the next GUI
    // pass (the first button drawn with that label takes it). A press no
    // button took is dropped at the end of that pass with a warning.
    static void PressLabel(const std::string& label);
    // The labels drawn in the last finished GUI pass, in drawing order.
    static std::vector<std::string> Drawn();

    // The runtime around each GUI pass.
    static void BeginPass();
    static void EndPass();
    static void Reset();
};

}  // namespace engine
