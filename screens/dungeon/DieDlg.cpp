#include "screens/dungeon/DieDlg.h"

#include "engine/ui/Graphic.h"

void DieDlg::Open() {
    IsDie = true;
    Invoke("OnOK", m_fWaitTime);
    PopupWindow<DieDlg>::Open();
}

void DieDlg::OnOK() {
    IsDie = false;
    // a press before the wait ran out: the delayed call must not close a later popup
    CancelInvoke("OnOK");
    Close();
}

const std::vector<ViewBinding>& DieDlg::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<DieDlg>("View"),
        viewbind::Click("View/OKBtn", "OnOK"),
    };
    return b;
}

void DieDlg::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<DieDlg>();
    engine::GameObject* view = ViewTree::Node(root, "View");
    view->AddComponent<engine::Image>();
    ViewTree::Label(*view, "Title", "사망");
    ViewTree::Button(*view, "OKBtn", "확인");
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_METHODS(DieDlg, ENGINE_METHOD(DieDlg, OnOK))
