#include "data/ZQLocalization.h"

ENGINE_NO_METHODS(ZQLocalization)
