/*
 * Turns the object in LateUpdate, after the frame's ordinary updates, and leaves it alone while
 * there is no main camera. With bFixUpDown set, only the yaw is replaced and the other two angles
 * stay.
 */
#include "ui/BillboardPlan.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "lib/ZQMath.h"

ENGINE_NO_METHODS(BillboardPlan)

void BillboardPlan::FixUpdate() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 eye = cam->transform().position();
    if (bFixUpDown) {
        engine::Vector3 e = transform().eulerAngles();
        e.y = ZQMath::GetLookYaw(eye, transform().position());
        transform().eulerAngles(e);
    } else {
        transform().LookAt(eye);
    }
}
