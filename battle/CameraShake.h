#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/ZQSingleton.h"

// The battle's camera shake, when the player's shake option allows it: one
// swing out and back over the whole shake.
class CameraShake : public ZQSingleton<CameraShake> {
    ENGINE_COMPONENT(CameraShake, ZQSingleton<CameraShake>)
public:
    // Shown while shaking.
    engine::Handle<engine::GameObject> m_visible;
    float m_fLifetime = 1;
    float m_fSize = 10;
    engine::Vector3 m_vShake;
    bool m_bClose = false;
    float m_fStart = 0;

    void Begin(float ftime);
    // A new direction and start time only.
    void BeginStart();
    // Stops at once; the camera stays where the last frame put it.
    void Close();
    // False once the shake is over.
    bool UpdateData();
    engine::Routine IRun();

    // x and y of a random point on the unit sphere, z 0.
    static engine::Vector3 RandomShake();
    // The scene's shake, with its hidden "Visible".
    static CameraShake* Build();
};
