#pragma once
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

// The hero's reach for loot: collects what its trigger shape touches.
class DigItem : public engine::Component {
    ENGINE_COMPONENT(DigItem, engine::Component)
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // A child "DigItem" of the hero with a tall trigger box around it.
    static DigItem* AddTo(engine::GameObject& hero);
};
