/*
 * Plays the sound on enable, or does nothing without a resource manager.
 */
#include "lib/ActiveSound.h"

#include "data/ZQResourceManager.h"

void ActiveSound::OnEnable() {
    if (auto* res = ZQResourceManager::Instance()) res->Play2DSound(m_szSound);
}

ENGINE_NO_METHODS(ActiveSound)
