#pragma once
#include "engine/ui/Controls.h"

// A text field that tells everyone whether a text field has the focus.
class ZQInput : public engine::InputField {
    ENGINE_COMPONENT(ZQInput, engine::InputField)
public:
    // Shared by every field: set by a selection, cleared by any deselection.
    inline static bool IsFocus = false;

    void OnSelect(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
};
