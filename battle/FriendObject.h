#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

// A companion's icon with its particle, shown in a list row.
class FriendObject : public engine::Component {
    ENGINE_COMPONENT(FriendObject, engine::Component)
public:
    engine::Handle<engine::SpriteRenderer> m_kSprite;
    // Holds the particle.
    engine::Handle<engine::GameObject> m_gDir;

    // Shows item ItemId: its icon, and its particle when it has one.
    void Create(int ItemId);
};
