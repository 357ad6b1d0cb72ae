#include "data/ZQBgmManager.h"

ENGINE_NO_METHODS(ZQBgmManager)
