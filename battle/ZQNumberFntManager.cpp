#include "battle/ZQNumberFntManager.h"

ENGINE_NO_METHODS(ZQNumberFntManager)
