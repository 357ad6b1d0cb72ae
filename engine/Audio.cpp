#include "engine/Audio.h"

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
    Audio::Record({clip->name, volume, false});
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    Audio::Record({c->name, volume * volumeScale, true});
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    return loop || Time::unscaledTimeAsDouble() < startedAt_ + clip->length;
}

std::vector<AudioPlay> Audio::Plays() {
    std::lock_guard lock(g_mutex);
    return g_plays;
}

void Audio::Record(AudioPlay p) {
    std::lock_guard lock(g_mutex);
    if (g_plays.size() >= 100000) g_plays.erase(g_plays.begin(), g_plays.begin() + 50000);
    g_plays.push_back(std::move(p));
}

void Audio::Reset() {
    std::lock_guard lock(g_mutex);
    g_plays.clear();
}

ENGINE_NO_METHODS(AudioSource)

}  // namespace engine
