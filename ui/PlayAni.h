#pragma once
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"

// Plays the object's legacy animation a while after the object starts.
class PlayAni : public engine::Component {
    ENGINE_COMPONENT(PlayAni, engine::Component)
public:
    float m_fStarttime = 0;
    engine::Handle<engine::Animation> m_Ani;

    void Start() override;
    void Update() override {}
    // Plays the default clip.
    void play();
};
