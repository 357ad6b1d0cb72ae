#include "battle/ZQObject.h"

ENGINE_NO_METHODS(ZQObject)
