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

void Game_App::Start() {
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
