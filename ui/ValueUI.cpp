#include "ui/ValueUI.h"

ENGINE_NO_METHODS(ValueUI)
