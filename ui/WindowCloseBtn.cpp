/*
 * Closes the nearest BaseUI found going up from this object when the pointer is released.
 */
#include "ui/WindowCloseBtn.h"

#include "engine/GameObject.h"
#include "ui/BaseUI.h"

void WindowCloseBtn::OnPointerUp(engine::PointerEventData&) {
    if (auto* window = GetComponentInParent<BaseUI>()) window->Close();
}

ENGINE_NO_METHODS(WindowCloseBtn)
