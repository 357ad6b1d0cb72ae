#include "battle/ZQStageManager.h"

ENGINE_NO_METHODS(ZQStageManager)
