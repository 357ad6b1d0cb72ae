/*
 * On each enable, looks up the parent row and keeps its handle.
 */
#include "ui/SlotADCheck.h"

#include "ui/SlotItemUI.h"

ENGINE_NO_METHODS(SlotADCheck)

void SlotADCheck::OnEnable() { m_kSlot = GetComponentInParent<SlotItemUI>(); }
