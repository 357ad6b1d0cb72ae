/*
 * Ties a window to the activation of the object that carries it. Enabling runs the actions wired
 * to ClickFunction or, if there are none, starts IOpen, which looks for the window a frame later
 * and opens it; before g_bGameStart is set it does neither. Disabling closes the window.
 */
#include "ui/ActiveUI.h"

#include "data/ZQGlobal.h"
#include "engine/GameObject.h"
#include "ui/BaseUI.h"

ENGINE_NO_METHODS(ActiveUI)

namespace {
// Depth first, the object before its children. A child that is off is skipped with everything
// below it, but the starting object's own flag is not tested.
BaseUI* FirstWindowIn(const engine::GameObject& g) {
    if (auto* w = g.GetComponent<BaseUI>()) return w;
    for (const auto& c : g.children())
        if (c->activeSelf())
            if (BaseUI* w = FirstWindowIn(*c)) return w;
    return nullptr;
}
}  // namespace

BaseUI* ActiveUI::FirstWindow() const { return FirstWindowIn(*gameObject()); }

void ActiveUI::OnEnable() {
    if (!ZQGlobal::g_bGameStart) return;
    if (ClickFunction.GetPersistentEventCount() > 0) {
        ClickFunction.Invoke();
        return;
    }
    StartCoroutine(IOpen());
}

engine::Routine ActiveUI::IOpen() {
    co_await engine::NextFrame();
    if (BaseUI* w = FirstWindow()) w->Open();
}

void ActiveUI::OnDisable() {
    // When only a parent was hidden, this turns the object's own flag off too, so showing the
    // parent again does not reopen the window.
    gameObject()->SetActive(false);
    if (BaseUI* w = FirstWindow()) w->Close();
}
