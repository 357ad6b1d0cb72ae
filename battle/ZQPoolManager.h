#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/ZQManager.h"

class DamageText;
class ZQObject;

class ZQPoolManager : public ZQManager<ZQPoolManager> {
    ENGINE_COMPONENT(ZQPoolManager, ZQManager<ZQPoolManager>)
public:
    // A pooled particle effect placed at the point under the anchor.
    engine::GameObject* RunParticle(engine::GameObject* anchor, engine::Vector3 point, engine::Vector3 scale,
                                    const std::string& name, float lifetime, ZQObject* hitter);
    // A floating damage number over the anchor; mode 0 normal, 1 critical, 2 second critical.
    DamageText* RunDamageText(engine::GameObject* anchor, double damage, int mode, float lifetime,
                              const std::string& name);
    // A floating miss text over the anchor.
    DamageText* RunAvoidDamageText(engine::GameObject* anchor, float lifetime, const std::string& name);
};

// The pool's part on each pooled clone.
class Pool_Lifetime : public engine::Component {
    ENGINE_COMPONENT(Pool_Lifetime, engine::Component)
public:
    // Back to the pool: the clone goes off.
    void Close();
};
