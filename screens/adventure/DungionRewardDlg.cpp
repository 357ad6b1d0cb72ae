/*
 * Shows the popup after an adventure win and decides what follows it. Show fills the texts, picks
 * one of three forms (area complete, repetition running, or a manual choice) and opens the window
 * after a delay. While the repetition runs, a countdown closes the popup by itself; otherwise
 * OnClickOk reads the toggle and either starts the repetition or calls the page's OnResetBtn.
 */
#include "screens/adventure/DungionRewardDlg.h"

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "engine/Format.h"
#include "screens/adventure/AdventureSubDlg.h"
#include "ui/ViewBuilder.h"

namespace {

void Put(const engine::Handle<ZQText>& t, const std::string& text) {
    if (auto* view = t.Get()) view->text(text);
}

void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void DungionRewardDlg::Show(const std::string& szTitle, int price1, int price2, bool bclose) {
    GamePlay* page = GamePlay::Instance();
    ZQButton* toggle = m_kAuto.Get();
    const ZQHero* hero = ZQHero::Instance();
    // With the hero dead no popup is scheduled; the page's OnResetBtn runs instead.
    if (hero && hero->m_bDieFlag) {
        if (toggle) toggle->m_bShow(false);
        if (page) page->OnResetBtn();
        return;
    }
    // a later win replaces the countdown and the pending open of an earlier one
    StopAllCoroutines();
    CancelInvoke("Open");
    if (bclose) {
        SetShown(toggle, false);
        SetShown(m_kTexttimer.Get(), false);
    } else if (page && page->m_bAdAuto) {
        SetShown(m_kTexttimer.Get(), true);
        Put(m_kOKText, "나가기");
        // The countdown starts now, not when the window opens, so kOpenDelay uses up part of it.
        StartCoroutine(IRun());
        SetShown(toggle, false);
    } else {
        SetShown(toggle, true);
        SetShown(m_kTexttimer.Get(), false);
        Put(m_kOKText, "확인");
    }
    // Switched off for each new win, so the repetition has to be chosen anew.
    if (toggle) toggle->m_bShow(false);
    Put(m_kTitle, szTitle);
    Put(m_kText1, std::to_string(price1));
    Put(m_kText2, std::to_string(price2));
    Invoke("Open", kOpenDelay);
}

engine::Routine DungionRewardDlg::IRun() {
    // Shows 4s, 3s, 2s, 1s and 0s for a second each, so the close comes after about five seconds.
    for (int s = 4; s >= 0; --s) {
        Put(m_kTexttimer, engine::Format("{0}s", s));
        co_await engine::WaitForSeconds(1);
    }
    // the repetition goes on by itself
    CancelInvoke("Open");
    if (bShow) Close();
}

void DungionRewardDlg::OnClickOk() {
    GamePlay* page = GamePlay::Instance();
    // A toggle that Show has hidden does not count as switched on.
    const ZQButton* toggle = m_kAuto.Get();
    if (page && page->m_bAdAuto) {
        page->OnDugionExit();
    } else if (toggle && toggle->gameObject()->activeSelf() && toggle->m_bShow()) {
        if (AdventureSubDlg* sub = AdventureSubDlg::Instance()) sub->OnAutoPlay();
    } else if (page) {
        page->OnResetBtn();
    }
    // An open still pending would bring the window back after the close.
    CancelInvoke("Open");
    Close();
}

void DungionRewardDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<DungionRewardDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title").Bind(&DungionRewardDlg::m_kTitle);
    view.Label("Gem").Bind(&DungionRewardDlg::m_kText1);
    view.Label("Emerald").Bind(&DungionRewardDlg::m_kText2);
    view.Label("Timer").Bind(&DungionRewardDlg::m_kTexttimer);
    auto ok = view.Button("OKBtn", "확인").Click("OnClickOk");
    ok.Adopt(*ok->transform().Find("Label")->gameObject()).Bind(&DungionRewardDlg::m_kOKText);
    auto toggle = view.Button("AutoBtn", "자동 반복").Click("OnAuto").Bind(&DungionRewardDlg::m_kAuto);
    auto* btn = toggle.Get<ZQButton>();
    btn->m_nLayer = 1;
    btn->m_bToggle = true;
}

// Open is listed because Invoke calls it by name.
ENGINE_METHODS(DungionRewardDlg, ENGINE_METHOD(DungionRewardDlg, OnClickOk), ENGINE_METHOD(DungionRewardDlg, OnAuto),
               ENGINE_METHOD(DungionRewardDlg, Open))
