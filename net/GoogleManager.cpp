/*
 * Initializes sign-in with the default configuration, turns on its debug log, then activates it.
 */
#include "net/GoogleManager.h"

#include "engine/SignIn.h"

void GoogleManager::Start() {
    engine::SignIn::Initialize(engine::SignInConfig::Default());
    engine::SignIn::DebugLogEnabled(true);
    engine::SignIn::Activate();
}

ENGINE_NO_METHODS(GoogleManager)
