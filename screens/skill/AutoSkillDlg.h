#pragma once
#include "ui/PopupWindow.h"
#include "ui/ZQButton.h"

// The auto-skill offer: an hour of automatic casting for an ad, for players
// without the auto-skill pass.
class AutoSkillDlg : public PopupWindow<AutoSkillDlg> {
    ENGINE_COMPONENT(AutoSkillDlg, PopupWindow<AutoSkillDlg>)
public:
    // The game page's auto-skill toggle; found on the page when unset.
    engine::Handle<ZQButton> m_kAutoBtn;

    void Awake() override;
    // Only while no auto-skill time is left.
    void Open() override;
    // The ad button: an hour of automatic casting, switched on (never off).
    void OnClick();
    // Ends auto-skill mode.
    static void StopAutbtn();

    static void BuildView(engine::GameObject& root);

private:
    ZQButton* AutoBtn();
    void Grant();
};
