/*
 * The buttons call SetAnimation, which plays the state's clip on track 0 and queues a looping
 * "run" behind it. The clip played comes from StateName; AniClip only supplies the name stored in
 * CurrentAnimation.
 */
#include "tools/editor/SpiceTest.h"

#include "engine/DebugButtons.h"
#include "engine/Log.h"

const char* SpiceTest::StateName(AnimState state) {
    switch (state) {
        case AnimState::run: return "run";
        case AnimState::attack01: return "attack01";
        case AnimState::attack02: return "attack02";
        case AnimState::hit: return "hit";
        case AnimState::die: return "die";
        case AnimState::skill01: return "skill01";
        case AnimState::skill02: return "skill02";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "run";
}

void SpiceTest::SetAnimation(AnimState state, float timeScale) {
    auto* s = skeleton.Get();
    if (!s || !s->state()) {
        engine::Log::Warning("SpiceTest: no skeleton to play on");
        return;
    }
    const bool run = state == AnimState::run;
    s->state()->SetAnimation(0, StateName(state), run);
    s->loop(run);
    s->timeScale(timeScale);
    // AniClip may be shorter than the enum: with three names, hit (3) stores an empty string
    // though its clip still plays.
    const auto at = static_cast<std::size_t>(state);
    CurrentAnimation = at < AniClip.size() ? AniClip[at] : std::string();
    // A delay of 0 makes Spine time the queued clip to the end of the one before, so an attack
    // plays once and falls back to running.
    s->state()->AddAnimation(0, "run", true, 0);
}

void SpiceTest::OnGUI() {
    static const struct {
        const char* label;
        AnimState state;
    } kButtons[] = {{"Attack1", AnimState::attack01}, {"Attack2", AnimState::attack02}, {"hit", AnimState::hit},
                    {"die", AnimState::die},          {"skill01", AnimState::skill01},  {"skill02", AnimState::skill02},
                    {"run", AnimState::run}};
    float y = 0;
    for (const auto& b : kButtons) {
        if (engine::DebugButtons::Button({0, y, 100, 100}, b.label)) SetAnimation(b.state, 0.8f);
        y += 100;
    }
}

ENGINE_NO_METHODS(SpiceTest)
