/*
 * Reveals one item in timed steps. Begin resets the parts, stores the callback and starts IRun by
 * name, so IRun must stay registered at the end. IRun shows the frame, the circle and the item in
 * turn, then hides the object and calls back.
 */
#include "ui/PlayGachaUI.h"

namespace {
void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void PlayGachaUI::HideParts() {
    Show(m_TargetCircle.Get(), false);
    if (auto* item = m_Item.Get()) Show(item->gameObject(), false);
}

void PlayGachaUI::OnEnable() { HideParts(); }

void PlayGachaUI::Begin(int nItem, CallBack func) {
    HideParts();
    gameObject()->SetActive(true);
    if (auto* item = m_Item.Get()) item->SetImageByID(nItem);
    CBCloseFunc = func;
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine("IRun");
        return;
    }
    // a hidden reveal must not hold the summon sequence
    if (func) func();
}

engine::Routine PlayGachaUI::IRun() {
    if (auto* target = m_Target.Get()) Show(target->gameObject(), true);
    co_await engine::WaitForSeconds(WaitCircle);
    Show(m_TargetCircle.Get(), true);
    // With the default waits the circle appears at 0.4 s, the item at 0.8 s, and the reveal ends
    // at 2.8 s.
    co_await engine::WaitForSeconds(WaitWeapon);
    if (auto* item = m_Item.Get()) Show(item->gameObject(), true);
    co_await engine::WaitForSeconds(Waittime);
    HideParts();
    gameObject()->SetActive(false);
    if (CBCloseFunc) CBCloseFunc();
}

ENGINE_METHODS(PlayGachaUI, ENGINE_METHOD(PlayGachaUI, IRun))
