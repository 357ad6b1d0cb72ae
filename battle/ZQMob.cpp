#include "battle/ZQMob.h"

ENGINE_NO_METHODS(ZQMob)
