#include "ui/NoticeMessage.h"

const std::vector<ViewBinding>& NoticeMessage::Bindings() {
    static const std::vector<ViewBinding> b;
    return b;
}

void NoticeMessage::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    root.AddComponent<NoticeMessage>();
}

ENGINE_NO_METHODS(NoticeMessage)
