#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Plays a 2D sound effect whenever the object is switched on.
class ActiveSound : public engine::Component {
    ENGINE_COMPONENT(ActiveSound, engine::Component)
public:
    std::string m_szSound;

    void OnEnable() override;
};
