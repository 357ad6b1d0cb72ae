#include "data/ZQHeroManager.h"

ENGINE_NO_METHODS(ZQHeroManager)
