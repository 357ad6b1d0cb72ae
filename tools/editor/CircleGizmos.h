#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/ZQSingleton.h"

// The rotation gizmo: three rings around the target; dragging a ring or
// holding the arrow or WASD keys turns the target.
class CircleGizmos : public ZQSingleton<CircleGizmos> {
    ENGINE_COMPONENT(CircleGizmos, ZQSingleton<CircleGizmos>)
public:
    enum class ATYPE { YAW = 0, PITCH = 1, RALL = 2 };
    static constexpr int COUNT = 36;
    static constexpr float SIZE = 2.0f;

    // The ring template (a line renderer) and the pick sphere template (a
    // sphere collider on the layer "Gizmos").
    engine::Handle<engine::GameObject> m_kPrfab;
    engine::Handle<engine::GameObject> m_Sphere;
    engine::Handle<engine::GameObject> m_gTarget;
    engine::Handle<engine::GameObject> m_visible;
    float m_fKeySpeed = 2;
    bool m_bShow = false;
    ATYPE m_aType = ATYPE::YAW;
    engine::Vector3 m_vDrag;
    bool bdrag = false;
    float speed = 10;

    bool m_bDrag() const { return bdrag; }
    // Also forgets the last mouse position.
    void m_bDrag(bool on) {
        bdrag = on;
        m_vDrag = {};
    }

    void Show(engine::GameObject* target);
    void Hide();
    // Given to the free camera while shown: it keeps the camera off the mouse.
    static bool CheckFunction() { return false; }

    void Start() override;
    void Update() override;

private:
    void Drag();
};
