#pragma once
// Audio stand-in: clips with a length, sources that play them, and a null
// mixer that records every play so tests can read what would have sounded.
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
    float volume;
    bool oneShot;
};

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    // The clip runs for its length in real time, or for ever when looping.
    bool isPlaying() const;

    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    double startedAt_ = 0;
};

class Audio {
public:
    static std::vector<AudioPlay> Plays();
    static void Record(AudioPlay p);
    static void Reset();
};

}  // namespace engine
