/*
 * Switches one object on and off; both methods do nothing when the handle is empty.
 */
#include "ui/SamplePopup.h"

void SamplePopup::Open() {
    if (auto* g = m_gvisible.Get()) g->SetActive(true);
}

void SamplePopup::Close() {
    if (auto* g = m_gvisible.Get()) g->SetActive(false);
}

ENGINE_METHODS(SamplePopup, ENGINE_METHOD(SamplePopup, Open), ENGINE_METHOD(SamplePopup, Close))
