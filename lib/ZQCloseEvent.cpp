/*
 * Holds only the engine macro for a component without listed methods.
 */
#include "lib/ZQCloseEvent.h"

ENGINE_NO_METHODS(ZQCloseEvent)
