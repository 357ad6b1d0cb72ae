/*
 * Previews show clips on an actor after a login like the game's. Start runs IRun, which requests
 * the table update and, on its own timer, creates the actor and hands it to the show player. When
 * the tables arrive, OnSheetsUpdated logs in with the saved account or asks for a new guest. OnRun
 * and AllRun then play clips through PlayShow, and each first stops all running coroutines.
 */
#include "tools/preview/AniTool.h"

#include "battle/ZQHero.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "lib/FileLoader.h"
#include "net/ZQSocketManager.h"
#include "ui/ScreenHooks.h"

void AniTool::Start() { StartCoroutine("IRun"); }

engine::Routine AniTool::IRun() {
    co_await engine::WaitForSeconds(1);
    // The update may finish after this component is destroyed; the handle then gives null and the
    // reply is dropped.
    engine::Handle<AniTool> self(this);
    if (auto* tables = ZQTableManager::Instance())
        tables->UpdateCSV([self] {
            if (AniTool* tool = self.Get()) tool->OnSheetsUpdated();
        });
    else engine::Log::Error("AniTool: no table manager to update the sheets with");
    // the wait does not depend on the reply
    co_await engine::WaitForSeconds(3);
    ZQAniObject* actor = m_kObject.Get();
    if (!actor) {
        engine::Log::Error("AniTool: no actor to preview");
        co_return;
    }
    actor->Create(m_szSkin, 0, 1000, 1000);
    if (ZQHero* hero = ZQHero::Instance()) hero->Create("skin1", 0, 0, 0);
    actor->Show(false);
    if (PdAction* show = m_kProduction.Get()) show->Begin(actor);
}

// UserInfo "1" means an account is stored on this device, and its saved values are used directly.
// Otherwise the dialog supplies an id and a name, and CBGuestLoginFuc continues from there.
void AniTool::OnSheetsUpdated() {
    ZQGlobal::g_bGameStart = true;
    if (FileLoader::GetString("UserInfo") == "1") {
        LoginGame(FileLoader::GetString("LoginType"), FileLoader::GetString("ID"), FileLoader::GetString("Name"));
        return;
    }
    engine::Handle<AniTool> self(this);
    const bool shown = ScreenHooks::ShowLogin([self](const std::string& id, const std::string& name) {
        if (AniTool* tool = self.Get()) tool->CBGuestLoginFuc(id, name);
    });
    if (!shown) engine::Log::Error("AniTool: no nickname dialog to open");
    FileLoader::SetString("LoginType", "Guest");
}

// Stores everything OnSheetsUpdated reads before it logs in, so the next start skips the dialog.
void AniTool::CBGuestLoginFuc(const std::string& id, const std::string& name) {
    FileLoader::SetString("UserInfo", "1");
    FileLoader::SetString("LoginType", "Guest");
    FileLoader::SetString("Name", name);
    FileLoader::SetString("ID", id);
    LoginGame("Guest", id, name);
}

void AniTool::LoginGame(const std::string& loginType, const std::string& id, const std::string& name) {
    auto* sock = ZQSocketManager::Instance();
    if (!sock) {
        engine::Log::Error("AniTool: no server connection to log in with");
        return;
    }
    sock->Login(loginType, id, name, [](const engine::Json& jData) {
        if (auto* profile = ZQHeroManager::Instance()) profile->TakeData(jData, [] {});
        else engine::Log::Error("AniTool: no profile to take the login into");
    });
}

// Returns what SetAni reports, which IAllRun uses as the seconds to wait. Without a show player it
// returns 0, so the loop there goes on with only its pause.
float AniTool::PlayShow(const std::string& clip) {
    PdAction* show = m_kProduction.Get();
    if (!show) {
        engine::Log::Warning("AniTool: no show player for " + clip);
        return 0;
    }
    return show->SetAni(clip);
}

// Stopping the coroutines also ends an AllRun loop, which would otherwise replace this clip with
// its next one.
void AniTool::OnRun(int num) {
    StopAllCoroutines();
    PlayShow("simob" + std::to_string(num));
}

void AniTool::AllRun() {
    // Without this a second press would leave two loops running, each cutting off the other's
    // clips.
    StopAllCoroutines();
    StartCoroutine("IAllRun");
}

// Plays simob0 once, with no pause after it; the random range starts at 1, so it does not come
// again. Later clips get 3 extra seconds: one reported as 4 seconds long is followed by the next
// after 7. The loop has no exit of its own and runs until its coroutine is stopped.
engine::Routine AniTool::IAllRun() {
    co_await engine::WaitForSeconds(PlayShow("simob0"));
    for (;;) {
        const int n = engine::Device::RandomRange(1, 5);
        co_await engine::WaitForSeconds(PlayShow("simob" + std::to_string(n)) + 3);
    }
}

ENGINE_METHODS(AniTool, ENGINE_METHOD(AniTool, OnRun), ENGINE_METHOD(AniTool, AllRun), ENGINE_METHOD(AniTool, IRun),
               ENGINE_METHOD(AniTool, IAllRun))
