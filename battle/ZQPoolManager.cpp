#include "battle/ZQPoolManager.h"

engine::GameObject* ZQPoolManager::RunParticle(engine::GameObject*, engine::Vector3, engine::Vector3,
                                               const std::string&, float, ZQObject*) {
    return nullptr;
}

DamageText* ZQPoolManager::RunDamageText(engine::GameObject*, double, int, float, const std::string&) {
    return nullptr;
}

DamageText* ZQPoolManager::RunAvoidDamageText(engine::GameObject*, float, const std::string&) { return nullptr; }

void Pool_Lifetime::Close() { gameObject()->SetActive(false); }

ENGINE_NO_METHODS(ZQPoolManager)
ENGINE_NO_METHODS(Pool_Lifetime)
