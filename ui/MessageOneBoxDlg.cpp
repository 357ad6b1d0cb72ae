/*
 * Shows one message at a time, replacing an open one by closing the box and opening it again.
 */
#include "ui/MessageOneBoxDlg.h"

#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "ui/ViewBuilder.h"

void MessageOneBoxDlg::Show(const std::string& szMessage) {
    Close();
    if (auto* t = m_Message.Get()) t->text(szMessage);
    engine::Log::Info("message: " + szMessage);
    Open();
}

void MessageOneBoxDlg::Show(const std::string& szMessage, CBClose cbfunc) {
    // Closes before the new callback is stored, so the old message ends with its own callback;
    // Open would also return early while the box is still shown.
    Close();
    CloseFuction = std::move(cbfunc);
    if (auto* t = m_Message.Get()) t->text(szMessage);
    engine::Log::Info("message: " + szMessage);
    Open();
}

void MessageOneBoxDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<MessageOneBoxDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Message").Bind(&MessageOneBoxDlg::m_Message);
    view.Button("OKBtn", "확인").Click("Close");
}

ENGINE_NO_METHODS(MessageOneBoxDlg)
