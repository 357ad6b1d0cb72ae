/*
 * Ties a hint to a tutorial task keyed by the object's name: enabling shows the hint when IsRun
 * gives false for that name, and OnClick ends the task.
 */
#include "ui/TutoCheckUI.h"

#include "engine/Runtime.h"
#include "ui/ZQTutoManager.h"

ENGINE_METHODS(TutoCheckUI, ENGINE_METHOD(TutoCheckUI, OnClick))

void TutoCheckUI::Awake() {
    // Hidden first, so an early return in OnEnable leaves it hidden.
    if (engine::GameObject* hint = m_gTutoObject.Get()) hint->SetActive(false);
}

void TutoCheckUI::OnEnable() {
    ZQTutoManager* tuto = ZQTutoManager::Instance();
    if (!tuto || tuto->IsRun(gameObject()->name())) return;
    if (engine::GameObject* hint = m_gTutoObject.Get()) hint->SetActive(true);
}

void TutoCheckUI::OnClick() {
    if (ZQTutoManager* tuto = ZQTutoManager::Instance()) tuto->EndTask(gameObject()->name());
    engine::Destroy(gameObject());
}
