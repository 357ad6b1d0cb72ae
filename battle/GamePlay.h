#pragma once
#include <array>
#include <vector>

#include "data/STAGEDATA.h"
#include "engine/Component.h"
#include "ui/ZQManager.h"

// The game page and its stage loop.
class GamePlay : public engine::Component {
    ENGINE_COMPONENT(GamePlay, engine::Component)
public:
    static GamePlay* Instance() { return s_instance.Get(); }

    int StageType = 0;
    std::array<int, 8> NowStage{};
    bool m_ADBoss = false;
    bool m_bToday = false;
    bool m_bShow = false;
    // The record of the running stage.
    ZQStruct::STAGEDATA m_kStageData;
    // Run after each hero level-up, in the order added.
    std::vector<ZQListener> m_kLevelUPEvent;

    bool IsShow() const { return m_bShow; }
    void Awake() override { s_instance = engine::Handle<GamePlay>(this); }
    // Starts the whole game scene again from the title.
    void Restart();
    // Adds a level-up listener unless an equal one is there; there is no removal.
    void AddLevelUPEvent(const ZQListener& action);

private:
    inline static engine::Handle<GamePlay> s_instance;
};
