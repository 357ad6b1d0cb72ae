/*
 * Registers the component with no methods of its own.
 */
#include "tools/editor/UITest.h"

ENGINE_NO_METHODS(UITest)
