#include "ui/NotiManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

void NotiManager::Show(const std::string& szMessage, engine::Color kColor) {
    if (szMessage == m_szMessage) {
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
    toast->SetActive(true);
    if (auto* text = toast->GetComponentInChildren<ZQText>(true)) text->text(szMessage);
    for (auto* image : toast->GetComponentsInChildren<ZQImage>(true)) image->color(kColor);
    engine::Destroy(toast, kToastSeconds);
    engine::Log::Info("notice: " + szMessage);
}

const std::vector<ViewBinding>& NotiManager::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Object("Toast", &NotiManager::m_gTemplate),
    };
    return b;
}

void NotiManager::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<NotiManager>();
    engine::GameObject* toast = ViewTree::Node(root, "Toast", 900, 160);
    toast->AddComponent<ZQImage>()->raycastTarget(false);
    ViewTree::Label(*toast, "Message");
    toast->SetActive(false);
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_METHODS(NotiManager, ENGINE_METHOD(NotiManager, Clear))
