#include "battle/ZQMobManager.h"

ENGINE_NO_METHODS(ZQMobManager)
