#include "battle/ZQDoActionManager.h"

ENGINE_NO_METHODS(ZQDoActionManager)
