/*
 * Runs the settings popup, where a switch press sets the live flag, moves the knob and stores the
 * value in one go. The toggle methods pass the opposite of the current state to the matching
 * setter, and UpdateData moves the knobs to the live flags without storing. The shortcut buttons
 * look their target up at the press and log an error when it is not there. BuildView names the
 * handlers as strings, so those defined here must also stand in the method table at the end.
 */
#include "screens/settings/OptionDlg.h"

#include <string>

#include "battle/ZQHero.h"
#include "data/ZQBgmManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Log.h"
#include "lib/FileLoader.h"
#include "lib/ZQLib.h"
#include "net/ZQSocketManager.h"
#include "screens/account/ChangeLoginDlg.h"
#include "screens/account/LoginDlg.h"
#include "screens/idle/PowerSavingDlg.h"
#include "screens/reward/DayCheckDlg.h"
#include "screens/settings/LanguageChangeDlg.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

namespace {

// Counts as off when there is no music manager.
bool BgmOn() {
    const ZQBgmManager* bgm = ZQBgmManager::Instance();
    return bgm && bgm->m_bBgmOn();
}

// Finds the one W of the scene, or logs and gives null, so callers must test the result. The name
// serves the log line only.
template <class W>
W* Window(const char* name) {
    W* w = W::Instance();
    if (!w) engine::Log::Error(std::string("OptionDlg: no ") + name + " in the scene");
    return w;
}

}  // namespace

void OptionDlg::Awake() {
    PopupWindow<OptionDlg>::Awake();
    ScreenHooks::OpenOption.Set(*this, [](OptionDlg& dlg) { dlg.Open(); });
    // the language button opens the language window directly, as the scene wires it
    if (auto* g = ZQLib::Search(gameObject(), "LanguageBtn"))
        if (auto* button = g->GetComponent<ZQButton>())
            button->ClickFunction.AddListener(this, [] {
                // Looked up at the press, so the language window need not exist yet when this
                // popup awakes.
                if (auto* dlg = Window<LanguageChangeDlg>("language window")) dlg->Open();
            });
}

void OptionDlg::Open() { PopupWindow<OptionDlg>::Open(); }

// Presses the cursor that stands for the wanted state: index 0 for on, 1 for off. It touches
// neither the flag nor the store, which is why UpdateData can use it for a plain refresh.
void OptionDlg::Move(const std::array<engine::Handle<MoveCursor>, 2>& cursor, bool on) {
    if (MoveCursor* c = cursor[on ? 0 : 1].Get()) c->OnClick();
}

void OptionDlg::UpdateData() {
    Move(m_Bgm, BgmOn());
    Move(m_Sound, ZQGlobal::g_bSoundOn);
    Move(m_Damage, ZQGlobal::g_bDamageFlag);
    Move(m_Shake, ZQGlobal::g_bShakeFlag);
    PopupWindow<OptionDlg>::UpdateData();
}

void OptionDlg::OnBGM(int num) {
    const bool on = num == 1;
    // Without a manager the knob still moves and the value is still stored.
    if (ZQBgmManager* bgm = ZQBgmManager::Instance()) bgm->m_bBgmOn(on);
    Move(m_Bgm, on);
    FileLoader::SetInt("BGM", num);
}

void OptionDlg::OnEffectSound(int num) {
    ZQGlobal::g_bSoundOn = num == 1;
    Move(m_Sound, ZQGlobal::g_bSoundOn);
    FileLoader::SetInt("Sound", num);
}

void OptionDlg::OnDamage(int num) {
    ZQGlobal::g_bDamageFlag = num == 1;
    Move(m_Damage, ZQGlobal::g_bDamageFlag);
    // The damage and shake switches are kept in ZQPlayerPrefs, music and sound in FileLoader; a
    // reader of these keys must use the matching store.
    ZQPlayerPrefs::SetInt("DamageFlag", num);
}

void OptionDlg::OnShake(int num) {
    ZQGlobal::g_bShakeFlag = num == 1;
    Move(m_Shake, ZQGlobal::g_bShakeFlag);
    ZQPlayerPrefs::SetInt("ShakeFlag", num);
}

// The toggles only work out the new number, 0 when on and 1 when off; flag, knob and store stay
// the setter's job.
void OptionDlg::OnBGMToggle() { OnBGM(BgmOn() ? 0 : 1); }
void OptionDlg::OnEffectSoundToggle() { OnEffectSound(ZQGlobal::g_bSoundOn ? 0 : 1); }
void OptionDlg::OnDamageToggle() { OnDamage(ZQGlobal::g_bDamageFlag ? 0 : 1); }
void OptionDlg::OnShakeToggle() { OnShake(ZQGlobal::g_bShakeFlag ? 0 : 1); }

void OptionDlg::OnSave() {
    ZQSocketManager* sock = ZQSocketManager::Instance();
    if (!sock) {
        engine::Log::Error("OptionDlg: no server connection to save through");
        return;
    }
    // The callback captures nothing of this popup, so the answer may come after the popup is gone.
    sock->SaveGameData([](const engine::Json&) { NoticeMessage::Show("저장을 하였습니다!"); });
}

void OptionDlg::OnChangeName() {
    LoginDlg* login = Window<LoginDlg>("nickname window");
    if (!login) return;
    // The name is confirmed later, when this popup may be destroyed. Through the handle that case
    // skips only the label refresh; the server, hero and stored name are still updated.
    engine::Handle<OptionDlg> self(this);
    login->Show([self](const std::string&, const std::string& szName) {
        NoticeMessage::Show("닉네임을 변경하였습니다");
        if (ZQSocketManager* sock = ZQSocketManager::Instance()) sock->UpdateUser("Name", szName);
        if (ZQHero* hero = ZQHero::Instance()) hero->gameObject()->name(szName);
        FileLoader::SetString("Name", szName);
        // Refreshed after the hero and the stored name have changed, so the label is not rebuilt
        // while they still hold the old one.
        if (OptionDlg* dlg = self.Get())
            if (ValueUI* name = dlg->m_kvName.Get()) name->UpdateData();
        // Looked up again instead of capturing the login pointer, which could be stale by the time
        // the callback runs.
        if (LoginDlg* l = LoginDlg::Instance()) l->Close();
    });
}

void OptionDlg::OnChangeLogin() {
    ChangeLoginDlg* dlg = Window<ChangeLoginDlg>("sign-in window");
    if (!dlg) return;
    // from the settings, never the first-start panel
    dlg->Show();
}

void OptionDlg::OnAttendance() {
    if (DayCheckDlg* dlg = Window<DayCheckDlg>("check-in")) dlg->Open();
}

void OptionDlg::OnPowerSave() {
    // the power-saving window decides whether it may open now
    if (PowerSavingDlg* dlg = Window<PowerSavingDlg>("power-saving screen")) dlg->Open();
    // Runs even when the power-saving window is missing or does not open.
    Close();
}

void OptionDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<OptionDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "설정");
    // One row of the switch table. The member pointer lets a single loop fill all four cursor
    // pairs, and set and toggle are method names that must match the method table.
    struct Switch {
        const char* name;
        const char* label;
        std::array<engine::Handle<MoveCursor>, 2> OptionDlg::*field;
        const char* set;
        const char* toggle;
    };
    static const Switch kSwitches[] = {
        {"Bgm", "배경음", &OptionDlg::m_Bgm, "OnBGM", "OnBGMToggle"},
        {"Sound", "효과음", &OptionDlg::m_Sound, "OnEffectSound", "OnEffectSoundToggle"},
        {"Damage", "데미지 표시", &OptionDlg::m_Damage, "OnDamage", "OnDamageToggle"},
        {"Shake", "화면 흔들림", &OptionDlg::m_Shake, "OnShake", "OnShakeToggle"},
    };
    static const float kKnobX[2] = {-40, 40};  // on, off
    for (const Switch& s : kSwitches) {
        auto row = view.Node(s.name);
        row.Label("Label", s.label);
        auto track = row.Button("Toggle", "").Click(s.toggle);
        engine::GameObject* knob = &track.Image("Knob").obj();
        // Same order as kKnobX and as the index Move uses: on first, at -40, then off, at 40.
        const char* positions[2] = {"OnPos", "OffPos"};
        for (int i = 0; i < 2; ++i) {
            auto pos = row.Plain(positions[i]);
            auto* cursor = pos.Add<MoveCursor>();
            // Both cursors of a row share one knob, so pressing either moves the same object.
            cursor->m_gTarget = engine::Handle<engine::GameObject>(knob);
            cursor->PosX = kKnobX[i];
            pos.Into(s.field, static_cast<std::size_t>(i));
        }
        row.Button("OnBtn", "ON").Click(s.set, 1);
        row.Button("OffBtn", "OFF").Click(s.set, 0);
    }
    auto name = view.Label("Name");
    name.Add<ValueUI>()->m_szValues = "주인공이름";
    name.Bind(&OptionDlg::m_kvName);
    view.Button("NameBtn", "닉네임 변경").Click("OnChangeName");
    view.Button("LoginBtn", "계정 연동").Click("OnChangeLogin");
    view.Button("SaveBtn", "저장").Click("OnSave");
    view.Button("AttendanceBtn", "출석").Click("OnAttendance");
    view.Button("PowerSaveBtn", "절전 모드").Click("OnPowerSave");
    // Has no Click here because Awake finds this button by its name and adds the listener; a
    // rename has to be made in both places.
    view.Button("LanguageBtn", "언어");
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(OptionDlg, ENGINE_METHOD(OptionDlg, OnBGM), ENGINE_METHOD(OptionDlg, OnEffectSound),
               ENGINE_METHOD(OptionDlg, OnDamage), ENGINE_METHOD(OptionDlg, OnShake),
               ENGINE_METHOD(OptionDlg, OnBGMToggle), ENGINE_METHOD(OptionDlg, OnEffectSoundToggle),
               ENGINE_METHOD(OptionDlg, OnDamageToggle), ENGINE_METHOD(OptionDlg, OnShakeToggle),
               ENGINE_METHOD(OptionDlg, OnSave), ENGINE_METHOD(OptionDlg, OnChangeName),
               ENGINE_METHOD(OptionDlg, OnChangeLogin), ENGINE_METHOD(OptionDlg, OnAttendance),
               ENGINE_METHOD(OptionDlg, OnPowerSave))
