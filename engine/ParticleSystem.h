#pragma once
// Particle systems as recording stand-ins: headless nothing is emitted or
// drawn. A system keeps what game code sets (simulation speed, the trail
// module) and whether it plays, and records its last Play, Stop and Clear
// calls for tests. Each call acts on this system alone.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, Component)
public:
    // Views on the system's settings, as the modules are: a copy writes
    // through to the system it came from.
    class MainModule {
    public:
        float simulationSpeed() const { return ps_->simulationSpeed_; }
        void simulationSpeed(float s);  // a value that is not finite is refused (logged)

    private:
        friend class ParticleSystem;
        explicit MainModule(ParticleSystem* ps) : ps_(ps) {}
        ParticleSystem* ps_;
    };
    class TrailModule {
    public:
        bool enabled() const { return ps_->trailsEnabled_; }
        void enabled(bool on) { ps_->trailsEnabled_ = on; }
        float ratio() const { return ps_->trailRatio_; }
        void ratio(float r);  // held to [0, 1]

    private:
        friend class ParticleSystem;
        explicit TrailModule(ParticleSystem* ps) : ps_(ps) {}
        ParticleSystem* ps_;
    };

    MainModule main() { return MainModule(this); }
    TrailModule trails() { return TrailModule(this); }

    // From the start.
    void Play();
    void Stop();
    // Removes what was emitted; playing goes on.
    void Clear();
    bool isPlaying() const { return playing_; }

    // The last calls, oldest first ("Play", "Stop", "Clear"); bounded, so a
    // pooled effect begun all day keeps a short record.
    static constexpr std::size_t kRecorded = 16;
    const std::vector<std::string>& Calls() const { return calls_; }
    // Plays since made (a restart from the start included).
    int PlayCount() const { return plays_; }

private:
    void Record(const char* call);

    float simulationSpeed_ = 1;
    bool trailsEnabled_ = false;
    float trailRatio_ = 1;
    bool playing_ = false;
    int plays_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace engine
