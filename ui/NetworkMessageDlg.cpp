#include "ui/NetworkMessageDlg.h"

#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "net/ZQMainGame.h"

void NetworkMessageDlg::OnGameQuit() {
    Close();
    if (auto* root = ZQMainGame::Instance()) root->Quit();
    else engine::Application::Quit();
}

const std::vector<ViewBinding>& NetworkMessageDlg::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<NetworkMessageDlg>("View"),
        viewbind::Click("View/QuitBtn", "OnGameQuit"),
    };
    return b;
}

void NetworkMessageDlg::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<NetworkMessageDlg>();
    engine::GameObject* view = ViewTree::Node(root, "View");
    view->AddComponent<engine::Image>();
    ViewTree::Label(*view, "Message");
    ViewTree::Button(*view, "QuitBtn", "종료");
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_METHODS(NetworkMessageDlg, ENGINE_METHOD(NetworkMessageDlg, OnGameQuit))
