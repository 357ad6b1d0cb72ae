/*
 * Registers the marker with no methods for the engine to call by name.
 */
#include "ui/SlotWaitUI.h"

ENGINE_NO_METHODS(SlotWaitUI)
