#include "data/ZQTableManager.h"

ENGINE_NO_METHODS(ZQTableManager)
