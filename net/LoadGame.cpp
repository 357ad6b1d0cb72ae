/*
 * Start launches ILoad by its registered name; it loads "Game" after half a second.
 */
#include "net/LoadGame.h"

#include "engine/Runtime.h"

void LoadGame::Start() { StartCoroutine("ILoad"); }

engine::Routine LoadGame::ILoad() {
    co_await engine::WaitForSeconds(0.5f);
    engine::SceneManager::LoadScene("Game");
}

ENGINE_METHODS(LoadGame, ENGINE_METHOD(LoadGame, ILoad))
