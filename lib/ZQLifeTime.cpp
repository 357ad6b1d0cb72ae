/*
 * Registers Close by name, the name that OnEnable passes to Invoke.
 */
#include "lib/ZQLifeTime.h"

ENGINE_METHODS(ZQLifeTime, ENGINE_METHOD(ZQLifeTime, Close))
