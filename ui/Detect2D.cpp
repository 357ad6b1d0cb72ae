/*
 * Registers no methods; the callbacks are empty bodies in the class.
 */
#include "ui/Detect2D.h"

ENGINE_NO_METHODS(Detect2D)
