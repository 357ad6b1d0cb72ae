/*
 * Takes a nickname from the player, checks it on the device and then on the server, and hands it
 * with the saved game id to the callback given to Show. Both OK buttons go through Check, which
 * goes on only after the server reports the name free; the paid button takes its emeralds between
 * that answer and Accept. One check runs at a time, tracked by a flag, a start time and a running
 * number. Show must come before either button, since it sets the callback and the id.
 */
#include "screens/account/LoginDlg.h"

#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/ui/Graphic.h"
#include "net/FirebaseManager.h"
#include "net/ZQSocketManager.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

void LoginDlg::Show(ZQMainGame::LoginFunc LoginFuc) {
    // Both buttons are hidden first, so that only one is offered: index 0 until ChangeName is 1,
    // index 1 afterwards.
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

std::string LoginDlg::Refusal(const std::string& name) const {
    // The length is in UTF-16 units: a precomposed Hangul syllable counts 1, an emoji outside the
    // basic plane 2. So 2 to 12 syllables pass this part and 13 are refused.
    const std::size_t units = engine::Utf16Length(name);
    if (units == 0) return "이름을 입력해주세요!";
    if (units < 2) return "2글자 이상이어야 합니다!";
    if (units > 12) return "최대 12 글자 이하이어야 합니다!";
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    // the table holds its words in upper case: "admin" is refused as "ADMIN"
    if (tables && !tables->IsAllowString(engine::ToUpperInvariant(name))) return "비속어가 있습니다!";
    for (char16_t unit : engine::Utf8ToUtf16(name))
        if (!engine::IsLetterOrDigit(unit)) return "사용할 수 없는 닉네임 입니다.";
    return {};
}

// A check begun at second 30 blocks others until second 40; after that the player may try again
// even if the server never answered.
bool LoginDlg::IsChecking() const { return m_bChecking && engine::Time::time() - m_fCheckSince < kCheckWait; }

void LoginDlg::Check(const std::string& name, CallBackFunction accepted) {
    if (IsChecking()) {
        engine::Log::Info("nickname: the server is still checking a name");
        return;
    }
    // Local refusals come before the server is asked, so a bad name costs no request and leaves no
    // check pending.
    const std::string refusal = Refusal(name);
    if (!refusal.empty()) {
        NoticeMessage::Show(refusal);
        return;
    }
    ZQSocketManager* net = ZQSocketManager::Instance();
    if (!net) {
        engine::Log::Error("LoginDlg: no server connection to check the name with");
        return;
    }
    m_bChecking = true;
    m_fCheckSince = engine::Time::time();
    // Each request carries its own number: when a retry after the timeout raises it from 4 to 5,
    // the late answer to 4 no longer matches and is dropped.
    const uint32_t check = ++m_nCheck;
    // The answer may come after the window is gone, so the callback holds a handle and looks the
    // window up again.
    engine::Handle<LoginDlg> self(this);
    net->CheckName(name, [self, check, accepted = std::move(accepted)](bool exists) {
        LoginDlg* dlg = self.Get();
        // an answer given up on: the player may have typed another name since
        if (!dlg || dlg->m_nCheck != check || !dlg->m_bChecking) return;
        dlg->m_bChecking = false;
        if (exists) {
            NoticeMessage::Show("같은 이름이 존재합니다!");
            return;
        }
        if (accepted) accepted();
    });
}

void LoginDlg::Accept(const std::string& name) {
    engine::Log::Info("nickname: " + name);
    if (Func) Func(m_szID, name);
    FirebaseManager::LogEvent("Profile_Set_Name", "Name", name);
    // From now on Show offers the paid button.
    ZQPlayerPrefs::SetInt("ChangeName", 1);
}

std::string LoginDlg::InputName() const {
    const engine::InputField* input = m_kInput1.Get();
    return input ? input->text() : std::string();
}

void LoginDlg::OnOK() {
    const std::string name = InputName();
    engine::Handle<LoginDlg> self(this);
    Check(name, [self, name] {
        if (LoginDlg* dlg = self.Get()) dlg->Accept(name);
    });
}

void LoginDlg::OnPriceOK() {
    auto* coins = ZQCoinManager::Instance();
    if (!coins) return;
    // a shortage shows its notice before anything is checked
    if (coins->GetCoin(ZQEnum::COIN::EMERALD) < kRenamePrice) {
        coins->AddCoin(ZQEnum::COIN::EMERALD, -kRenamePrice);
        return;
    }
    // paid only for a name every check and the server took: a refused name costs nothing
    const std::string name = InputName();
    engine::Handle<LoginDlg> self(this);
    Check(name, [self, name] {
        ZQCoinManager* c = ZQCoinManager::Instance();
        if (!c) return;
        // Accept runs from the payment's own callback rather than right after the call, which ties
        // the new name to the charge.
        c->AddCoin(ZQEnum::COIN::EMERALD, -kRenamePrice, [self, name] {
            if (LoginDlg* dlg = self.Get()) dlg->Accept(name);
        });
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
    // The indexes must match the choice made in Show: 0 free, 1 paid.
    view.Button("OKBtn", "확인").Into(&LoginDlg::m_bBtn, 0).Click("OnOK");
    view.Button("PriceOKBtn", "확인").Into(&LoginDlg::m_bBtn, 1).Click("OnPriceOK");
    // backing out of a rename keeps the old name
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(LoginDlg, ENGINE_METHOD(LoginDlg, OnOK), ENGINE_METHOD(LoginDlg, OnPriceOK),
               ENGINE_METHOD(LoginDlg, Close))
