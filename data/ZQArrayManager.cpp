#include "data/ZQArrayManager.h"

ENGINE_NO_METHODS(ZQArrayManager)
