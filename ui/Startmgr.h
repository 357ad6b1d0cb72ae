#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/StarObj.h"

// A star field: Count stars cloned from a template at random places and sizes.
class Startmgr : public engine::Component {
    ENGINE_COMPONENT(Startmgr, engine::Component)
public:
    // The horizontal spread of the stars.
    static constexpr float kMinX = -2.5f;
    static constexpr float kMaxX = 2.6f;

    int Count = 0;
    engine::Handle<StarObj> m_gTemplate;
    float MinPos = 0;
    float MaxPos = 0;
    float MinSize = 0;
    float MaxSize = 0;
    float WaitMin = 0;
    float WaitMax = 0;
    float DurationMin = 0;
    float DurationMax = 0;
    float Size = 0;

    void Start() override { Create(); }
    void OnEnable() override {}
    void Create();
};
