#include "ui/MessageOneBoxDlg.h"

#include "engine/Log.h"
#include "engine/ui/Graphic.h"

void MessageOneBoxDlg::Show(const std::string& szMessage) {
    Close();
    if (auto* t = m_Message.Get()) t->text(szMessage);
    engine::Log::Info("message: " + szMessage);
    Open();
}

void MessageOneBoxDlg::Show(const std::string& szMessage, CBClose cbfunc) {
    Close();
    CloseFuction = std::move(cbfunc);
    if (auto* t = m_Message.Get()) t->text(szMessage);
    engine::Log::Info("message: " + szMessage);
    Open();
}

const std::vector<ViewBinding>& MessageOneBoxDlg::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<MessageOneBoxDlg>("View"),
        viewbind::Control("View/Message", &MessageOneBoxDlg::m_Message),
        viewbind::Click("View/OKBtn", "Close"),
    };
    return b;
}

void MessageOneBoxDlg::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<MessageOneBoxDlg>();
    engine::GameObject* view = ViewTree::Node(root, "View");
    view->AddComponent<engine::Image>();
    ViewTree::Label(*view, "Message");
    ViewTree::Button(*view, "OKBtn", "확인");
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_NO_METHODS(MessageOneBoxDlg)
