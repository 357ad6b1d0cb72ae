/*
 * Each enabling starts IRun, which waits, records position and time, and then calls UpdateData
 * every frame until it returns false.
 */
#include "ui/GachaCameraShake.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

ENGINE_METHODS(GachaCameraShake, ENGINE_METHOD(GachaCameraShake, IRun))

namespace {

// Points outside the ball are redrawn to keep all directions equally likely, and those near the
// centre because their length is a divisor.
engine::Vector3 OnUnitSphere() {
    for (;;) {
        engine::Vector3 v{engine::Device::RandomRange(-1.0f, 1.0f), engine::Device::RandomRange(-1.0f, 1.0f),
                          engine::Device::RandomRange(-1.0f, 1.0f)};
        const float len2 = v.x * v.x + v.y * v.y + v.z * v.z;
        if (len2 > 1e-6f && len2 <= 1.0f) return v * (1.0f / std::sqrt(len2));
    }
}

}  // namespace

void GachaCameraShake::OnEnable() { StartCoroutine("IRun"); }

engine::Routine GachaCameraShake::IRun() {
    co_await engine::WaitForSeconds(Waittime);
    // Taken after the wait, so movement during the delay counts towards the resting place.
    m_vStart = transform().position();
    m_fStart = engine::Time::time();
    while (UpdateData()) co_await engine::NextFrame{};
}

bool GachaCameraShake::UpdateData() {
    const float elapsed = engine::Time::time() - m_fStart;
    // a shake of no length is over at once (0 / 0 would never end it)
    if (m_fLifetime <= 0 || elapsed / m_fLifetime > 1) {
        transform().position(m_vStart);
        return false;
    }
    m_vShake = OnUnitSphere();
    // Offset from the recorded start, not from the current position, so the shakes do not add up
    // to a drift.
    transform().position(m_vStart + m_vShake * m_fSize);
    return true;
}
