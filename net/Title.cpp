/*
 * Carries the start-up from the title page to the ranking page as a chain of callbacks: Open
 * schedules OnPlay, which updates the sheets, AfterTables sets the language and the start flag,
 * and LoginGame hands the reply to ZQHeroManager. A missing sheet store, connection or profile
 * logs an error and ends the chain. Callbacks hold a Handle instead of this, since the page can be
 * gone when they run.
 */
#include "net/Title.h"

#include "data/ZQBgmManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "lib/FileLoader.h"
#include "net/FirebaseManager.h"
#include "net/TopRankingUI.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocketManager.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

void Title::Open() {
    engine::Log::Info("title page");
    PageUI<Title>::Open();
    // OnPlay is found by name, so it must stay in the ENGINE_METHODS list below.
    Invoke("OnPlay", 1.0f);
    if (auto* bgm = ZQBgmManager::Instance()) {
        bgm->CheckBGM();
        bgm->PlayStage();
    }
}

void Title::OnPlay() {
    auto* tables = ZQTableManager::Instance();
    if (!tables) {
        engine::Log::Error("Title: no sheet store to update; the road stops");
        return;
    }
    engine::Handle<Title> self(this);
    tables->UpdateCSV([self] {
        if (Title* t = self.Get()) t->AfterTables();
    });
}

int Title::StartLanguage() {
    if (FileLoader::HasKey("Language")) return FileLoader::GetInt("Language");
    // 0 and 1 are the positions of Korean and English in the names table of AfterTables.
    return engine::Device::SystemLanguage() == "Korean" ? 0 : 1;
}

void Title::AfterTables() {
    engine::Log::Info("sheet update answered");
    if (auto* lang = ZQLocalization::Instance()) {
        lang->SetLanguage(StartLanguage());
        static const char* names[] = {"Korean", "English", "Chinese", "Japanese", "Indonesian"};
        const int n = lang->m_nSelect;
        // An index outside 0 to 4 would read past the table, so it is logged as "?".
        engine::Log::Info(std::string("language: ") + (n >= 0 && n < 5 ? names[n] : "?"));
    }
    // Game_App's timer loops do their work only while this is set, so the countdowns and mail
    // checks can begin before the login is done.
    ZQGlobal::g_bGameStart = true;

    if (FileLoader::GetInt("UserInfo") == 1) {
        engine::Log::Info("Have UserInfo!!");
        const std::string type = FileLoader::GetString("LoginType");
        const std::string id = ZQMainGame::GetGameID();
        const std::string name = FileLoader::GetString("Name");
        engine::Log::Info(engine::Format(" ID {0}", {id}));
        if (!id.empty()) return LoginGame(type, id, name);
    }
    engine::Log::Info("dont have UserInfo");

    engine::Handle<Title> self(this);
    const bool shown = ScreenHooks::ShowChangeLogin([self] {
        // The identity is read when the dialog answers, not captured now, so whatever was stored
        // in the meantime counts.
        if (Title* t = self.Get())
            t->LoginGame(FileLoader::GetString("LoginType"), ZQMainGame::GetGameID(), FileLoader::GetString("Name"));
    });
    if (!shown) engine::Log::Error("Title: no sign-in dialog; the road stops");
}

void Title::LoginGame(const std::string& szLoginType, const std::string& szID, const std::string& szName) {
    auto* sock = ZQSocketManager::Instance();
    if (!sock) {
        engine::Log::Error("Title: no server connection to log in with");
        return;
    }
    engine::Handle<Title> self(this);
    // The type is captured by value because the caller's string may be gone when the reply
    // arrives.
    sock->Login(szLoginType, szID, szName, [self, szLoginType](const engine::Json& jData) {
        auto* profile = ZQHeroManager::Instance();
        if (!profile) {
            engine::Log::Error("Title: no profile to take the login into");
            return;
        }
        profile->TakeData(jData, [self, szLoginType] {
            FirebaseManager::LogEvent("Login_Platform", "LogType", szLoginType);
            if (auto* ranking = TopRankingUI::Instance()) ranking->Open();
            else engine::Log::Error("Title: no ranking page to open");
            // Closes after the ranking page was told to open, and also when there is none.
            if (Title* t = self.Get()) t->Close();
        });
    });
}

void Title::BuildView(engine::GameObject& root) {
    ViewBuilder<Title> v(root);
    v.Image("View").Visible();
}

ENGINE_METHODS(Title, ENGINE_METHOD(Title, OnPlay))
