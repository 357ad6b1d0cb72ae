#include "data/ZQFileManager.h"

#include "engine/Log.h"

void ZQFileManager::Create() {}

ENGINE_NO_METHODS(ZQFileManager)
