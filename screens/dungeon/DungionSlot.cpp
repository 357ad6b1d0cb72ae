/*
 * Registers the row button's handler so that it can be called by name.
 */
#include "screens/dungeon/DungionSlot.h"

ENGINE_METHODS(DungionSlot, ENGINE_METHOD(DungionSlot, OnBtn))
