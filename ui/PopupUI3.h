#pragma once
#include "ui/ZQSingleton.h"

// A popup layer: the Escape key goes to its topmost shown window.
class PopupUI3 : public ZQSingleton<PopupUI3> {
    ENGINE_COMPONENT(PopupUI3, ZQSingleton<PopupUI3>)
public:
    // A window under this layer is shown.
    bool IsPopUp() const { return false; }
    void OnEscKey() {}
};
