#include "screens/account/LoginDlg.h"

#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "ui/NoticeMessage.h"

void LoginDlg::Show(ZQMainGame::LoginFunc LoginFuc) {
    for (auto& b : m_bBtn)
        if (auto* g = b.Get()) g->SetActive(false);
    const std::size_t shown = ZQPlayerPrefs::GetInt("ChangeName") == 1 ? 1 : 0;
    if (shown < m_bBtn.size())
        if (auto* g = m_bBtn[shown].Get()) g->SetActive(true);
    if (auto* p = Placeholder.Get()) {
        const ZQLocalization* lang = ZQLocalization::Instance();
        const std::string text = "닉네임을 입력해주세요...";
        p->text(lang ? lang->GetLanguage(text) : text);
    }
    if (auto* tables = ZQArrayManager::Instance()) tables->InitBisokTable(m_kText);
    Func = std::move(LoginFuc);
    // the name's account: the id saved on this device
    m_szID = ZQMainGame::GetGameID();
    Open();
}

void LoginDlg::OnOK() {
    const engine::InputField* input = m_kInput1.Get();
    const std::string name = input ? input->text() : std::string();
    if (name.empty()) {
        NoticeMessage::Show("이름을 입력해주세요!");
        return;
    }
    engine::Log::Info("nickname: " + name);
    if (Func) Func(m_szID, name);
}

void LoginDlg::OnPriceOK() {
    auto* coins = ZQCoinManager::Instance();
    if (!coins) return;
    engine::Handle<LoginDlg> self(this);
    coins->AddCoin(ZQEnum::COIN::EMERALD, -kRenamePrice, [self] {
        if (LoginDlg* dlg = self.Get()) dlg->OnOK();
    });
}

namespace {

ViewBinding Button(std::string path, std::size_t index) {
    return viewbind::Element<LoginDlg>(std::move(path), &LoginDlg::m_bBtn, index);
}

}  // namespace

const std::vector<ViewBinding>& LoginDlg::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Visible<LoginDlg>("View"),
        viewbind::Control("View/Input", &LoginDlg::m_kInput1),
        viewbind::Control("View/Input/Placeholder", &LoginDlg::Placeholder),
        Button("View/OKBtn", 0),
        viewbind::Click("View/OKBtn", "OnOK"),
        Button("View/PriceOKBtn", 1),
        viewbind::Click("View/PriceOKBtn", "OnPriceOK"),
    };
    return b;
}

void LoginDlg::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<LoginDlg>();
    engine::GameObject* view = ViewTree::Node(root, "View");
    view->AddComponent<engine::Image>();
    engine::GameObject* input = ViewTree::Node(*view, "Input", 900, 140);
    input->AddComponent<engine::Image>();
    auto* field = input->AddComponent<engine::InputField>();
    field->textComponent(ViewTree::Label(*input, "Text"));
    field->placeholder(ViewTree::Label(*input, "Placeholder"));
    ViewTree::Button(*view, "OKBtn", "확인");
    ViewTree::Button(*view, "PriceOKBtn", "확인");
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_METHODS(LoginDlg, ENGINE_METHOD(LoginDlg, OnOK), ENGINE_METHOD(LoginDlg, OnPriceOK))
