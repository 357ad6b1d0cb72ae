#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

// Whenever it is shown, its targets are shown or hidden as Activeflag says.
class ActiveLinkUI : public engine::Component {
    ENGINE_COMPONENT(ActiveLinkUI, engine::Component)
public:
    bool Activeflag = false;
    std::vector<engine::Handle<engine::GameObject>> m_gTarget;

    void OnEnable() override;
};
