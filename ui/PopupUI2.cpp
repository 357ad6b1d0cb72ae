#include "ui/PopupUI2.h"

ENGINE_NO_METHODS(PopupUI2)
