/*
 * Plays the object's Animation after a delay: Start finds it and schedules play by name, which is
 * why play is registered below.
 */
#include "ui/PlayAni.h"

#include "engine/GameObject.h"

void PlayAni::Start() {
    m_Ani = engine::Handle<engine::Animation>(GetComponent<engine::Animation>());
    Invoke("play", m_fStarttime);
}

void PlayAni::play() {
    if (auto* ani = m_Ani.Get()) ani->Play();
}

ENGINE_METHODS(PlayAni, ENGINE_METHOD(PlayAni, play))
