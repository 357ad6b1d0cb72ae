/*
 * Runs an endless growth cycle: Begin stores the settings and starts IRun, which alternates a wait
 * with one pass of ILoop.
 */
#include "ui/StarObj.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

void StarObj::Begin(float wait, float duration, float size) {
    // Read at the call, so the caller must set the starting scale before Begin.
    m_vScale = transform().localScale();
    Wait = wait;
    Duration = duration;
    Size = size;
    StartCoroutine("IRun");
}

engine::Routine StarObj::IRun() {
    for (;;) {
        co_await engine::WaitForSeconds(Wait);
        co_await ILoop(Duration);
    }
}

engine::Routine StarObj::ILoop(float flife) {
    const float start = engine::Time::time();
    for (;;) {
        const float elapsed = engine::Time::time() - start;
        if (elapsed > flife) break;
        const float t = flife > 0 ? std::clamp(elapsed / flife, 0.0f, 1.0f) : 1.0f;
        // From base 0.5 to Size 1 over 2 seconds, one second in gives t 0.5 and scale 0.75.
        transform().localScale(m_vScale + (engine::Vector3{Size, Size, Size} - m_vScale) * t);
        co_await engine::NextFrame{};
    }
}

ENGINE_METHODS(StarObj, ENGINE_METHOD(StarObj, IRun))
