#pragma once
// Which clip of a skeleton plays, and how far it is: the track entries of a
// skeleton's animation state. The game plays every clip on track 0; the
// queue after it (AddAnimation) is used by the tools. Headless a clip poses
// nothing: the state keeps the timing a drawn skeleton would show.
#include <memory>
#include <string>
#include <string_view>

#include "engine/SkeletonData.h"

namespace engine::spine {

class TrackEntry {
public:
    TrackEntry(int track, std::shared_ptr<spine::Animation> animation, bool loop, float delay)
        : track_(track), animation_(std::move(animation)), loop_(loop), delay_(delay) {}

    int TrackIndex() const { return track_; }
    const std::shared_ptr<spine::Animation>& Animation() const { return animation_; }
    bool Loop() const { return loop_; }
    void Loop(bool on) { loop_ = on; }
    float TimeScale() const { return timeScale_; }
    void TimeScale(float s) { timeScale_ = s; }
    // For a queued entry: how far into the entry before it this one starts.
    float Delay() const { return delay_; }
    // Seconds played (scaled by the time scales), past the clip's end too.
    float TrackTime() const { return trackTime_; }
    void TrackTime(float t) { trackTime_ = t; }
    float AnimationStart() const { return 0; }
    float AnimationEnd() const { return animation_->Duration(); }
    // The clip time shown: wrapped for a loop, held at the end otherwise
    // (a clip played once shows its last frame).
    float AnimationTime() const;
    // At least one whole play of the clip is done.
    bool IsComplete() const { return trackTime_ >= AnimationEnd() - AnimationStart(); }
    // The entry queued to follow, or nothing.
    const std::shared_ptr<TrackEntry>& Next() const { return next_; }

private:
    friend class AnimationState;
    int track_;
    std::shared_ptr<spine::Animation> animation_;
    bool loop_;
    float delay_;
    float timeScale_ = 1;
    float trackTime_ = 0;
    std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<SkeletonData> data);
    AnimationState(const AnimationState& o);
    AnimationState& operator=(const AnimationState&) = delete;

    // Plays the clip from its start in place of the track's current one,
    // dropping what was queued. Nothing (logged) for a clip the data lacks;
    // the current one goes on. Only track 0 exists: another index throws
    // GameError.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    // Queues the clip after the track's last entry. A delay of 0 or less
    // starts it that much before the end of that entry's clip (for a loop,
    // of its current pass); on an empty track it plays at once.
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    // The entry playing on the track, or nothing.
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks() { ClearTrack(0); }

    float TimeScale() const { return timeScale_; }
    void TimeScale(float s) { timeScale_ = s; }

    // Advances the track by seconds (times this state's and the entry's time
    // scales); a queued entry takes over when its delay is reached, carrying
    // the rest of the step.
    void Update(float delta);

private:
    void CheckTrack(int trackIndex) const;
    std::shared_ptr<spine::Animation> Find(std::string_view animationName, const char* what) const;

    std::shared_ptr<SkeletonData> data_;
    std::shared_ptr<TrackEntry> current_;
    float timeScale_ = 1;
};

}  // namespace engine::spine
