/*
 * Runs the life of the game scene from its root object. Start builds the host list, creates the
 * managers on the child objects and then gives the hosts to the socket manager. Update turns
 * Escape into OnExit, which closes a popup or asks to quit, and a confirmed quit runs ISaveQuit.
 * The static getters and SetGameID work on stored strings and need no instance.
 */
#include "net/ZQMainGame.h"

#include "battle/GamePlay.h"
#include "data/ZQGlobal.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/FileLoader.h"
#include "lib/ZQJSon.h"
#include "lib/ZQWhole.h"
#include "net/FirebaseManager.h"
#include "net/Game_App.h"
#include "net/ZQSocketManager.h"
#include "ui/MessageBoxDlg.h"
#include "ui/NoticeMessage.h"
#include "ui/PopupUI.h"
#include "ui/PopupUI2.h"
#include "ui/PopupUI3.h"

// The first non-empty copy wins, so the id survives the loss of one or two of the keys that
// SetGameID writes.
std::string ZQMainGame::GetGameID() {
    std::string id = FileLoader::GetString("GameID");
    if (!id.empty()) return id;
    id = FileLoader::GetString("GameID2");
    if (!id.empty()) return id;
    return FileLoader::GetString("GameID3");
}

void ZQMainGame::SetGameID(const std::string& sz) {
    FileLoader::SetString("GameID", sz);
    FileLoader::SetString("GameID2", sz);
    FileLoader::SetString("GameID3", sz);
}

std::string ZQMainGame::GetLoginType() { return FileLoader::GetString("LoginType"); }

// Two steps: the value stored under "LoginType" is itself the key under which the id is stored.
std::string ZQMainGame::GetLoginID() { return FileLoader::GetString(GetLoginType()); }

void ZQMainGame::ResetGame() {
    if (auto* page = GamePlay::Instance()) {
        page->Restart();
    } else {
        // no game page in this scene: restart all the same
        engine::SceneManager::LoadScene("LoadGame");
    }
}

void ZQMainGame::Quit() { engine::Application::Quit(); }

// One key press closes one popup: PopupUI3 is asked first, then PopupUI2, then PopupUI. The quit
// question comes when none of them is up.
void ZQMainGame::OnExit() {
    if (auto* p3 = PopupUI3::Instance(); p3 && p3->IsPopUp()) {
        p3->OnEscKey();
        return;
    }
    if (auto* p2 = PopupUI2::Instance(); p2 && p2->IsPopUp()) {
        p2->OnEscKey();
        return;
    }
    if (auto* p1 = PopupUI::Instance(); p1 && p1->IsPopUp()) {
        p1->OnEscKey();
        return;
    }
    engine::Handle<ZQMainGame> self(this);
    MessageBoxDlg::Ask(
        [self] {
            if (auto* g = self.Get()) g->StartCoroutine("ISaveQuit");
        },
        nullptr, "저장후 종료", "종료하시겠습니까");
}

// Both waits share one budget counted from here: if the connection takes 2 of the 3 seconds to
// return, the save has about 1 second to leave.
engine::Routine ZQMainGame::ISaveQuit() {
    const float began = engine::Time::time();
    auto late = [began] { return engine::Time::time() - began > kSaveQuitSeconds; };
    const std::string seconds = std::to_string(ZQWhole::ToInt(kSaveQuitSeconds));
    // during a reconnection the save would be refused: wait for the connection
    for (;;) {
        // Fetched again on each pass, because the manager may be gone after a frame was yielded.
        auto* sock = ZQSocketManager::Instance();
        if (!sock || !sock->m_kSock) break;
        if (sock->CanSave()) {
            sock->SaveGameData();
            break;
        }
        if (late()) {
            engine::Log::Warning("quit: the connection did not come back within " + seconds + " s; quitting unsaved");
            Quit();
            co_return;
        }
        co_await engine::NextFrame();
    }
    // the quit closes the socket: let the save's frame leave first
    for (;;) {
        // Running out of time here ends the wait, and the quit follows as usual.
        auto* sock = ZQSocketManager::Instance();
        if (!sock || !sock->IsSending()) break;
        if (late()) {
            engine::Log::Warning("quit: the save did not leave within " + seconds + " s");
            break;
        }
        co_await engine::NextFrame();
    }
    Quit();
}

void ZQMainGame::Awake() {
    s_instance = engine::Handle<ZQMainGame>(this);
    engine::Application::NeverSleep(true);
}

void ZQMainGame::Start() {
    FirebaseManager::LogEvent("Login_AppStart", "Language", engine::Device::SystemLanguage());

    m_kHosts.clear();
    ZQJSon config;
    if (config.LoadFile("Config")) {
        // a blank second host is no host
        for (const char* key : {"ServerIP", "ServerIP2"})
            if (std::string host = config.GetString(key); !host.empty()) m_kHosts.push_back(host);
    }
    // The manager tool talks to the local host alone, whatever the config listed.
    if (auto* app = Game_App::Instance(); app && app->ManagerTool) m_kHosts = {m_szLocalIP};

    engine::Application::targetFrameRate(30);
    ZQGlobal::g_bVibration = m_bVibration;

    // the managers live on the root's direct children
    std::vector<engine::Handle<engine::GameObject>> children;
    // Handles are collected first, because a Create may add or destroy children while the messages
    // go out.
    for (auto& c : gameObject()->children()) children.emplace_back(c.get());
    for (auto& h : children)
        if (auto* child = h.Get(); child && child->activeSelf()) child->SendMessage("Create");

    // Comes after the Create pass, so the active managers have had their creation step before the
    // transport gets its hosts.
    if (auto* sock = ZQSocketManager::Instance()) sock->CreateSocket(m_kHosts, m_nPort);
    m_bCreated = true;
}

void ZQMainGame::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnExit();
}

// Saves on the return to the game, not on leaving it.
void ZQMainGame::OnApplicationPause(bool paused) {
    if (paused || Game_App::IsManagerTool()) return;
    if (auto* sock = ZQSocketManager::Instance())
        sock->SaveGameData([](const engine::Json&) { NoticeMessage::Show("게임을 다시 전개합니다."); });
}

void ZQMainGame::OnApplicationQuit() {
    if (auto* sock = ZQSocketManager::Instance()) sock->Close();
}

ENGINE_METHODS(ZQMainGame, ENGINE_METHOD(ZQMainGame, ResetGame), ENGINE_METHOD(ZQMainGame, Quit),
               ENGINE_METHOD(ZQMainGame, OnExit), ENGINE_METHOD(ZQMainGame, ISaveQuit))
