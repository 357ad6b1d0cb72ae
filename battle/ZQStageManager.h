#pragma once
#include "battle/StageMap.h"
#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "ui/ZQManager.h"

// The stage scene of a run: a fresh copy of the background map, the camera
// zoom, the weather, the stage element and the save at the run's start; the
// background's scroll while the hero runs; the element advantage of attacks.
class ZQStageManager : public ZQManager<ZQStageManager> {
    ENGINE_COMPONENT(ZQStageManager, ZQManager<ZQStageManager>)
public:
    static constexpr int MAPBKCOUNT = 6;  // not read

    // The map template.
    engine::Handle<StageMap> m_kStagePrefab;
    // The element of the running stage.
    ZQEnum::PROPERTYPE m_Property = ZQEnum::PROPERTYPE::NONE;
    // Parent of the weather effects, each named after the weather it shows.
    engine::Handle<engine::GameObject> m_tWeathers;
    // The running stage's map, a copy of the template under this manager.
    engine::Handle<StageMap> m_kStage;

    void Show(int stage, ZQEnum::STAGETYPE ntype);
    // Scrolls the background to the hero's run distance.
    void BkRun();
    void BlackOut();
    // Closes every pooled effect, then destroys the current map.
    void ClearObject();
    // The mob line-up anchor of the current map, or nothing.
    engine::GameObject* GetStageDir();
    // The ground layer of the current map (the one the line-up stands on),
    // where loot is placed so that it scrolls with it; nothing without a map.
    engine::GameObject* GetStageTransform();

    // Advantage of an attack element against the running stage's element:
    // 0.7, 2.0, or 1.0 for every other pair and a stage without element.
    static float GetAttackRate(ZQEnum::PROPERTYPE ktype);
    static float AttackRate(ZQEnum::PROPERTYPE stage, ZQEnum::PROPERTYPE skill);

    // Gives the manager on root the map template and the weather effects.
    static void BuildView(engine::GameObject& root);
};
