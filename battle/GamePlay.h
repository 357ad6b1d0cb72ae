#pragma once
#include <array>

#include "engine/Component.h"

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

    bool IsShow() const { return m_bShow; }
    void Awake() override { s_instance = engine::Handle<GamePlay>(this); }
    // Starts the whole game scene again from the title.
    void Restart();

private:
    inline static engine::Handle<GamePlay> s_instance;
};
