#include "net/ADMobmgr.h"

#include "battle/GamePlay.h"
#include "data/ZQGlobal.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Log.h"
#include "net/ZQADManager.h"
#include "net/ZQAdMob.h"
#include "screens/quest/TutoQuestDlg.h"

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
        if (m_Cnt < 10 || !page || page->StageType != 0) {
            ++m_Cnt;
            continue;
        }
        m_Cnt = 0;
        const ZQADManager* ads = ZQADManager::Instance();
        if (ads && ads->IsLoaded()) {
            if (ZQPlayerPrefs::GetInt("ADMOBManagerCount") >= ZQGlobal::ADMOBMAXCOUNT) {
                engine::Log::Info("ad monster: today's rewards are all taken");
                co_return;
            }
            Show(true);
        }
        co_await engine::WaitForSeconds(m_fsec2);
        ++m_Cnt;
    }
}

const std::vector<ViewBinding>& ADMobmgr::Bindings() {
    static const std::vector<ViewBinding> b = {
        viewbind::Object("Monster", &ADMobmgr::m_gvisible),
        viewbind::Object("Btn", &ADMobmgr::m_gBtn),
    };
    return b;
}

void ADMobmgr::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* mgr = root.AddComponent<ADMobmgr>();
    engine::GameObject* monster = ViewTree::Node(root, "Monster", 200, 200);
    monster->AddComponent<engine::Image>();
    engine::GameObject* btn = ViewTree::Button(root, "Btn", "");
    auto* mob = btn->AddComponent<ZQAdMob>();
    mob->m_gTarget = engine::Handle<engine::GameObject>(btn);
    btn->GetComponent<ZQButton>()->ClickFunction.AddPersistentListener(mob, "OnClick");
    monster->SetActive(false);
    btn->SetActive(false);
    ViewTree::Bind(root, *mgr, Bindings());
}

ENGINE_METHODS(ADMobmgr, ENGINE_METHOD(ADMobmgr, IRun), ENGINE_METHOD(ADMobmgr, Begin), ENGINE_METHOD(ADMobmgr, Hide))
