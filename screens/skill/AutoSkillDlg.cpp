/*
 * Offers an hour of automatic casting for a rewarded ad, and ends that mode again. The popup
 * refuses to open while the stored timer is above zero. A tap asks for the ad and closes the
 * popup; the reward callback then runs Grant, which stores the time and switches the mode on
 * through the page's button or directly.
 */
#include "screens/skill/AutoSkillDlg.h"

#include "battle/GamePlay.h"
#include "battle/ZQSkillManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"
#include "net/ZQADManager.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

namespace {
// One hour; the info text in BuildView names the same length and has to change with it.
constexpr int kAdSeconds = 3600;
}

void AutoSkillDlg::Awake() {
    PopupWindow<AutoSkillDlg>::Awake();
    ScreenHooks::OpenAutoSkill.Set(*this, [](AutoSkillDlg& dlg) { dlg.Open(); });
}

void AutoSkillDlg::Open() {
    if (ZQPlayerPrefs::GetInt("AutoSkillTimer") > 0) return;
    PopupWindow<AutoSkillDlg>::Open();
}

// Searches the page only while the handle is unset, then reuses it. Without a page or button the
// result is null, which callers check.
ZQButton* AutoSkillDlg::AutoBtn() {
    if (!m_kAutoBtn)
        if (auto* page = GamePlay::Instance())
            if (auto* g = ZQLib::FindChild(page->gameObject(), "AutoSkillBtn"))
                m_kAutoBtn = engine::Handle<ZQButton>(g->GetComponent<ZQButton>());
    return m_kAutoBtn.Get();
}

void AutoSkillDlg::OnClick() {
    if (auto* ads = ZQADManager::Instance()) {
        // The callback can run after the Close below, so it holds a handle instead of a raw
        // pointer and grants nothing if the popup object is gone.
        engine::Handle<AutoSkillDlg> self(this);
        ads->RewardShow([self] {
            if (auto* dlg = self.Get()) dlg->Grant();
        });
    }
    Close();
}

void AutoSkillDlg::Grant() {
    ZQPlayerPrefs::SetInt("AutoSkillTimer", kAdSeconds);
    auto* profile = ZQHeroManager::Instance();
    ZQButton* btn = AutoBtn();
    // the page's toggle switches it; a toggle already on is left on
    if (btn && profile && !profile->m_bAutoPlay) btn->ClickPlay();
    // Asked again because ClickPlay may have set the flag by now. If it is still off, for example
    // without a button, the mode is started here.
    if (profile && !profile->m_bAutoPlay) {
        profile->m_bAutoPlay = true;
        if (auto* skills = ZQSkillManager::Instance()) skills->AutoPlay();
    }
    if (btn) btn->m_bShow(true);
}

void AutoSkillDlg::StopAutbtn() {
    if (auto* hero = ZQHeroManager::Instance()) hero->m_bAutoPlay = false;
    if (auto* skills = ZQSkillManager::Instance()) skills->StopAutoPlay();
    if (auto* dlg = Instance())
        if (auto* btn = dlg->AutoBtn()) btn->m_bShow(false);
    engine::Log::Info("auto skill stopped");
}

void AutoSkillDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<AutoSkillDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "자동 스킬");
    view.Label("Info", "광고를 보면 1시간 동안 스킬이 자동으로 사용됩니다.");
    view.Button("ADBtn", "광고 보기").Click("OnClick");
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(AutoSkillDlg, ENGINE_METHOD(AutoSkillDlg, OnClick), ENGINE_METHOD(AutoSkillDlg, Close))
