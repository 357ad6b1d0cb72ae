#include "ui/TutoMessageDlg.h"

#include "engine/ui/Graphic.h"

void TutoMessageDlg::Show(const std::string& szMessage, float ftime, CBClose cbclose) {
    if (bShow) return;
    CloseFuction = std::move(cbclose);
    if (auto* t = m_Message.Get()) t->text(szMessage);
    Invoke("Close", ftime);
    Open();
}

const std::vector<ViewBinding>& TutoMessageDlg::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<TutoMessageDlg>("View"),
        viewbind::Control("View/Message", &TutoMessageDlg::m_Message),
    };
    return b;
}

void TutoMessageDlg::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<TutoMessageDlg>();
    engine::GameObject* view = ViewTree::Node(root, "View", 1000, 300);
    view->AddComponent<engine::Image>()->raycastTarget(false);
    ViewTree::Label(*view, "Message");
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_NO_METHODS(TutoMessageDlg)
