/*
 * Shows a guide overlay with its help text and hides it again when a task ends.
 */
#include "ui/ZQTutoManager.h"

ENGINE_NO_METHODS(ZQTutoManager)

bool ZQTutoManager::IsRun(const std::string&) const { return false; }

void ZQTutoManager::Run(engine::GameObject* gObject, const std::string& szHelp) {
    if (ZQText* help = m_kText.Get()) help->text(szHelp);
    engine::GameObject* overlay = m_gUIDir.Get();
    if (!overlay) return;
    overlay->SetActive(true);
    // EndTask does not undo this move; the object stays under the overlay.
    if (gObject) gObject->SetParent(overlay);
}

void ZQTutoManager::EndTask(const std::string&) {
    if (engine::GameObject* overlay = m_gUIDir.Get()) overlay->SetActive(false);
}
