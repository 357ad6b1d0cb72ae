/*
 * Gives ActivePosReset an empty table of operations callable by name.
 */
#include "lib/ActivePosReset.h"

ENGINE_NO_METHODS(ActivePosReset)
