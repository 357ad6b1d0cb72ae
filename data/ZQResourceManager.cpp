#include "data/ZQResourceManager.h"

#include "data/ZQGlobal.h"
#include "engine/Log.h"

void ZQResourceManager::Play2DSound(const std::string& name) {
    if (!ZQGlobal::g_bSoundOn || name.empty()) return;
    engine::Log::Info("sound: " + name);
}

ENGINE_NO_METHODS(ZQResourceManager)
