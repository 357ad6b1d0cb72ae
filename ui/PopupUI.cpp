#include "ui/PopupUI.h"

ENGINE_NO_METHODS(PopupUI)
