#include "ui/InGameNotice.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void InGameNotice::Show(const std::string& szMessage) {
    if (bShow) return;
    if (auto* t = m_Message.Get()) t->text(szMessage);
    Invoke("Close", kShowSeconds);
    Open();
}

void InGameNotice::Show(const std::string& szMessage, float) { Show(szMessage); }

void InGameNotice::Show(const std::string& szMessage, CBClose cbclose) {
    if (bShow) return;
    CloseFuction = std::move(cbclose);
    Show(szMessage);
}

void InGameNotice::Show(float h, const std::string& szMessage, float ftime) {
    if (!m_visible.empty())
        if (auto* view = m_visible[0].Get()) engine::RectTransform::Of(view)->anchoredPosition({0, h});
    Show(szMessage, ftime);
}

const std::vector<ViewBinding>& InGameNotice::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<InGameNotice>("View"),
        viewbind::Control("View/Message", &InGameNotice::m_Message),
    };
    return b;
}

void InGameNotice::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<InGameNotice>();
    engine::GameObject* view = ViewTree::Node(root, "View", 1000, 120);
    view->AddComponent<engine::Image>()->raycastTarget(false);
    ViewTree::Label(*view, "Message");
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_NO_METHODS(InGameNotice)
