#include "battle/ZQHero.h"

ENGINE_NO_METHODS(ZQHero)
