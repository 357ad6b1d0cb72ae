#include "ui/NoticeBox.h"

#include "engine/Log.h"
#include "engine/ui/Graphic.h"

namespace {

void Put(const engine::Handle<engine::Text>& h, const std::string& s) {
    if (auto* t = h.Get()) t->text(s);
}

}  // namespace

void NoticeBox::Show(int nType, const std::string& szTitle, const std::string& szText, const std::string& szDate,
                     int Reward, CBClose cbfun) {
    for (auto& v : m_View)
        if (auto* g = v.Get()) g->SetActive(false);
    if (nType >= 0 && static_cast<std::size_t>(nType) < m_View.size()) {
        if (auto* g = m_View[static_cast<std::size_t>(nType)].Get()) g->SetActive(true);
    } else {
        engine::Log::Warning("NoticeBox: no view for notice kind " + std::to_string(nType));
    }
    CloseFuction = std::move(cbfun);
    Put(m_kTitle, szTitle);
    Put(m_kTitle2, szTitle);
    Put(m_kText, szText);
    Put(m_kText2, szText);
    Put(m_kDate, szDate);
    Put(m_kDate2, szDate);
    Put(m_kGem, std::to_string(Reward));
    Open();
}

const std::vector<ViewBinding>& NoticeBox::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<NoticeBox>("View"),
        viewbind::Element("View/Kind0", &NoticeBox::m_View, 0),
        viewbind::Element("View/Kind1", &NoticeBox::m_View, 1),
        viewbind::Control("View/Kind0/Title", &NoticeBox::m_kTitle),
        viewbind::Control("View/Kind0/Text", &NoticeBox::m_kText),
        viewbind::Control("View/Kind0/Date", &NoticeBox::m_kDate),
        viewbind::Control("View/Kind1/Title", &NoticeBox::m_kTitle2),
        viewbind::Control("View/Kind1/Text", &NoticeBox::m_kText2),
        viewbind::Control("View/Kind1/Date", &NoticeBox::m_kDate2),
        viewbind::Control("View/Kind1/Gem", &NoticeBox::m_kGem),
        viewbind::Click("View/CloseBtn", "Close"),
    };
    return b;
}

void NoticeBox::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<NoticeBox>();
    engine::GameObject* view = ViewTree::Node(root, "View", 1000, 1400);
    view->AddComponent<engine::Image>();
    for (const char* kind : {"Kind0", "Kind1"}) {
        engine::GameObject* k = ViewTree::Node(*view, kind);
        ViewTree::Label(*k, "Title");
        ViewTree::Label(*k, "Text");
        ViewTree::Label(*k, "Date");
    }
    ViewTree::Label(*ViewTree::At(*view, "Kind1"), "Gem");
    ViewTree::Button(*view, "CloseBtn", "닫기");
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_NO_METHODS(NoticeBox)
