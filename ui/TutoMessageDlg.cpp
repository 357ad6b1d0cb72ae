/*
 * Shows a timed message: Show fills in the text, schedules Close by name and opens the window that
 * BuildView laid out.
 */
#include "ui/TutoMessageDlg.h"

#include "engine/ui/Graphic.h"
#include "ui/ViewBuilder.h"

void TutoMessageDlg::Show(const std::string& szMessage, float ftime, CBClose cbclose) {
    // The whole call is dropped, its callback included.
    if (bShow) return;
    CloseFuction = std::move(cbclose);
    if (auto* t = m_Message.Get()) t->text(szMessage);
    Invoke("Close", ftime);
    Open();
}

void TutoMessageDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<TutoMessageDlg> v(root);
    auto view = v.Image("View", 1000, 300).Visible();
    view.Get<engine::Image>()->raycastTarget(false);
    view.Label("Message").Bind(&TutoMessageDlg::m_Message);
}

ENGINE_NO_METHODS(TutoMessageDlg)
