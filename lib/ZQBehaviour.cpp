/*
 * Calls OnceRun once a frame after the game has started until it gives true; enabling the
 * component starts this again.
 */
#include "lib/ZQBehaviour.h"

#include "data/ZQGlobal.h"

void ZQBehaviour::OnEnable() {
    g_bOnce = false;
    StartCoroutine("IRun");
}

engine::Routine ZQBehaviour::IRun() {
    for (;;) {
        if (g_bOnce) co_return;
        if (ZQGlobal::g_bGameStart) g_bOnce = OnceRun();
        co_await engine::NextFrame();
    }
}

ENGINE_METHODS(ZQBehaviour, ENGINE_METHOD(ZQBehaviour, Close), ENGINE_METHOD(ZQBehaviour, IRun))
