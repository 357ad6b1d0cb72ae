/*
 * Runs the base click first, then tells the tool, if there is one.
 */
#include "tools/manager/EditSlotUI.h"

#include "tools/manager/ManagerTool.h"

void EditSlotUI::OnClick() {
    InvenSlot::OnClick();
    if (auto* tool = ManagerTool::Instance()) tool->OnUpdateItem();
}

ENGINE_NO_METHODS(EditSlotUI)
