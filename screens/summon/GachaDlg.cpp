#include "screens/summon/GachaDlg.h"

ENGINE_NO_METHODS(GachaDlg)
