/*
 * Registers the component with no methods to call by name.
 */
#include "ui/TextColorbyParent.h"

ENGINE_NO_METHODS(TextColorbyParent)
