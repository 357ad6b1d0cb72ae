#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/SkeletonAnimation.h"

// Switches the clips of one skeleton from a debug button or the inspector
// value m_nAnimation.
class SpineAniTool : public engine::Component {
    ENGINE_COMPONENT(SpineAniTool, engine::Component)
public:
    enum class AnimState { run = 0, attack01 = 1, attack02 = 2, attack03 = 3, attack04 = 4 };

    engine::Handle<engine::spine::SkeletonAnimation> m_kskeletonAnimation;
    std::shared_ptr<engine::spine::Skeleton> m_kSkeleton;
    engine::Handle<engine::Animation> m_kAnimation;
    int32_t m_nAnimation = 0;
    int32_t m_nPrev = 0;

    // The clip's seconds; 0.5 when the clip (or "appearance" after it) is missing.
    float SetAnimation(int32_t state);
    static std::string GetAniString(int32_t state);

    void Start() override;
    void Update() override;
    void OnGUI() override;
};
