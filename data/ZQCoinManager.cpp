#include "data/ZQCoinManager.h"

ENGINE_NO_METHODS(ZQCoinManager)
