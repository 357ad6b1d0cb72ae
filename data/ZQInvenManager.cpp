#include "data/ZQInvenManager.h"

ENGINE_NO_METHODS(ZQInvenManager)
