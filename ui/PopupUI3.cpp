#include "ui/PopupUI3.h"

ENGINE_NO_METHODS(PopupUI3)
