/*
 * Shows a self-closing line of text; the other overloads all end in the plain Show, which sets the
 * text, schedules Close and opens the window.
 */
#include "ui/InGameNotice.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/ViewBuilder.h"

void InGameNotice::Show(const std::string& szMessage) {
    if (bShow) return;
    if (auto* t = m_Message.Get()) t->text(szMessage);
    Invoke("Close", kShowSeconds);
    Open();
}

void InGameNotice::Show(const std::string& szMessage, float) { Show(szMessage); }

void InGameNotice::Show(const std::string& szMessage, CBClose cbclose) {
    // Checked here as well as in the plain Show, so that a dropped notice can't replace the close
    // callback of the one on screen.
    if (bShow) return;
    CloseFuction = std::move(cbclose);
    Show(szMessage);
}

void InGameNotice::Show(float h, const std::string& szMessage, float ftime) {
    if (!m_visible.empty())
        if (auto* view = m_visible[0].Get()) engine::RectTransform::Of(view)->anchoredPosition({0, h});
    Show(szMessage, ftime);
}

void InGameNotice::BuildView(engine::GameObject& root) {
    ViewBuilder<InGameNotice> v(root);
    auto view = v.Image("View", 1000, 120).Visible();
    // The notice lets touches through to what lies under it.
    view.Get<engine::Image>()->raycastTarget(false);
    view.Label("Message").Bind(&InGameNotice::m_Message);
}

ENGINE_NO_METHODS(InGameNotice)
