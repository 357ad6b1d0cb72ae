/*
 * Reads the row's m_szColumn cell through the parent list and slot, then switches the two groups
 * in opposite directions; without both parents nothing changes.
 */
#include "ui/ShowHideSlot.h"

#include "ui/ScrollListUI.h"
#include "ui/SlotItemUI.h"

ENGINE_NO_METHODS(ShowHideSlot)

namespace {
void ShowAll(std::vector<engine::Handle<engine::GameObject>>& group, bool on) {
    for (auto& h : group)
        if (auto* g = h.Get()) g->SetActive(on);
}
}  // namespace

void ShowHideSlot::Start() {
    ShowAll(m_gShowtrue, false);
    ShowAll(m_gShowfalse, false);
}

void ShowHideSlot::OnEnable() { UpdateData(); }

void ShowHideSlot::UpdateData() {
    const ScrollListUI* list = GetComponentInParent<ScrollListUI>();
    const SlotItemUI* slot = GetComponentInParent<SlotItemUI>();
    if (!list || !slot) return;
    // Any number other than 1, such as 0 or 2, shows m_gShowfalse.
    const bool on = list->GetInt(slot->m_nNumber, m_szColumn) == 1;
    ShowAll(m_gShowtrue, on);
    ShowAll(m_gShowfalse, !on);
}
