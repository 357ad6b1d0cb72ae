#pragma once
// Particle systems as recording stand-ins: headless nothing is emitted or
// drawn. A system keeps what game code sets (simulation speed, the trail
// module) and whether it plays, and records its last Play, Stop and Clear
// calls for tests. Each call acts on this system alone.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// How a system takes its size: from the whole hierarchy's scale, its own
// object's scale only, or only for the emitter's shape.
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };

// A value of a module: one constant, or a range between two.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants } mode = Mode::Constant;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;
    MinMaxCurve() = default;
    MinMaxCurve(float c) : constant(c), constantMin(c), constantMax(c) {}  // a number is a constant curve
    MinMaxCurve(float lo, float hi) : mode(Mode::TwoConstants), constantMin(lo), constantMax(hi) {}
    bool operator==(const MinMaxCurve&) const = default;
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, Component)
public:
    // Views on the system's settings, as the modules are: a copy writes
    // through to the system it came from.
    class MainModule {
    public:
        float simulationSpeed() const { return ps_->simulationSpeed_; }
        void simulationSpeed(float s);  // a value that is not finite is refused (logged)
        ParticleSystemScalingMode scalingMode() const { return ps_->scalingMode_; }
        void scalingMode(ParticleSystemScalingMode m) { ps_->scalingMode_ = m; }
        MinMaxCurve startSpeed() const { return ps_->startSpeed_; }
        void startSpeed(MinMaxCurve c) { ps_->startSpeed_ = c; }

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

    class VelocityOverLifetimeModule {
    public:
        bool enabled() const { return ps_->velocityEnabled_; }
        void enabled(bool on) { ps_->velocityEnabled_ = on; }
        // What the velocity is multiplied by over the particle's life.
        MinMaxCurve speedModifier() const { return ps_->speedModifier_; }
        void speedModifier(MinMaxCurve c) { ps_->speedModifier_ = c; }

    private:
        friend class ParticleSystem;
        explicit VelocityOverLifetimeModule(ParticleSystem* ps) : ps_(ps) {}
        ParticleSystem* ps_;
    };

    MainModule main() { return MainModule(this); }
    TrailModule trails() { return TrailModule(this); }
    VelocityOverLifetimeModule velocityOverLifetime() { return VelocityOverLifetimeModule(this); }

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
    ParticleSystemScalingMode scalingMode_ = ParticleSystemScalingMode::Local;
    MinMaxCurve startSpeed_{5};
    bool velocityEnabled_ = false;
    MinMaxCurve speedModifier_{1};
    bool playing_ = false;
    int plays_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace engine
