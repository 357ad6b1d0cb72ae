#pragma once
#include "ui/DimPopupLayer.h"

// The second popup layer, in front of the first, with its own dim background.
class PopupUI2 : public DimPopupLayer<PopupUI2> {
    ENGINE_COMPONENT(PopupUI2, DimPopupLayer<PopupUI2>)
};
