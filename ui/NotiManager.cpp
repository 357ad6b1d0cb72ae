/*
 * Spawns short-lived toasts from a hidden template, remembering the last text to hold back
 * repeats.
 */
#include "ui/NotiManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

void NotiManager::Show(const std::string& szMessage, engine::Color kColor) {
    if (szMessage == m_szMessage) {
        // The timer starts at a repeat, not at the first toast: a text shown at 0 s and repeated
        // at 1 s is dropped then, forgotten at 1.5 s and can show again after that.
        Invoke("Clear", kForgetSeconds);
        return;
    }
    m_szMessage = szMessage;
    engine::GameObject* tpl = m_gTemplate.Get();
    if (!tpl) {
        engine::Log::Warning("NotiManager: no toast template for '" + szMessage + "'");
        return;
    }
    engine::GameObject* toast = engine::Instantiate(*tpl, gameObject());
    toast->transform().localPosition({0, m_height, 0});
    toast->transform().localRotation(engine::Quaternion::identity());
    toast->transform().localScale({1, 1, 1});
    // The copy is switched on here because the template it comes from is kept inactive.
    toast->SetActive(true);
    if (auto* text = toast->GetComponentInChildren<ZQText>(true)) text->text(szMessage);
    for (auto* image : toast->GetComponentsInChildren<ZQImage>(true)) image->color(kColor);
    engine::Destroy(toast, kToastSeconds);
    engine::Log::Info("notice: " + szMessage);
}

void NotiManager::BuildView(engine::GameObject& root) {
    ViewBuilder<NotiManager> v(root);
    auto toast = v.Image<ZQImage>("Toast", 900, 160).Bind(&NotiManager::m_gTemplate);
    toast.Get<ZQImage>()->raycastTarget(false);
    toast.Label("Message");
    toast.Active(false);
}

ENGINE_METHODS(NotiManager, ENGINE_METHOD(NotiManager, Clear))
