#include "battle/ZQPoolManager.h"

ENGINE_NO_METHODS(ZQPoolManager)
