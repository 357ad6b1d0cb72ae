/*
 * Show fills the portrait and text, starts the typing, opens the window and schedules its closing;
 * BuildView lays out the views those handles point to.
 */
#include "ui/TalkBoxDg.h"

#include "ui/ViewBuilder.h"

void TalkBoxDg::Show(std::shared_ptr<engine::Texture> kImage, const std::string& sztext, float ftime, CBClose cbfuc,
                     bool bclose) {
    CloseFuction = std::move(cbfuc);
    m_bClosed = bclose;
    if (auto* img = m_kImage.Get()) img->texture(std::move(kImage));
    if (auto* t = m_kText.Get()) t->text(sztext);
    CreateTalk(sztext);
    Open();
    // The delay counts from this call, not from the end of typing: ten characters need about 0.3 +
    // 10 x 0.06 = 0.9 seconds.
    Invoke("Close", ftime);
}

void TalkBoxDg::BuildView(engine::GameObject& root) {
    ViewBuilder<TalkBoxDg> v(root);
    auto view = v.Image("View").Visible().Click("OnClose");
    auto portrait = view.Image<engine::RawImage>("Portrait", 400, 400).Bind(&TalkBoxDg::m_kImage);
    // Lets taps on the picture reach the view's OnClose.
    portrait.Get<engine::RawImage>()->raycastTarget(false);
    view.Label("Text").Bind(&TalkBoxDg::m_kText);
}

ENGINE_NO_METHODS(TalkBoxDg)
