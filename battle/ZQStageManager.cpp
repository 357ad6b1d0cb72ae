/*
 * Builds the scene of a stage run. Show removes the old map, copies a new one from the template,
 * reads the stage's row, then sets element, camera, map, hero, mobs and weather before saving. The
 * other methods work on the map and element that Show left behind, and do nothing or return a
 * neutral value when there is none.
 */
#include "battle/ZQStageManager.h"

#include "battle/ZQHero.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQPoolManager.h"
#include "data/ZQArrayManager.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "lib/ZQLib.h"
#include "net/ZQSocketManager.h"

using engine::GameObject;
using ZQEnum::PROPERTYPE;
using ZQEnum::STAGETYPE;

namespace {

// Registers the map template during static initialization, so BuildView can find it later.
[[maybe_unused]] const bool kTemplates = [] {
    StageMap::RegisterTemplate();
    return true;
}();

}  // namespace

void ZQStageManager::Show(int stage, STAGETYPE ntype) {
    ClearObject();

    if (auto* prefab = m_kStagePrefab.Get()) {
        if (auto* map = engine::Instantiate(*prefab, gameObject())) {
            map->transform().localPosition({ntype == STAGETYPE::DUNGUN3 ? -7.0f : 0.0f, 2.5f, 0});
            m_kStage = engine::Handle<StageMap>(map);
        }
    } else {
        engine::Log::Error("ZQStageManager: no map template");
    }

    const auto* table = ZQArrayManager::Instance();
    const ZQStruct::STAGEDATA data = table ? table->GetStageData(stage, ntype) : ZQStruct::STAGEDATA{};

    // DUNGUN2 draws its element anew for each run; other stage types take it from the table.
    m_Property = ntype == STAGETYPE::DUNGUN2 ? static_cast<PROPERTYPE>(ZQLib::Random(0, 4)) : data.Property;

    if (auto* cam = engine::Camera::main()) {
        // Set first, so a row without a zoom returns to 5 and does not inherit the last stage's
        // zoom.
        cam->orthographicSize(5);
        if (data.Zoomsize > 0) cam->orthographicSize(data.Zoomsize);
    }

    if (auto* map = m_kStage.Get()) map->Begin(data.filename);
    if (auto* hero = ZQHero::Instance()) hero->Show(true);

    // The new map is already in place, so GetStageDir answers with its anchor from here on.
    if (auto* mobs = ZQMobManager::Instance()) mobs->Begin(stage, ntype);

    // Switches on the effect named like BkEffect and the others off; a name that matches none
    // leaves no weather.
    if (auto* weathers = m_tWeathers.Get())
        for (const auto& w : weathers->children()) w->SetActive(w->name() == data.BkEffect);

    if (auto* sock = ZQSocketManager::Instance()) sock->SaveGameData();
}

void ZQStageManager::BkRun() {
    auto* map = m_kStage.Get();
    auto* hero = ZQHero::Instance();
    if (map && hero) map->Run(hero->m_fDist);
}

void ZQStageManager::BlackOut() {
    if (auto* map = m_kStage.Get()) map->BlackOut();
}

void ZQStageManager::ClearObject() {
    // pooled effects under the old map go home before it goes
    if (auto* pool = ZQPoolManager::Instance()) pool->Clear();
    if (auto* map = m_kStage.Get()) engine::Destroy(map->gameObject());
    // Cleared at once, so the accessors report no map even if Show fails to make a new one.
    m_kStage = nullptr;
}

GameObject* ZQStageManager::GetStageDir() {
    auto* map = m_kStage.Get();
    return map ? map->m_gMobdir.Get() : nullptr;
}

GameObject* ZQStageManager::GetStageTransform() {
    auto* map = m_kStage.Get();
    return map && !map->m_tBack.empty() ? map->m_tBack[0].Get() : nullptr;
}

// Each element has one weak and one strong attacker. On a FIRE stage WATER gives 0.7, LAND 2.0,
// and FIRE or WIND 1.0.
float ZQStageManager::AttackRate(PROPERTYPE stage, PROPERTYPE skill) {
    switch (stage) {
        case PROPERTYPE::WIND:
            if (skill == PROPERTYPE::LAND) return 0.7f;
            if (skill == PROPERTYPE::WATER) return 2.0f;
            break;
        case PROPERTYPE::LAND:
            if (skill == PROPERTYPE::FIRE) return 0.7f;
            if (skill == PROPERTYPE::WIND) return 2.0f;
            break;
        case PROPERTYPE::FIRE:
            if (skill == PROPERTYPE::WATER) return 0.7f;
            if (skill == PROPERTYPE::LAND) return 2.0f;
            break;
        case PROPERTYPE::WATER:
            if (skill == PROPERTYPE::WIND) return 0.7f;
            if (skill == PROPERTYPE::FIRE) return 2.0f;
            break;
        case PROPERTYPE::NONE: break;
    }
    return 1.0f;
}

float ZQStageManager::GetAttackRate(PROPERTYPE ktype) {
    // Without a manager the stage counts as having no element, which gives 1.0.
    auto* self = Instance();
    return AttackRate(self ? self->m_Property : PROPERTYPE::NONE, ktype);
}

void ZQStageManager::BuildView(GameObject& root) {
    auto* mgr = root.GetComponent<ZQStageManager>();
    if (!mgr) return;
    // If the template is not registered the handle stays empty, and Show logs an error and goes on
    // without a map.
    if (auto* t = engine::Templates::Get("Prefabs/StageMap"))
        mgr->m_kStagePrefab = engine::Handle<StageMap>(t->GetComponent<StageMap>());
    auto* weathers = GameObject::Create("Weathers", &root);
    // These names are what BkEffect is compared with in Show; the effects start switched off.
    for (const char* name : {"Fog", "Sand", "Snow", "Ash"}) {
        auto* w = GameObject::Create(name, weathers);
        w->AddComponent<engine::ParticleSystem>();
        w->SetActive(false);
    }
    mgr->m_tWeathers = engine::Handle<GameObject>(weathers);
}

ENGINE_NO_METHODS(ZQStageManager)
