#pragma once
#include "ui/ZQSingleton.h"

// A popup layer: the Escape key goes to its topmost shown window.
class PopupUI : public ZQSingleton<PopupUI> {
    ENGINE_COMPONENT(PopupUI, ZQSingleton<PopupUI>)
public:
    // A window under this layer is shown.
    bool IsPopUp() const { return false; }
    void OnEscKey() {}
};
