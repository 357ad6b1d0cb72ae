#include "ui/NoticeMessage3.h"

#include "engine/Format.h"

void NoticeMessage3::Show(const std::string&, double val) {
    if (auto* t = m_kAttac.Get()) t->text(engine::Format("{0}", {val}));
}

const std::vector<ViewBinding>& NoticeMessage3::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<NoticeMessage3>("View"),
        viewbind::Control("View/Attack", &NoticeMessage3::m_kAttac),
    };
    return b;
}

void NoticeMessage3::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<NoticeMessage3>();
    engine::GameObject* view = ViewTree::Node(root, "View", 600, 120);
    ViewTree::Label(*view, "Attack");
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_NO_METHODS(NoticeMessage3)
