/*
 * Registers the empty Run as a method of the component.
 */
#include "tools/editor/MakeMesh.h"

ENGINE_METHODS(MakeMesh, ENGINE_METHOD(MakeMesh, Run))
