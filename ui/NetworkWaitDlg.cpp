#include "ui/NetworkWaitDlg.h"

#include "engine/ui/Graphic.h"

const std::vector<ViewBinding>& NetworkWaitDlg::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<NetworkWaitDlg>("View"),
    };
    return b;
}

void NetworkWaitDlg::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<NetworkWaitDlg>();
    engine::GameObject* view = ViewTree::Node(root, "View");
    view->AddComponent<engine::Image>();
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_NO_METHODS(NetworkWaitDlg)
