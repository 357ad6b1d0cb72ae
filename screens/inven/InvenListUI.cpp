#include "screens/inven/InvenListUI.h"

void InvenListUI::UpdateData() { SubWindow<InvenListUI>::UpdateData(); }

ENGINE_NO_METHODS(InvenListUI)
