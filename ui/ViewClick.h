#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

// A clickable view: a click calls the target window's operation by name.
class ViewClick : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(ViewClick, engine::Component)
public:
    engine::Handle<engine::Component> m_kTarget;
    std::string m_szMethod;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
