/*
 * Builds skeletons and animation states from a data asset on demand, and advances the enabled ones
 * in the animation phase of each frame. Changing the asset only drops the skeleton; the next
 * access rebuilds it through Initialize. Enabled components enter a shared static list by handle,
 * and StepAll walks that list, then prunes it. Two flags track this: listed_ says the component
 * wants stepping, inList_ that it already has an entry.
 */
#include "engine/SkeletonAnimation.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"

namespace engine::spine {

ENGINE_NO_METHODS(SkeletonRenderer)
ENGINE_NO_METHODS(SkeletonAnimation)

// ---------------------------------------------------------------- renderer

// A copy shows the same pose on a skeleton of its own.
SkeletonRenderer::SkeletonRenderer(const SkeletonRenderer& o)
    : Component(o),
      skeleton_(o.skeleton_ ? std::make_shared<Skeleton>(*o.skeleton_) : nullptr),
      dataAsset_(o.dataAsset_),
      initialSkin_(o.initialSkin_),
      valid_(o.valid_),
      warned_(o.warned_) {}

// Clearing warned_ lets a new asset without data be reported once more.
void SkeletonRenderer::skeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset) {
    dataAsset_ = std::move(asset);
    skeleton_.reset();
    valid_ = warned_ = false;
}

std::shared_ptr<Skeleton> SkeletonRenderer::skeleton() {
    if (!skeleton_) Initialize(false);
    return skeleton_;
}

bool SkeletonRenderer::valid() {
    skeleton();
    return valid_;
}

void SkeletonRenderer::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    valid_ = dataAsset_ && dataAsset_->HasSkeletonData();
    // a component not yet given its asset stays quiet; an asset without data is reported once
    if (dataAsset_ && !valid_ && !warned_) {
        warned_ = true;
        Log::Warning("SkeletonRenderer on " + name() + ": " + dataAsset_->name + " holds no skeleton data");
    }
    // Built even without usable data, because Skeleton turns null into an empty set; after this
    // call skeleton_ is never null.
    skeleton_ = std::make_shared<Skeleton>(dataAsset_ ? dataAsset_->GetSkeletonData(true) : nullptr);
    // "default" needs no SetSkin, since attachment lookups fall back to the default skin anyway.
    if (!initialSkin_.empty() && initialSkin_ != "default") skeleton_->SetSkin(initialSkin_);
}

void SkeletonRenderer::Awake() { Initialize(false); }

// ---------------------------------------------------------------- animation

namespace {

struct Playing {
    std::vector<Handle<SkeletonAnimation>> list;
    bool systemAdded = false;
};

Playing& ThePlaying() {
    static Playing p;
    return p;
}

}  // namespace

// listed_ and inList_ are not taken over, as they describe the original's entry in the playing
// list.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : SkeletonRenderer(o),
      state_(o.state_ ? std::make_shared<AnimationState>(*o.state_) : nullptr),
      startName_(o.startName_),
      loop_(o.loop_),
      timeScale_(o.timeScale_) {}

SkeletonAnimation* SkeletonAnimation::AddToGameObject(GameObject* gameObject, std::shared_ptr<SkeletonDataAsset> asset) {
    if (!gameObject) return nullptr;
    if (!gameObject->GetComponent<MeshRenderer>()) gameObject->AddComponent<MeshRenderer>();
    auto* s = gameObject->AddComponent<SkeletonAnimation>();
    // AddComponent may already have woken the component and built an empty skeleton. Setting the
    // asset afterwards discards it, so the next access builds from the real data.
    s->skeletonDataAsset(std::move(asset));
    return s;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    // Both are checked because an asset change resets skeleton_ but leaves the old state_ behind,
    // which must not be used with the new skeleton.
    if (skeleton_ && state_ && !overwrite) return;
    // Forced, so the skeleton is rebuilt even if only the state was missing, and the state is then
    // made from that same skeleton's data.
    SkeletonRenderer::Initialize(true);
    state_ = std::make_shared<AnimationState>(skeleton_->Data());
    if (!startName_.empty()) state_->SetAnimation(0, startName_, loop_);
}

std::shared_ptr<AnimationState> SkeletonAnimation::state() {
    if (!skeleton_ || !state_) Initialize(false);
    return state_;
}

std::string SkeletonAnimation::AnimationName() {
    if (!skeleton_ || !state_) return startName_;
    auto e = state_->GetCurrent(0);
    return e ? e->Animation()->Name() : std::string();
}

void SkeletonAnimation::AnimationName(const std::string& animationName) {
    // Kept even when nothing is built yet: Initialize starts this name on track 0.
    startName_ = animationName;
    if (!skeleton_ || !state_) return;
    if (animationName.empty()) {
        state_->ClearTrack(0);
        return;
    }
    auto e = state_->GetCurrent(0);
    // Setting the running animation again does not restart it, so assigning "walk" every frame
    // plays on. A different loop_ does start it anew.
    if (e && e->Animation()->Name() == animationName && e->Loop() == loop_) return;
    state_->SetAnimation(0, animationName, loop_);
}

// Multiplies with the game's own time scale, already in the dt StepAll passes: 0.02 at timeScale_
// 0.5 advances 0.01.
void SkeletonAnimation::Advance(float dt) { state()->Update(dt * timeScale_); }

int SkeletonAnimation::PlayingCount() {
    int n = 0;
    for (auto& h : ThePlaying().list)
        if (SkeletonAnimation* a = h.Get(); a && a->listed_) ++n;
    return n;
}

void SkeletonAnimation::List() {
    if (!isActiveAndEnabled()) return;
    listed_ = true;
    // Disabled and enabled again before the next prune, the component still has its entry; a
    // second one would advance it twice per frame.
    if (inList_) return;
    auto& p = ThePlaying();
    if (!p.systemAdded) {
        p.systemAdded = true;
        Runtime::AddSystem(Phase::Animation, &SkeletonAnimation::StepAll);
    }
    inList_ = true;
    p.list.emplace_back(this);
}

void SkeletonAnimation::StepAll() {
    auto& p = ThePlaying();
    const float dt = Time::deltaTime();
    const std::size_t n = p.list.size();  // skeletons enabled during the step wait for the next frame
    // Walks by index because an Advance that enables another skeleton can grow the vector and
    // invalidate iterators. With n = 3, a newcomer lands at index 3 and is not reached.
    for (std::size_t i = 0; i < n; ++i) {
        SkeletonAnimation* a = p.list[i].Get();
        if (!a || !a->listed_ || !a->isActiveAndEnabled()) continue;
        // Guarded one by one, so an exception in one skeleton does not keep the rest from
        // advancing.
        Runtime::Guard("SkeletonAnimation", [&] { a->Advance(dt); });
    }
    // Removal waits until the loop is over, so indices stay stable during it. Entries of destroyed
    // or disabled components go, and clearing inList_ lets a later List append the component
    // again.
    std::erase_if(p.list, [](const Handle<SkeletonAnimation>& h) {
        SkeletonAnimation* a = h.Get();
        if (a && a->listed_) return false;
        if (a) a->listed_ = a->inList_ = false;
        return true;
    });
}

void SkeletonAnimation::OnEnable() { List(); }

// Leaves the entry in place, since this may run while StepAll is walking the list.
void SkeletonAnimation::OnDisable() { listed_ = false; }

}  // namespace engine::spine
