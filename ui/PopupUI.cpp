/*
 * Registers Escape handling and clearing of this popup layer for calls by name.
 */
#include "ui/PopupUI.h"

ENGINE_METHODS(PopupUI, ENGINE_METHOD(PopupUI, OnEscKey), ENGINE_METHOD(PopupUI, Clear))
