#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Controls.h"
#include "ui/PopupWindow.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

class ZQHeroUI;

// The power-saving screen: covers a hunting run after a while without
// input, freezes the fight and draws little; sliding it open pays what the
// hunt would have earned meanwhile and restarts the hunt.
class PowerSavingDlg : public PopupWindow<PowerSavingDlg> {
    ENGINE_COMPONENT(PowerSavingDlg, PopupWindow<PowerSavingDlg>)
public:
    static constexpr std::size_t kObjects = 10;

    // The camera narrowed to the screen's layers; the main camera when unset.
    engine::Handle<engine::Camera> m_kCamera;
    // Idle seconds before the screen opens.
    float WaitTime = 30;
    engine::Handle<ZQText> m_kTime;
    engine::Handle<engine::Slider> m_kSlider;
    // Its alpha follows the slider.
    engine::Handle<ZQImage> m_kLight;
    // Grows with the slider, animates above 0.1.
    engine::Handle<engine::GameObject> m_kMM;
    // Hidden while the screen shows.
    std::vector<engine::Handle<engine::GameObject>> m_gObject;
    engine::Color m_kColor;
    // Game time of the last input.
    float m_fTime = 0;
    // Slider value at its last change.
    float m_fPrevalue = 1;
    // Per-minute rates taken at opening.
    double gold = 0, exp = 0, cube = 0, dice = 0;
    float m_fStarttime = 0;
    int cullingMask = -1;
    std::array<bool, kObjects> m_bObject{};
    // Game time of the slider's last change.
    float fstart = 0;
    // The hero shown on the screen.
    engine::Handle<ZQHeroUI> m_kHero;

    void Awake() override;
    // Opens after WaitTime idle seconds while the game page shows; a still
    // slider springs back.
    void Update() override;

    // Records now as the time of the last input.
    void CheckClick();
    // Only over a hunting run: closing restarts hunting, which must never
    // cost another kind of run.
    void Open() override;
    // Pays the time shown and restarts hunting.
    void Close() override;
    // The slider moved.
    void OnChekEnd();
    void OnLight();
    void Resetbar();
    void Reward();
    // The device's local time as HH:MM.
    static std::string GetTodayString();
    // The clock, every 5 s.
    engine::Routine IRun();

    static void BuildView(engine::GameObject& root);

private:
    // Whether this screen froze the fight (and so may unfreeze it).
    bool m_bStopped = false;
    engine::Handle<engine::Camera> m_kNarrowed;
};
