/*
 * Loads "Game" half a second after the analytics check answers, even if it failed.
 */
#include "net/StartGame.h"

#include "engine/Runtime.h"
#include "net/FirebaseManager.h"

void StartGame::Start() {
    engine::Handle<StartGame> self(this);
    FirebaseManager::Begin([self] {
        // Null if this object was destroyed before the answer.
        if (auto* s = self.Get()) s->StartCoroutine("ILoad");
    });
}

engine::Routine StartGame::ILoad() {
    co_await engine::WaitForSeconds(0.5f);
    engine::SceneManager::LoadScene("Game");
}

ENGINE_METHODS(StartGame, ENGINE_METHOD(StartGame, ILoad))
