#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

// A companion's icon with its particle in a list row.
class FriendObject : public engine::Component {
    ENGINE_COMPONENT(FriendObject, engine::Component)
public:
    engine::Handle<engine::SpriteRenderer> m_kSprite;
    // Holds the particle.
    engine::Handle<engine::GameObject> m_gDir;

    // Item 0 shows nothing new; any other replaces the particle.
    void Create(int nItem);
};
