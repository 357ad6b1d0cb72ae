#include "ui/ScrollListUI.h"

#include "ui/BaseUI.h"

void ScrollListUI::UpdateData(DgAddFirstData, bool) {}

void ScrollListUI::SetSelect(int num) { m_nSelect = num; }

ENGINE_NO_METHODS(ScrollListUI)
