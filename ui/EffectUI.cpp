/*
 * ShowEffect switches the effect on and schedules Close by name, so Close must stay in the method
 * table.
 */
#include "ui/EffectUI.h"

void EffectUI::Awake() {
    if (auto* effect = m_Effect.Get()) effect->SetActive(false);
}

void EffectUI::ShowEffect() {
    if (auto* effect = m_Effect.Get()) effect->SetActive(true);
    // Drops the pending Close: a second click at 0.5 s then hides the effect at 1.2 s, not at 0.7
    // s.
    CancelInvoke();
    Invoke("Close", kShowTime);
}

void EffectUI::Close() {
    if (auto* effect = m_Effect.Get()) effect->SetActive(false);
}

ENGINE_METHODS(EffectUI, ENGINE_METHOD(EffectUI, ShowEffect), ENGINE_METHOD(EffectUI, Close),
               ENGINE_METHOD(EffectUI, HideEffect))
