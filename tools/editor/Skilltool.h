#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

// Effect tester: one debug button per child of m_gDir (as the scene starts)
// starts that child's effect for 2 s.
class Skilltool : public engine::Component {
    ENGINE_COMPONENT(Skilltool, engine::Component)
public:
    engine::Handle<engine::GameObject> m_gDir;

    void Start() override;
    void OnGUI() override;

private:
    // An effect goes back to the pool when it ends, out of m_gDir: the
    // buttons keep to the effects found at the start, so each plays again.
    std::vector<engine::Handle<engine::GameObject>> m_effects;
};
