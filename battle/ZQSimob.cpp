#include "battle/ZQSimob.h"

ENGINE_NO_METHODS(ZQSimob)
