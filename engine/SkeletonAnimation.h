#pragma once
// The skeleton components: SkeletonRenderer shows a skeleton made from its
// data asset (with a MeshRenderer beside it, whose property block carries
// colours such as "_Black"); SkeletonAnimation adds the animation state that
// plays its clips. One engine system advances every enabled SkeletonAnimation
// on an active object once per frame in the animation phase, in scaled time
// times the component's time scale; skeletons on inactive objects wait.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Skeleton.h"
#include "engine/SkeletonAnimationState.h"
#include "engine/SkeletonData.h"

namespace engine {
class GameObject;
}

namespace engine::spine {

class SkeletonRenderer : public Component {
    ENGINE_COMPONENT(SkeletonRenderer, Component)
public:
    SkeletonRenderer() = default;
    SkeletonRenderer(const SkeletonRenderer& o);

    const std::shared_ptr<SkeletonDataAsset>& skeletonDataAsset() const { return dataAsset_; }
    // A new asset takes effect at the next use (a new skeleton and state).
    void skeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset);
    // The skin worn from the start; empty or "default" for none.
    const std::string& initialSkinName() const { return initialSkin_; }
    void initialSkinName(std::string name) { initialSkin_ = std::move(name); }

    // Made from the data on first use (or at wake-up). Never nothing: without
    // data the skeleton is empty (no slots, skins or clips).
    std::shared_ptr<Skeleton> skeleton();
    // A skeleton from real data.
    bool valid();
    // Makes the skeleton (again, when overwrite) from the data asset.
    virtual void Initialize(bool overwrite);

    void Awake() override;

protected:
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<SkeletonDataAsset> dataAsset_;
    std::string initialSkin_;
    bool valid_ = false;
    bool warned_ = false;
};

class SkeletonAnimation : public SkeletonRenderer {
    ENGINE_COMPONENT(SkeletonAnimation, SkeletonRenderer)
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& o);

    // Adds a MeshRenderer (when missing) and a SkeletonAnimation of the data.
    static SkeletonAnimation* AddToGameObject(GameObject* gameObject, std::shared_ptr<SkeletonDataAsset> asset);

    // Never nothing, like the skeleton.
    std::shared_ptr<AnimationState> state();
    // The clip on track 0 (empty when none). Setting a name plays it with
    // the component's loop flag unless it already plays so; an empty name
    // clears the track. Before the skeleton is made it is the clip to start with.
    std::string AnimationName();
    void AnimationName(const std::string& name);
    bool loop() const { return loop_; }
    void loop(bool on) { loop_ = on; }
    float timeScale() const { return timeScale_; }
    void timeScale(float s) { timeScale_ = s; }

    void Initialize(bool overwrite) override;
    void OnEnable() override;
    void OnDisable() override;

    // Skeletons in the system's list (for tests and benchmarks).
    static int PlayingCount();

private:
    void Advance(float dt);
    void List();
    static void StepAll();

    std::shared_ptr<AnimationState> state_;
    std::string startName_;
    bool loop_ = false;
    float timeScale_ = 1;
    bool listed_ = false;  // wants stepping
    bool inList_ = false;  // has an entry in the list
};

}  // namespace engine::spine
