/*
 * Passes the object to the engine's delayed Destroy on enabling; nothing here cancels it.
 */
#include "ui/ZQDestroy.h"

#include "engine/Runtime.h"

void ZQDestroy::OnEnable() { engine::Destroy(gameObject(), time); }

ENGINE_NO_METHODS(ZQDestroy)
