#pragma once
#include <vector>

#include "ui/ViewTree.h"
#include "ui/ZQSingleton.h"

// The topmost popup layer, without background: asked first for Escape.
class PopupUI3 : public ZQSingleton<PopupUI3> {
    ENGINE_COMPONENT(PopupUI3, ZQSingleton<PopupUI3>)
public:
    // An active window on the layer or below it is shown.
    bool IsPopUp() const;
    // Escape for the first shown window, in hierarchy order.
    void OnEscKey();
    void Clear() {}

    static void BuildView(engine::GameObject& root);
};
