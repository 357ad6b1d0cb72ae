#include "data/ZQResourceManager.h"

ENGINE_NO_METHODS(ZQResourceManager)
