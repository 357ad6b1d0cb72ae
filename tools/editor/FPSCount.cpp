/*
 * Counts fixed steps and, once real time passes the end of the period, turns the count into a rate
 * on the object's Text.
 */
#include "tools/editor/FPSCount.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

void FPSCount::Start() {
    m_FpsNextPeriod = engine::Time::realtimeSinceStartup() + fpsMeasurePeriod;
    m_Text = engine::Handle<engine::Text>(GetComponent<engine::Text>());
}

void FPSCount::FixedUpdate() {
    ++m_FpsAccumulator;
    if (engine::Time::realtimeSinceStartup() <= m_FpsNextPeriod) return;
    // 25 steps in a 0.5 s period show as 50.
    m_CurrentFps = static_cast<int32_t>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    // Advances from the old deadline, not from now, so small delays don't add up.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (auto* t = m_Text.Get()) t->text(engine::Format(display, m_CurrentFps));
}

ENGINE_NO_METHODS(FPSCount)
