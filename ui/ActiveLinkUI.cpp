/*
 * Applies one fixed on or off state to its targets on each enable, skipping empty handles;
 * disabling does not undo it.
 */
#include "ui/ActiveLinkUI.h"

ENGINE_NO_METHODS(ActiveLinkUI)

void ActiveLinkUI::OnEnable() {
    for (auto& h : m_gTarget)
        if (auto* g = h.Get()) g->SetActive(Activeflag);
}
