#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "tools/editor/GizmoDrag.h"

// The move gizmo: three axis handles on the target; dragging a handle or
// holding the arrow or WASD keys moves the target.
class CoordGizmos : public Gizmo<CoordGizmos> {
    ENGINE_COMPONENT(CoordGizmos, Gizmo<CoordGizmos>)
public:
    enum class ATYPE { PosX = 0, PosY = 1, PosZ = 2 };

    ATYPE m_aType = ATYPE::PosX;

    void Start() override;
    void Update() override;

private:
    void Drag();
};
