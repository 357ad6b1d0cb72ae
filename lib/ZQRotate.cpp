#include "lib/ZQRotate.h"

#include "engine/Runtime.h"

void ZQRotate::FixedUpdate() {
    // the step is scaled game time, like the physics step itself
    const float step = engine::Time::fixedDeltaTime() * m_fSpeed;
    transform().eulerAngles(transform().eulerAngles() + m_vAnlge * step);
}

ENGINE_NO_METHODS(ZQRotate)
