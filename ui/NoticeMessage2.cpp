#include "ui/NoticeMessage2.h"

const std::vector<ViewBinding>& NoticeMessage2::Bindings() {
    static const std::vector<ViewBinding> b;
    return b;
}

void NoticeMessage2::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    root.AddComponent<NoticeMessage2>();
}

ENGINE_NO_METHODS(NoticeMessage2)
