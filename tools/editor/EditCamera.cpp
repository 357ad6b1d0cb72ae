/*
 * Registers the camera marker's empty SetEditCamera method with the engine.
 */
#include "tools/editor/EditCamera.h"

ENGINE_METHODS(EditCamera, ENGINE_METHOD(EditCamera, SetEditCamera))
