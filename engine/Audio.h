#pragma once
// Audio stand-in: clips with a length, sources that play them, and a null
// mixer that records every play so tests can read what would have sounded.
// Clips come from the audio manifest (Manifests.h): Resources::Load<AudioClip>
// by path, Resources::LoadAll<AudioClip>("EffectSound") for a folder.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

struct AudioPlay {
    std::string clip;
    float volume = 1;
    bool oneShot = false;
    bool loop = false;
    double at = 0;  // unscaled time of the play
};

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;

    // Plays the clip from its start (again, when it plays already).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays a clip once over whatever plays already.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    // A clip runs for its length in real time, or for ever when looping; a
    // one-shot counts for its length too.
    bool isPlaying() const;

    // A disabled source, or one on an inactive object, falls silent.
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    double startedAt_ = 0;
    double oneShotsUntil_ = -1;
};

class Audio {
public:
    static std::vector<AudioPlay> Plays();
    static void Record(AudioPlay p);
    static void Reset();
};

}  // namespace engine
