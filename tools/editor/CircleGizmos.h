#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "tools/editor/GizmoDrag.h"

// The rotation gizmo: three rings around the target; dragging a ring or
// holding the arrow or WASD keys turns the target.
class CircleGizmos : public Gizmo<CircleGizmos> {
    ENGINE_COMPONENT(CircleGizmos, Gizmo<CircleGizmos>)
public:
    enum class ATYPE { YAW = 0, PITCH = 1, RALL = 2 };
    static constexpr int COUNT = 36;
    static constexpr float SIZE = 2.0f;

    // The ring template (a line renderer) and the pick sphere template (a
    // sphere collider on the layer "Gizmos").
    engine::Handle<engine::GameObject> m_kPrfab;
    engine::Handle<engine::GameObject> m_Sphere;
    ATYPE m_aType = ATYPE::YAW;

    void Start() override;
    void Update() override;

private:
    void Drag();
};
