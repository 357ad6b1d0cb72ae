#pragma once
#include <array>

#include "ui/MoveCursor.h"
#include "ui/PopupWindow.h"
#include "ui/ValueUI.h"
#include "ui/ViewTree.h"

// The settings popup: four on/off switches that apply and store at once, a
// manual save, the nickname and sign-in, and shortcuts to the check-in and
// the power-saving screen.
class OptionDlg : public PopupWindow<OptionDlg> {
    ENGINE_COMPONENT(OptionDlg, PopupWindow<OptionDlg>)
public:
    // Each switch's cursor positions: [0] on, [1] off.
    std::array<engine::Handle<MoveCursor>, 2> m_Bgm, m_Sound, m_Damage, m_Shake;
    engine::Handle<ValueUI> m_kvName;

    void Awake() override;
    void Open() override;
    // Every cursor to where its flag says.
    void UpdateData() override;

    // 1 turns the switch on, anything else off; the value is stored as given.
    void OnBGM(int num);
    void OnEffectSound(int num);
    void OnDamage(int num);
    void OnShake(int num);
    void OnBGMToggle();
    void OnEffectSoundToggle();
    void OnDamageToggle();
    void OnShakeToggle();

    // Sends the changed records; the notice shows when the server answers.
    void OnSave();
    void OnChangeName();
    void OnChangeLogin();
    void OnAttendance();
    // Opens the power-saving screen, then closes.
    void OnPowerSave();

    static void BuildView(engine::GameObject& root);

private:
    static void Move(const std::array<engine::Handle<MoveCursor>, 2>& cursor, bool on);
};
