#include "battle/DamageBall.h"

ENGINE_NO_METHODS(DamageBall)
