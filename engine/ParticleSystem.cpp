/*
 * Keeps the play state, a play count and a short log of calls, and filters the settings it is
 * given.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

// A refused value leaves the previous speed in place.
void ParticleSystem::MainModule::simulationSpeed(float s) {
    if (!std::isfinite(s)) {
        Log::Warning("ParticleSystem.main.simulationSpeed: a value that is not finite refused on '" + ps_->name() +
                     "'");
        return;
    }
    ps_->simulationSpeed_ = s;
}

// 1.5 becomes 1 and -2 becomes 0; infinity gives 0, not 1.
void ParticleSystem::TrailModule::ratio(float r) { ps_->trailRatio_ = std::isfinite(r) ? std::clamp(r, 0.0f, 1.0f) : 0.0f; }

void ParticleSystem::Play() {
    playing_ = true;
    ++plays_;
    Record("Play");
}

void ParticleSystem::Stop() {
    playing_ = false;
    Record("Stop");
}

void ParticleSystem::Clear() { Record("Clear"); }

void ParticleSystem::Record(const char* call) {
    // Drops the oldest entry when full, so the latest calls remain.
    if (calls_.size() >= kRecorded) calls_.erase(calls_.begin());
    calls_.emplace_back(call);
}

ENGINE_NO_METHODS(ParticleSystem)

}  // namespace engine
