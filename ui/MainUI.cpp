#include "ui/MainUI.h"

ENGINE_NO_METHODS(MainUI)
