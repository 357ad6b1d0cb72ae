#pragma once
#include "engine/Component.h"

// An actor's or a skill effect's hit box.
class DamageBall : public engine::Component {
    ENGINE_COMPONENT(DamageBall, engine::Component)
};
