/*
 * Shakes the main camera about a fixed start position. Begin picks one random offset and notes the
 * time, then the coroutine calls UpdateData every frame until the time is up and the camera is put
 * back.
 */
#include "battle/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/ZQGlobal.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Runtime.h"
#include "lib/ZQMath.h"

using engine::Vector3;

// Takes a point on the unit sphere and drops its depth, so the offset is at most 1 long; max keeps
// rounding from giving sqrt a negative number.
Vector3 CameraShake::RandomShake() {
    const float z = 2.0f * engine::Device::RandomValue() - 1.0f;
    const float phi = 2.0f * std::numbers::pi_v<float> * engine::Device::RandomValue();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), 0};
}

void CameraShake::Begin(float ftime) {
    if (!ZQGlobal::g_bShakeFlag) return;
    m_bClose = false;
    m_fLifetime = ftime;
    BeginStart();
    if (auto* v = m_visible.Get()) v->SetActive(true);
    // Stopped first so that a Begin during a shake does not leave two coroutines running.
    StopCoroutine("IRun");
    StartCoroutine("IRun");
}

void CameraShake::BeginStart() {
    m_vShake = RandomShake();
    m_fStart = engine::Time::time();
}

void CameraShake::Close() {
    m_bClose = true;
    StopCoroutine("IRun");
    if (auto* v = m_visible.Get()) v->SetActive(false);
}

bool CameraShake::UpdateData() {
    if (m_bClose) return false;
    engine::Camera* cam = engine::Camera::main();
    // a length of 0 or less (or not a number) ends the shake at once
    const float a = (engine::Time::time() - m_fStart) / m_fLifetime;
    // For a length of 0.5 begun at 10 s, the time 10.25 s gives 0.5; after 10.5 s the shake ends.
    if (a <= 1) {
        const float s = std::clamp(ZQMath::GetCycle(a), 0.0f, 1.0f);
        // Measured from the start position each frame, so offsets do not add up.
        if (cam) cam->transform().position(ZQGlobal::CameraStartPos + m_vShake * (m_fSize * s));
        return true;
    }
    if (cam) cam->transform().position(ZQGlobal::CameraStartPos);
    Close();
    return false;
}

engine::Routine CameraShake::IRun() {
    while (UpdateData()) co_await engine::NextFrame{};
}

CameraShake* CameraShake::Build() {
    auto* shake = engine::GameObject::Create("CameraShake")->AddComponent<CameraShake>();
    auto* shown = engine::GameObject::Create("Visible", shake->gameObject());
    shown->SetActive(false);
    shake->m_visible = engine::Handle<engine::GameObject>(shown);
    return shake;
}

ENGINE_METHODS(CameraShake, ENGINE_METHOD(CameraShake, IRun), ENGINE_METHOD(CameraShake, Close),
               ENGINE_METHOD(CameraShake, BeginStart))
