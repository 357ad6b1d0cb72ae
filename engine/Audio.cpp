/*
 * Tracks playback by clock arithmetic and logs each accepted play in a process-wide list. Nothing
 * marks the end of a clip: isPlaying compares unscaled time with the recorded start and lengths,
 * so slowing scaled time doesn't prolong it. The mutex guards the shared list, not the sources.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <mutex>

#include "engine/Runtime.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<AudioPlay> g_plays;
}  // namespace

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = Time::unscaledTimeAsDouble();
    Audio::Record({clip->name, volume, false, loop, startedAt_});
}

void AudioSource::Stop() {
    playing_ = false;
    oneShotsUntil_ = -1;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    const double now = Time::unscaledTimeAsDouble();
    // Only the latest end is kept: a 3 s one-shot at 10, then a 1 s one at 11, still end at 13.
    oneShotsUntil_ = std::max(oneShotsUntil_, now + static_cast<double>(c->length));
    Audio::Record({c->name, volume * volumeScale, true, false, now});
}

bool AudioSource::isPlaying() const {
    const double now = Time::unscaledTimeAsDouble();
    if (now < oneShotsUntil_) return true;
    if (!playing_ || !clip) return false;
    return loop || now < startedAt_ + static_cast<double>(clip->length);
}

std::vector<AudioPlay> Audio::Plays() {
    std::lock_guard lock(g_mutex);
    return g_plays;
}

void Audio::Record(AudioPlay p) {
    std::lock_guard lock(g_mutex);
    // Dropping half at once bounds the log without shifting it on every call.
    if (g_plays.size() >= 100000) g_plays.erase(g_plays.begin(), g_plays.begin() + 50000);
    g_plays.push_back(std::move(p));
}

void Audio::Reset() {
    std::lock_guard lock(g_mutex);
    g_plays.clear();
}

ENGINE_NO_METHODS(AudioSource)

}  // namespace engine
