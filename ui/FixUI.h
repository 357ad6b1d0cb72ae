#pragma once
#include "engine/Component.h"

// Stretches an element over the extra height of screens taller than the
// 1080 x 1920 design, once, when its object starts.
class FixUI : public engine::Component {
    ENGINE_COMPONENT(FixUI, engine::Component)
public:
    // Anchored y and height as designed (taken when it wakes).
    float PosY = 0;
    float SizeY = 0;
    // Pin the top edge FixPosY below the top of the surface.
    bool FixFlag = false;
    int FixPosY = 1060;

    void Awake() override;
    void Start() override { Run(); }
    void Run();
    // The UI surface's height above 1920; 0 without a surface.
    int GetDeltaHeightUI() const;
};
