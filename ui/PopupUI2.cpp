/*
 * Registers Escape handling and clearing of this second layer for calls by name.
 */
#include "ui/PopupUI2.h"

ENGINE_METHODS(PopupUI2, ENGINE_METHOD(PopupUI2, OnEscKey), ENGINE_METHOD(PopupUI2, Clear))
