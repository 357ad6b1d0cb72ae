#include "screens/inven/InvenSlot.h"

ENGINE_NO_METHODS(InvenSlot)
