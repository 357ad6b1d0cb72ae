#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

// Effect tester: one debug button per child of m_gDir starts that child's
// effect for 2 s.
class Skilltool : public engine::Component {
    ENGINE_COMPONENT(Skilltool, engine::Component)
public:
    engine::Handle<engine::GameObject> m_gDir;

    void Start() override;
    void OnGUI() override;
};
