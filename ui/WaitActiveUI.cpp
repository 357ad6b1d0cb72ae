/*
 * Hides an object and shows it at once or after a short delay. Begin schedules show by name
 * through Invoke, and both waking and disabling hide the object again.
 */
#include "ui/WaitActiveUI.h"

#include "engine/Animation.h"

namespace {
void SetShown(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void WaitActiveUI::Awake() { SetShown(m_gvisible.Get(), false); }

void WaitActiveUI::OnDisable() { SetShown(m_gvisible.Get(), false); }

void WaitActiveUI::Begin(int cnt) {
    if (cnt == 0) {
        SetShown(m_gvisible.Get(), true);
        return;
    }
    WaitSec = 0.1f;
    SetShown(m_gvisible.Get(), false);
    Invoke("show", 0.1f);
}

void WaitActiveUI::show() {
    engine::GameObject* g = m_gvisible.Get();
    if (!g) return;
    g->SetActive(true);
    // Rewound after activation, so each delayed showing starts from the first frame; Begin(0) does
    // not rewind.
    if (auto* anim = g->GetComponentInChildren<engine::Animation>(true)) anim->Rewind();
}

ENGINE_METHODS(WaitActiveUI, ENGINE_METHOD(WaitActiveUI, Begin), ENGINE_METHOD(WaitActiveUI, show))
