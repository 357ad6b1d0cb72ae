/*
 * Counts the running buffs down in the player prefs, where each buff number has a running flag and
 * its seconds left. ADSecFunc spends the game time since the buff's last step and stores the rest;
 * InitData sets the step times to now, so earlier time is not charged. The step times live in
 * memory only, unlike the seconds.
 */
#include "screens/reward/ScrollADDlg.h"

#include <cmath>
#include <string>

#include "data/ZQPlayerPrefs.h"
#include "engine/Runtime.h"
#include "lib/ZQWhole.h"
#include "ui/ViewBuilder.h"

namespace {

std::string Key(const char* stem, int num) { return stem + std::to_string(num); }

bool IsBuff(int num) { return num >= 0 && num < ScrollADDlg::kBuffCount; }

}  // namespace

int ScrollADDlg::GetPlay(int num) { return ZQPlayerPrefs::GetInt(Key("ScrollADPlay", num)); }

int ScrollADDlg::ADSecFunc(int num) {
    if (!IsBuff(num) || GetPlay(num) == 0) return 0;
    const auto n = static_cast<std::size_t>(num);
    const float now = engine::Time::time();
    if (!m_bClock[n] || now < m_ftime[n]) {
        // first step, or a clock that went back: count from here
        m_ftime[n] = now;
        m_bClock[n] = true;
    }
    const float whole = std::floor(now - m_ftime[n]);
    // With 120 s stored and 2.7 s since the last step, 2 s are spent: 118 is stored, 1 minute is
    // returned, and 0.7 s carries over.
    const int left = ZQPlayerPrefs::GetInt(Key("ScrollADSEC", num)) - ZQWhole::ToInt(whole);
    if (left < 1) {
        ZQPlayerPrefs::SetInt(Key("ScrollADSEC", num), 0);
        if (auto* mark = m_Images[n].Get()) mark->SetActive(false);
        ZQPlayerPrefs::SetInt(Key("ScrollADPlay", num), 0);
        return 0;
    }
    // only whole seconds are spent: the fraction counts towards the next step
    m_ftime[n] += whole;
    ZQPlayerPrefs::SetInt(Key("ScrollADSEC", num), left);
    // Whole minutes, so a buff with 59 s left gives 0 while its running flag is still 1.
    return left / 60;
}

void ScrollADDlg::InitData() {
    const float now = engine::Time::time();
    for (int num = 0; num < kBuffCount; ++num) {
        const auto n = static_cast<std::size_t>(num);
        if (GetPlay(num) == 1)
            if (auto* mark = m_Images[n].Get()) mark->SetActive(true);
        m_ftime[n] = now;
        m_bClock[n] = true;
    }
}

void ScrollADDlg::TodayCheck() {
    for (int n = 0; n < kBuffCount; ++n) ZQPlayerPrefs::SetInt(Key("ScrollADCOUNT", n), 0);
}

void ScrollADDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<ScrollADDlg> v(root);
    v.Node("View").Visible();
    // the running buffs' marks, shown by the login and the countdown
    for (std::size_t i = 0; i < static_cast<std::size_t>(kBuffCount); ++i)
        v.Plain("ADPlay" + std::to_string(i)).Into(&ScrollADDlg::m_Images, i).Active(false);
}

ENGINE_NO_METHODS(ScrollADDlg)
