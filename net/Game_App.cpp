#include "net/Game_App.h"

#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "net/ZQSocketManager.h"
#include "screens/skill/AutoSkillDlg.h"
#include "ui/ValueUI.h"

void Game_App::Awake() {
    instance = engine::Handle<Game_App>(this);
    if (auto* v = m_gvisible.Get()) v->SetActive(true);
    if (auto* t = m_gTutoBackgroundUI.Get()) t->SetActive(false);
}

Game_App* Game_App::BuildGame(engine::GameObject& ui) {
    auto* app = engine::GameObject::Create("Game_App")->AddComponent<Game_App>();
    app->m_gUIDir = engine::Handle<engine::GameObject>(&ui);
    app->Canvas_Window = engine::Handle<engine::GameObject>(&ui);
    if (auto* shown = ui.transform().Find("Visible"))
        app->m_gvisible = engine::Handle<engine::GameObject>(shown->gameObject());
    // Above the 0.7 of no attack speed, so that attack speed shortens the
    // wait between swings; at full speed the swing plays at twice its pace.
    app->Test1 = 2.0f;
    // Skill shots from the sky live long enough to come down from their
    // height (6 to 8) at their speed (18 to 22) even on a slant.
    app->Test4 = 1.0f;
    return app;
}

void Game_App::Start() {
    if (ManagerTool) return;
    StartCoroutine("ITimer");
    StartCoroutine("IMailCheck");
}

void Game_App::TimerTick() {
    int accery = ZQPlayerPrefs::GetInt("AcceryGachaADTimer");
    int weapon = ZQPlayerPrefs::GetInt("WeaponGachaADTimer");
    int skill = ZQPlayerPrefs::GetInt("SkillGachaADTimer");

    auto* inven = ZQInvenManager::Instance();
    // a delivered pass has a count but no use state: ownership is either
    if (!inven || !inven->IsAutoSkillUser()) {
        int d = ZQPlayerPrefs::GetInt("AutoSkillTimer");
        if (d - 1 < 0) {
            ZQPlayerPrefs::SetInt("AutoSkillTimer", 0);
        } else {
            ZQPlayerPrefs::SetInt("AutoSkillTimer", d - 1);
            if (d == 1) AutoSkillDlg::StopAutbtn();
        }
    }
    if (accery - 1 >= 0) ZQPlayerPrefs::SetInt("AcceryGachaADTimer", accery - 1);
    if (weapon - 1 >= 0) ZQPlayerPrefs::SetInt("WeaponGachaADTimer", weapon - 1);
    if (skill - 1 >= 0) ZQPlayerPrefs::SetInt("SkillGachaADTimer", skill - 1);
}

engine::Routine Game_App::ITimer() {
    co_await engine::WaitForSeconds(2.0f);
    for (;;) {
        if (ZQGlobal::g_bGameStart) TimerTick();
        co_await engine::WaitForSeconds(1.0f);
    }
}

engine::Routine Game_App::IMailCheck() {
    co_await engine::WaitForSeconds(5.0f);
    for (;;) {
        if (ZQGlobal::g_bGameStart)
            if (auto* sock = ZQSocketManager::Instance())
                sock->CheckMail([](bool ok) { ValueUI::g_bMailflag = ok; });
        co_await engine::WaitForSeconds(60.0f);
    }
}

ENGINE_METHODS(Game_App, ENGINE_METHOD(Game_App, ITimer), ENGINE_METHOD(Game_App, IMailCheck))
