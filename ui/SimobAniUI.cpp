/*
 * Holds the engine's method registration for SimobAniUI, which lists no methods.
 */
#include "ui/SimobAniUI.h"

ENGINE_NO_METHODS(SimobAniUI)
