#include "battle/ParticleUtil.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/TrailRenderer.h"

void ParticleUtil::OnEnable() {
    for (auto* ps : GetComponentsInChildren<engine::ParticleSystem>(true)) ps->main().simulationSpeed(Speed);
}

namespace {

// A burst with a glowing core that leaves a short trail; the pool's lifetime ends it.
void Burst(engine::GameObject& root, float speed) {
    root.AddComponent<engine::ParticleSystem>();
    root.AddComponent<ParticleUtil>()->Speed = speed;
    auto* core = engine::GameObject::Create("Core", &root);
    core->AddComponent<engine::ParticleSystem>();
    core->AddComponent<engine::TrailRenderer>();
}

}  // namespace

void ParticleUtil::RegisterTemplates() {
    struct Effect {
        const char* name;
        float speed;
    };
    // hits and deaths of actors, boss attacks, the hero's swings, skill casts
    // and their impacts, and the pick-up flash of loot
    static const Effect kEffects[] = {
        {"Hit_1", 1},         {"Hit_Boss", 1},      {"HIt_2", 1},         {"DieEffect_1", 1},
        {"DieEffect_Boss", 1}, {"BossAttack_1", 1}, {"BossAttack_2", 1},  {"BossAttack_3", 1},
        {"Swordslash", 1.5f}, {"Swordslash2", 1.5f}, {"Cast_Wind", 1},    {"Cast_Land", 1},
        {"Cast_Fire", 1},     {"Cast_Water", 1},    {"Hit_Wind", 1},      {"Hit_Land", 1},
        {"Hit_Fire", 1},      {"Hit_Water", 1},     {"effect_gold", 2},
    };
    for (const auto& e : kEffects)
        engine::Templates::Register(std::string("Particle/") + e.name,
                                    [speed = e.speed](engine::GameObject& root) { Burst(root, speed); });
}

ENGINE_NO_METHODS(ParticleUtil)
