#include "battle/GamePlay.h"

#include "engine/Runtime.h"

void GamePlay::Restart() {
    m_bShow = false;
    engine::SceneManager::LoadScene("LoadGame");
}

void GamePlay::AddLevelUPEvent(const ZQListener& action) {
    for (auto& l : m_kLevelUPEvent)
        if (l == action) return;
    m_kLevelUPEvent.push_back(action);
}

ENGINE_METHODS(GamePlay, ENGINE_METHOD(GamePlay, Restart))
