#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SkeletonAnimation.h"

// Skeleton clip tester: a debug button per clip, "run" queued after each.
class SpiceTest : public engine::Component {
    ENGINE_COMPONENT(SpiceTest, engine::Component)
public:
    enum class AnimState { run = 0, attack01 = 1, attack02 = 2, hit = 3, die = 4, skill01 = 5, skill02 = 6 };

    engine::Handle<engine::spine::SkeletonAnimation> skeleton;
    // Clip names by state.
    std::vector<std::string> AniClip;
    AnimState _AnimState = AnimState::run;
    std::string CurrentAnimation;

    void SetAnimation(AnimState state, float timeScale);
    static const char* StateName(AnimState state);

    void OnGUI() override;
};
