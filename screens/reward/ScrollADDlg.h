#pragma once
#include <array>

#include "engine/GameObject.h"
#include "ui/PopupWindow.h"
#include "ui/ZQText.h"

// The ad-buff window: four buffs bought with a rewarded ad (0 gold,
// 1 experience, 2 enhancement cubes, 3 equipment drops).
class ScrollADDlg : public PopupWindow<ScrollADDlg> {
    ENGINE_COMPONENT(ScrollADDlg, PopupWindow<ScrollADDlg>)
public:
    static constexpr int TIMER = 3600;
    static constexpr int kBuffCount = 4;

    // The buffs' running marks.
    std::array<engine::Handle<engine::GameObject>, kBuffCount> m_Images;
    // The buffs' uses left today.
    std::array<engine::Handle<ZQText>, kBuffCount> m_DayCheck;
    // Game time of each buff's last countdown step.
    std::array<float, kBuffCount> m_ftime{};

    // Each second of game time every running buff counts down, shown or not.
    void Update() override;
    void Open() override;
    // Buys an hour of buff num with a rewarded ad (5 a day, 20 hours at most).
    void OnAD(int num);

    // 1 while buff num runs.
    static int GetPlay(int num);
    // Counts buff num down by the game time since its last step and gives the
    // whole minutes left; 0 when it does not run or has just ended.
    int ADSecFunc(int num);
    // After the login: marks of running buffs shown, local clocks restarted.
    void InitData();
    // The buffs' uses today start again.
    static void TodayCheck();

    static void BuildView(engine::GameObject& root);

private:
    // Whether m_ftime holds a step time yet; until then the first countdown
    // step counts from itself.
    std::array<bool, kBuffCount> m_bClock{};
    // Game time of the last one-second countdown.
    float m_fTick = 0;
    void Grant(int num);
};
