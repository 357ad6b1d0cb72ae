#include "screens/reward/ScrollADDlg.h"

#include <cmath>
#include <string>

#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Format.h"
#include "engine/Runtime.h"
#include "net/FirebaseManager.h"
#include "net/ZQADManager.h"
#include "ui/NoticeMessage.h"
#include "ui/ValueUI.h"
#include "lib/ZQWhole.h"
#include "ui/ViewBuilder.h"

namespace {

std::string Key(const char* stem, int num) { return stem + std::to_string(num); }

bool IsBuff(int num) { return num >= 0 && num < ScrollADDlg::kBuffCount; }

std::string UsesText(int left) { return engine::Format("(일일 사용가능 {0}/{1})", left, ZQGlobal::g_ADCount); }

constexpr int kMaxSeconds = 72000;

struct BuffText {
    const char* notice;
    const char* event;
};
constexpr BuffText kBuffTexts[ScrollADDlg::kBuffCount] = {
    {"골드 버프 효과 발동!", "Shop_Ad_Buff1"},
    {"경험치 버프 효과 발동!", "Shop_Ad_Buff2"},
    {"강화큐브 버프 효과 발동!", "Shop_Ad_Buff3"},
    {"장비획득 버프 효과 발동!", "Shop_Ad_Buff4"},
};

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
    return left / 60;
}

void ScrollADDlg::Update() {
    const float now = engine::Time::time();
    if (now - m_fTick < 1) return;
    m_fTick = now;
    for (int num = 0; num < kBuffCount; ++num) ADSecFunc(num);
}

void ScrollADDlg::Open() {
    for (int num = 0; num < kBuffCount; ++num)
        if (auto* t = m_DayCheck[static_cast<std::size_t>(num)].Get())
            t->text(UsesText(ZQGlobal::g_ADCount - ZQPlayerPrefs::GetInt(Key("ScrollADCOUNT", num))));
    PopupWindow<ScrollADDlg>::Open();
}

void ScrollADDlg::OnAD(int num) {
    if (!IsBuff(num)) return;
    if (ZQPlayerPrefs::GetInt(Key("ScrollADCOUNT", num)) >= ZQGlobal::g_ADCount) {
        NoticeMessage::Show("일일 사용가능횟수를 초과하였습니다.");
        return;
    }
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!(inven && inven->IsADUser()) && GetPlay(num) == 1) {
        NoticeMessage::Show("버프 효과를 사용하고있습니다!");
        return;
    }
    auto* ads = ZQADManager::Instance();
    if (!ads) return;
    engine::Handle<ScrollADDlg> self(this);
    ads->RewardShow([self, num] {
        if (auto* dlg = self.Get()) dlg->Grant(num);
    });
}

void ScrollADDlg::Grant(int num) {
    const auto n = static_cast<std::size_t>(num);
    // a running buff is brought up to date first, so the hour adds to what is left
    if (GetPlay(num) == 1) ADSecFunc(num);
    m_ftime[n] = engine::Time::time();
    m_bClock[n] = true;
    int seconds = ZQPlayerPrefs::GetInt(Key("ScrollADSEC", num)) + TIMER;
    if (seconds > kMaxSeconds) {
        NoticeMessage::Show("버프 효과의 최대 보유시간은 20시간입니다!");
        seconds = kMaxSeconds;
    }
    ZQPlayerPrefs::SetInt(Key("ScrollADSEC", num), seconds);
    const int cnt = ZQPlayerPrefs::GetInt(Key("ScrollADCOUNT", num));
    if (auto* t = m_DayCheck[n].Get()) t->text(UsesText(ZQGlobal::g_ADCount - cnt - 1));
    ZQPlayerPrefs::SetInt(Key("ScrollADCOUNT", num), cnt + 1);
    ZQPlayerPrefs::SetInt(Key("ScrollADPlay", num), 1);
    if (auto* mark = m_Images[n].Get()) {
        mark->SetActive(true);
        for (auto* value : mark->GetComponentsInChildren<ValueUI>(true)) value->UpdateData();
    }
    NoticeMessage::Show(kBuffTexts[n].notice);
    FirebaseManager::LogEvent(kBuffTexts[n].event);
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!(inven && inven->IsADUser())) Close();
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
    auto view = v.Image("View").Visible();
    static const char* const kNames[kBuffCount] = {"골드 버프", "경험치 버프", "강화큐브 버프", "장비획득 버프"};
    for (std::size_t i = 0; i < static_cast<std::size_t>(kBuffCount); ++i) {
        auto row = view.Node("Buff" + std::to_string(i));
        row.Label("Title", kNames[i]);
        row.Label("DayCheck").Into(&ScrollADDlg::m_DayCheck, i);
        row.Button("ADBtn", "광고 보기").Click("OnAD", static_cast<int>(i));
    }
    view.Button("CloseBtn", "닫기").Click("Close");
    // the running buffs' marks, shown by the login and the countdown
    for (std::size_t i = 0; i < static_cast<std::size_t>(kBuffCount); ++i)
        v.Plain("ADPlay" + std::to_string(i)).Into(&ScrollADDlg::m_Images, i).Active(false);
}

ENGINE_METHODS(ScrollADDlg, ENGINE_METHOD(ScrollADDlg, OnAD), ENGINE_METHOD(ScrollADDlg, Close))
