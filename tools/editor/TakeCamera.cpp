/*
 * Registers the empty TakeCam as a method of the component.
 */
#include "tools/editor/TakeCamera.h"

ENGINE_METHODS(TakeCamera, ENGINE_METHOD(TakeCamera, TakeCam))
