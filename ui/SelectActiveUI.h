#pragma once
#include "engine/Component.h"

// Presets the loadout tabs below it so that the tab of the selected skill
// loadout is the one that selects itself when the tabs are shown.
class SelectActiveUI : public engine::Component {
    ENGINE_COMPONENT(SelectActiveUI, engine::Component)
public:
    void OnEnable() override;
};
