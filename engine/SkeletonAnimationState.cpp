/*
 * Keeps the playing clip and the chain of entries queued behind it, and moves them on in time.
 * SetAnimation replaces the head of the chain, AddAnimation appends an entry whose delay counts on
 * the track time of the entry before it, and Update advances the head and hands over once that
 * delay is reached. Track time is stored unwrapped; AnimationTime folds it into the clip when
 * asked.
 */
#include "engine/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine::spine {

// A 2-second clip at track time 5 shows 1 when looped and 2 when not. A zero-length loop skips
// fmod, which gives NaN for a divisor of 0.
float TrackEntry::AnimationTime() const {
    const float duration = AnimationEnd() - AnimationStart();
    if (loop_) return duration > 0 ? AnimationStart() + std::fmod(trackTime_, duration) : AnimationStart();
    return std::min(AnimationStart() + trackTime_, AnimationEnd());
}

AnimationState::AnimationState(std::shared_ptr<SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<SkeletonData>()) {}

// A copy plays the same entries from the same times, on entries of its own.
AnimationState::AnimationState(const AnimationState& o) : data_(o.data_), timeScale_(o.timeScale_) {
    std::shared_ptr<TrackEntry>* into = &current_;
    for (auto e = o.current_; e; e = e->next_) {
        *into = std::make_shared<TrackEntry>(*e);
        // The copied entry still links to the original's next one; the following pass overwrites
        // that link with a copy, so the chains share no entry.
        into = &(*into)->next_;
    }
}

void AnimationState::CheckTrack(int trackIndex) const {
    if (trackIndex != 0)
        throw GameError("AnimationState: track " + std::to_string(trackIndex) + " asked for; clips play on track 0");
}

std::shared_ptr<spine::Animation> AnimationState::Find(std::string_view animationName, const char* what) const {
    auto a = data_->FindAnimation(animationName);
    if (!a)
        Log::Warning(std::string("AnimationState.") + what + ": skeleton " + data_->name + " has no clip '" +
                     std::string(animationName) + "'");
    return a;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    CheckTrack(trackIndex);
    auto a = Find(animationName, "SetAnimation");
    if (!a) return nullptr;
    current_ = std::make_shared<TrackEntry>(trackIndex, std::move(a), loop, 0.0f);
    return current_;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                                         float delay) {
    CheckTrack(trackIndex);
    if (!current_) return SetAnimation(trackIndex, animationName, loop);
    auto a = Find(animationName, "AddAnimation");
    if (!a) return nullptr;
    auto last = current_;
    while (last->next_) last = last->next_;
    if (!std::isfinite(delay)) delay = 0;
    // With a 2-second clip at track time 5 and a delay of -0.5, a loop gives -0.5 + 2 * (1 + 2) =
    // 5.5, while a single play gives 5 - 0.5 = 4.5, which is already due.
    if (delay <= 0) {
        const float duration = last->AnimationEnd() - last->AnimationStart();
        if (duration > 0) {
            if (last->loop_) delay += duration * (1 + std::floor(last->trackTime_ / duration));
            else delay += std::max(duration, last->trackTime_);
        } else {
            delay = last->trackTime_;
        }
    }
    last->next_ = std::make_shared<TrackEntry>(trackIndex, std::move(a), loop, delay);
    return last->next_;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    return trackIndex == 0 ? current_ : nullptr;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex == 0) current_ = nullptr;
}

void AnimationState::Update(float delta) {
    auto cur = current_;
    if (!cur || !std::isfinite(delta)) return;
    float t = cur->trackTime_ + delta * timeScale_ * cur->timeScale_;
    // One long step can pass through several entries. With t 1.5, a delay of 1 and an entry scale
    // of 2, 0.25 seconds carry over.
    while (cur->next_ && t >= cur->next_->delay_) {
        auto next = cur->next_;
        // the rest of the step, in this state's seconds, goes to the next entry
        const float over = cur->timeScale_ != 0 ? (t - next->delay_) / cur->timeScale_ : 0.0f;
        cur->trackTime_ = t;
        cur->next_ = nullptr;
        next->delay_ = 0;
        t = next->trackTime_ + over * next->timeScale_;
        cur = next;
    }
    cur->trackTime_ = t;
    current_ = cur;
}

}  // namespace engine::spine
