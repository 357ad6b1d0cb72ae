#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/ZQImage.h"

// A scene widget that draws the stage element anew every few seconds and
// shows it, with a bar filling up to the next draw.
class RandomProperty : public engine::Component {
    ENGINE_COMPONENT(RandomProperty, engine::Component)
public:
    // Seconds between draws.
    float m_flifetime = 3;
    engine::Handle<ZQImage> m_kFillImage;
    engine::Handle<ZQImage> m_kImage;

    void Start() override;
    engine::Routine IRun();
};
