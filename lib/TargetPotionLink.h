/*
 * Component that drives another object's transform from its own. The link is a handle asked for
 * again in each frame; while empty, nothing is written.
 */
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Makes a named object follow this one each frame.
class TargetPotionLink : public engine::Component {
    ENGINE_COMPONENT(TargetPotionLink, engine::Component)
public:
    std::string GlobalValue;
    engine::Handle<engine::GameObject> m_LinkPostion;
    bool m_bRotate = false;

    void Start() override;
    void Update() override;
};
