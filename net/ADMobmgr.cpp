/*
 * Runs the ad monster's timing as one coroutine: IRun counts checks in m_Cnt, shows the figure and
 * button when enough have passed, and hides them at the top of the next pass. Begin and Hide reset
 * the same counter from outside.
 */
#include "net/ADMobmgr.h"

#include "battle/GamePlay.h"
#include "data/ZQGlobal.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Log.h"
#include "net/ZQADManager.h"
#include "net/ZQAdMob.h"
#include "screens/quest/TutoQuestDlg.h"
#include "ui/ViewBuilder.h"

void ADMobmgr::Show(bool on) {
    if (auto* v = m_gvisible.Get()) v->SetActive(on);
    if (auto* b = m_gBtn.Get()) b->SetActive(on);
}

bool ADMobmgr::IsShown() const {
    const engine::GameObject* b = m_gBtn.Get();
    return b && b->activeSelf();
}

void ADMobmgr::Begin() {
    m_Cnt = 0;
    // The old loop must stop first, or two would raise m_Cnt together.
    StopAllCoroutines();
    StartCoroutine("IRun");
}

void ADMobmgr::Hide() {
    m_Cnt = 0;
    Show(false);
}

engine::Routine ADMobmgr::IRun() {
    Show(false);
    co_await engine::NextFrame{};
    while (TutoQuestDlg::IsTuto()) co_await engine::NextFrame{};
    for (;;) {
        Show(false);
        co_await engine::WaitForSeconds(m_fsec);
        const GamePlay* page = GamePlay::Instance();
        // At 300 s a check, a count from 0 first gets past this at the eleventh check, after 3300
        // s. Off a normal stage the count keeps rising, so the first suitable check goes ahead.
        if (m_Cnt < 10 || !page || page->StageType != 0) {
            ++m_Cnt;
            continue;
        }
        m_Cnt = 0;
        const ZQADManager* ads = ZQADManager::Instance();
        if (ads && ads->IsLoaded()) {
            if (ZQPlayerPrefs::GetInt("ADMOBManagerCount") >= ZQGlobal::ADMOBMAXCOUNT) {
                engine::Log::Info("ad monster: today's rewards are all taken");
                // Ends the loop until Begin starts it again.
                co_return;
            }
            Show(true);
        }
        // Waited even if no ad was ready; the next count then starts at 1.
        co_await engine::WaitForSeconds(m_fsec2);
        ++m_Cnt;
    }
}

void ADMobmgr::BuildView(engine::GameObject& root) {
    ViewBuilder<ADMobmgr> v(root);
    v.Image("Monster", 200, 200).Bind(&ADMobmgr::m_gvisible).Active(false);
    auto btn = v.Button("Btn", "").Bind(&ADMobmgr::m_gBtn);
    // the tap goes to the monster's own component, not to the manager
    auto* mob = btn.Add<ZQAdMob>();
    mob->m_gTarget = engine::Handle<engine::GameObject>(&btn.obj());
    btn.Get<ZQButton>()->ClickFunction.AddPersistentListener(mob, "OnClick");
    btn.Active(false);
}

ENGINE_METHODS(ADMobmgr, ENGINE_METHOD(ADMobmgr, IRun), ENGINE_METHOD(ADMobmgr, Begin), ENGINE_METHOD(ADMobmgr, Hide))
