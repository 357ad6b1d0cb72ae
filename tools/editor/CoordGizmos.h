#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/ZQSingleton.h"

// The move gizmo: three axis handles on the target; dragging a handle or
// holding the arrow or WASD keys moves the target.
class CoordGizmos : public ZQSingleton<CoordGizmos> {
    ENGINE_COMPONENT(CoordGizmos, ZQSingleton<CoordGizmos>)
public:
    enum class ATYPE { PosX = 0, PosY = 1, PosZ = 2 };

    ATYPE m_aType = ATYPE::PosX;
    engine::Handle<engine::GameObject> m_visible;
    engine::Handle<engine::GameObject> m_gTarget;
    float m_fKeySpeed = 2;
    bool m_bShow = false;
    engine::Vector3 m_vDrag;
    bool bdrag = false;
    float speed = 10;

    bool m_bDrag() const { return bdrag; }
    void m_bDrag(bool on) {
        bdrag = on;
        m_vDrag = {};
    }

    void Show(engine::GameObject* target);
    void Hide();
    static bool CheckFunction() { return false; }

    void Start() override;
    void Update() override;

private:
    void Drag();
};
