#include "ui/ZQInput.h"

void ZQInput::OnSelect(engine::BaseEventData& eventData) {
    IsFocus = true;
    InputField::OnSelect(eventData);
}

void ZQInput::OnDeselect(engine::BaseEventData& eventData) {
    // the engine also tells an unfocused field it is deselected when it is
    // switched off; that is no deselection
    if (isFocused()) IsFocus = false;
    InputField::OnDeselect(eventData);
}

ENGINE_NO_METHODS(ZQInput)
