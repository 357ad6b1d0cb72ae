#include "ui/TalkBoxDg.h"

void TalkBoxDg::Show(std::shared_ptr<engine::Texture> kImage, const std::string& sztext, float ftime, CBClose cbfuc,
                     bool bclose) {
    CloseFuction = std::move(cbfuc);
    m_bClosed = bclose;
    if (auto* img = m_kImage.Get()) img->texture(std::move(kImage));
    if (auto* t = m_kText.Get()) t->text(sztext);
    CreateTalk(sztext);
    Open();
    Invoke("Close", ftime);
}

const std::vector<ViewBinding>& TalkBoxDg::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<TalkBoxDg>("View"),
        viewbind::Control("View/Portrait", &TalkBoxDg::m_kImage),
        viewbind::Control("View/Text", &TalkBoxDg::m_kText),
        viewbind::Click("View", "OnClose"),
    };
    return b;
}

void TalkBoxDg::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<TalkBoxDg>();
    engine::GameObject* view = ViewTree::Node(root, "View");
    view->AddComponent<engine::Image>();
    ViewTree::Node(*view, "Portrait", 400, 400)->AddComponent<engine::RawImage>()->raycastTarget(false);
    ViewTree::Label(*view, "Text");
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_NO_METHODS(TalkBoxDg)
