#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/Pool_Lifetime.h"
#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/ZQManager.h"

class DamageText;
class ZQObject;

// Short-lived battle visuals, one pool of reused clones per template name.
// A request takes the first closed clone of its pool, or makes one more, and
// begins it; clones are never destroyed by the pools, so after warm-up a
// fight makes no new objects. Effect requests are refused while combat is
// frozen, damage texts also while damage numbers are switched off.
class ZQPoolManager : public ZQManager<ZQPoolManager> {
    ENGINE_COMPONENT(ZQPoolManager, ZQManager<ZQPoolManager>)
public:
    // One pool: its kind (fixed by its first request), its name (also the
    // template's) and its clones in the order they were made.
    struct PoolData {
        ZQEnum::POOLTYPE m_sType = ZQEnum::POOLTYPE::NORMAL;
        std::string m_szname;
        // Entries whose object was destroyed stay until ClearObject.
        std::vector<engine::Handle<Pool_Lifetime>> m_List;
        // The parent of the most recent request.
        engine::Handle<engine::GameObject> m_gParent;
        engine::Handle<ZQPoolManager> m_kManager;

        engine::GameObject* GetData(engine::GameObject* parent, float lifetime, engine::Vector3 scale,
                                    engine::GameObject* target, float speed);
        // The first closed clone of the pool's kind, or nothing.
        Pool_Lifetime* GetObjectData(engine::GameObject* parent);
        // A new clone from the template, or nothing when there is none.
        Pool_Lifetime* AddObjectData(engine::GameObject* parent);
        // As AddObjectData, but a particle straight from "Particle/" past the
        // resource cache (not used by the game).
        Pool_Lifetime* AddObjectDataTest(engine::GameObject* parent);
        void Clear();
        void ClearObject();
        // The close callback of every clone: a clone of a pool whose last
        // request had no parent comes home to the pool manager.
        void CBClose(engine::GameObject* object);
    };

    std::unordered_map<std::string, PoolData> m_Pool;

    // A template "Prefabs/<name>" under parent, open until its user closes it.
    engine::GameObject* GetPrefab(const std::string& name, engine::Vector3 scale, engine::GameObject* parent);
    // A particle "Particle/<name>" under the anchor; with a target it flies toward it.
    engine::GameObject* _RunParticle(engine::GameObject* anchor, const std::string& name, float lifetime,
                                     engine::Vector3 scale, engine::GameObject* target, float speed);
    // At point: local under the anchor, else at that world x and y at depth 0.
    engine::GameObject* RunParticle(engine::GameObject* anchor, engine::Vector3 point, engine::Vector3 scale,
                                    const std::string& name, float lifetime, ZQObject* hitter = nullptr);
    // As RunParticle at depth -1, flying toward the target; with bLook its
    // forward axis points at the target.
    engine::GameObject* ShootParticle(engine::GameObject* anchor, engine::Vector3 point, engine::GameObject* target,
                                      float speed, const std::string& name, float lifetime, ZQObject* hitter = nullptr,
                                      bool bLook = false);
    // A missile at the top of the scene.
    engine::GameObject* GetMissile(const std::string& name, float lifetime);
    // A damage number over the anchor; mode picks the digit set (0 hit, 1 critical, 2 second critical).
    DamageText* RunDamageText(engine::GameObject* anchor, double damage, int mode, float lifetime,
                              const std::string& name);
    // A miss text over the anchor.
    DamageText* RunAvoidDamageText(engine::GameObject* anchor, float lifetime, const std::string& name);
    // Closes every pooled clone, open or closed.
    void Clear();

private:
    engine::GameObject* Request(const std::string& name, ZQEnum::POOLTYPE kind, engine::GameObject* parent,
                                float lifetime, engine::Vector3 scale, engine::GameObject* target, float speed);
    // Where a text over the anchor stands in the floating-text layer.
    static engine::Vector2 TextPoint(engine::GameObject* anchor);
    DamageText* TextClone(float lifetime, const std::string& name, bool logEmpty);
};
