#pragma once
#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

// Closes the window it sits in when the pointer is released on it.
class WindowCloseBtn : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(WindowCloseBtn, engine::Component)
public:
    // Nothing: it only makes the release come here.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData& eventData) override;
};
