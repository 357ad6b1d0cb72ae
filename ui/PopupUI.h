#pragma once
#include "ui/DimPopupLayer.h"

// The first popup layer.
class PopupUI : public DimPopupLayer<PopupUI> {
    ENGINE_COMPONENT(PopupUI, DimPopupLayer<PopupUI>)
};
