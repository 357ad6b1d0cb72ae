#pragma once
#include <string>

#include "engine/Object.h"
#include "ui/ScrollListUI.h"

// Points a list's rows at a window's row queries (GetListCount, the static
// GetListColumnCount and GetListColumn, GetListValue); a list outliving its
// window reads no rows.
template <class W>
void BindListSource(ScrollListUI& list, W& window) {
    engine::Handle<W> self(&window);
    list.GetListCount = [self] { return self ? self->GetListCount() : 0; };
    list.GetListColumnCount = [] { return W::GetListColumnCount(); };
    list.GetListColumn = [](int col) { return W::GetListColumn(col); };
    list.GetListValue = [self](int row, int col) { return self ? self->GetListValue(row, col) : std::string(); };
}
