#pragma once
#include "ui/ZQSingleton.h"

// A popup layer: the Escape key goes to its topmost shown window.
class PopupUI2 : public ZQSingleton<PopupUI2> {
    ENGINE_COMPONENT(PopupUI2, ZQSingleton<PopupUI2>)
public:
    // A window under this layer is shown.
    bool IsPopUp() const { return false; }
    void OnEscKey() {}
};
