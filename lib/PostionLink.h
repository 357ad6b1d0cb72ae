/*
 * Component driven by another object's transform. The link is kept as a handle and asked for again
 * at each step; while empty, nothing moves.
 */
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Follows a named object each physics step.
class PostionLink : public engine::Component {
    ENGINE_COMPONENT(PostionLink, engine::Component)
public:
    std::string GlobalValue;
    engine::Handle<engine::GameObject> m_LinkPostion;
    bool m_bRotate = false;

    void Start() override;
    void FixedUpdate() override;
};
