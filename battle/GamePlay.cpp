#include "battle/GamePlay.h"

#include "engine/Runtime.h"

void GamePlay::Restart() {
    m_bShow = false;
    engine::SceneManager::LoadScene("LoadGame");
}

ENGINE_METHODS(GamePlay, ENGINE_METHOD(GamePlay, Restart))
