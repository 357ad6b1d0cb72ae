/*
 * Registers UnitUI with the engine without any named methods.
 */
#include "ui/UnitUI.h"

ENGINE_NO_METHODS(UnitUI)
