#include "ui/ZQTutoManager.h"

ENGINE_NO_METHODS(ZQTutoManager)
