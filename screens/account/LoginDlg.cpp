#include "screens/account/LoginDlg.h"

#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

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

void LoginDlg::Awake() {
    PopupWindow<LoginDlg>::Awake();
    ScreenHooks::ShowLogin.Set(
        *this,
        [](LoginDlg& dlg, std::function<void(const std::string&, const std::string&)> cb) { dlg.Show(std::move(cb)); });
    ScreenHooks::CloseLogin.Set(*this, [](LoginDlg& dlg) { dlg.Close(); });
}

void LoginDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<LoginDlg> v(root);
    // the words a nickname may not hold
    v.window().m_kText = engine::Resources::LoadText("Text/BisokTable");
    auto view = v.Image("View").Visible();
    auto input = view.Node("Input", 900, 140);
    input.Add<engine::Image>();
    auto* field = input.Add<engine::InputField>();
    input.Bind(&LoginDlg::m_kInput1);
    field->textComponent(input.Label("Text").Get<ZQText>());
    field->placeholder(input.Label("Placeholder").Bind(&LoginDlg::Placeholder).Get<ZQText>());
    view.Button("OKBtn", "확인").Into(&LoginDlg::m_bBtn, 0).Click("OnOK");
    view.Button("PriceOKBtn", "확인").Into(&LoginDlg::m_bBtn, 1).Click("OnPriceOK");
}

ENGINE_METHODS(LoginDlg, ENGINE_METHOD(LoginDlg, OnOK), ENGINE_METHOD(LoginDlg, OnPriceOK))
