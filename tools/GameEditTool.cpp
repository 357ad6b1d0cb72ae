#include "tools/GameEditTool.h"

ENGINE_NO_METHODS(GameEditTool)
