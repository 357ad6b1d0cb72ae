/*
 * Lets a player sign in as a guest or with a Google account, link a guest to Google, or log out.
 * The outcome is kept as settings in FileLoader (UserInfo, LoginType, Name) and as the game id
 * held by ZQMainGame. LoginShow and Show set m_bLogin and then call Open, which uses that flag and
 * the stored LoginType to pick one of three button groups. Sign-in, link and message answers
 * arrive through callbacks that hold a Handle to the window, so each one checks that the window
 * still exists before touching it.
 */
#include "screens/account/ChangeLoginDlg.h"

#include <cstdint>
#include <random>
#include <utility>

#include "battle/GamePlay.h"
#include "engine/Log.h"
#include "engine/SignIn.h"
#include "engine/ui/Graphic.h"
#include "lib/FileLoader.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocketManager.h"
#include "ui/MessageBoxDlg.h"
#include "ui/MessageOneBoxDlg.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

std::string ChangeLoginDlg::MakeGuestID() {
    // The id is the account: the server has no other proof of it, so it
    // comes from the platform's random source, not from the clock (a clock
    // value mod 100000 would hand two players the same account).
    std::random_device device;
    // Held in 64 bits although the device yields an unsigned int, so the shift by 32 below keeps
    // the upper half.
    const uint64_t hi = device();
    const uint64_t lo = device();
    // The mask clears the top bit, so n stays within 0 to 2^63-1 and fits a signed 64-bit integer
    // too: hi 0xFFFFFFFF and lo 1 give 0x7FFFFFFF00000001.
    const uint64_t n = ((hi << 32) | lo) & 0x7FFFFFFFFFFFFFFFull;
    return "Guest_" + std::to_string(n);
}

// Reuses the saved game id if there is one, so signing in as a guest again keeps the same account.
// A missing key and an empty saved id both lead to a new identity.
void ChangeLoginDlg::StoreGuest() {
    std::string id = FileLoader::HasKey("GameID") ? ZQMainGame::GetGameID() : std::string();
    if (id.empty()) {
        // no identity on this device: start from a clean settings file
        id = MakeGuestID();
        // The wipe has to come before the writes below, or it would erase the identity they store.
        FileLoader::DeleteAll();
        engine::Log::Info("guest sign-in: a new guest identity");
    } else {
        engine::Log::Info("guest sign-in: the saved game id");
    }
    FileLoader::SetInt("UserInfo", 1);
    FileLoader::SetString("LoginType", "Guest");
    ZQMainGame::SetGameID(id);
    FileLoader::SetString("Name", id);
}

// The guest identity is stored before the window opens, so the device already has an account if
// the player closes it without choosing.
void ChangeLoginDlg::LoginShow(CBClose cb) {
    StoreGuest();
    m_bLogin = true;
    CloseFuction = std::move(cb);
    Open();
}

void ChangeLoginDlg::Show() {
    m_bLogin = false;
    Open();
}

// Exactly one group gets shown: First during login, otherwise Guest or Google by the stored type.
// Any LoginType other than "Guest", a missing one included, counts as Google. m_bLogin must be set
// before this runs.
void ChangeLoginDlg::Open() {
    const bool guest = FileLoader::GetString("LoginType") == "Guest";
    if (auto* first = m_gFirst.Get()) first->SetActive(m_bLogin);
    if (auto* g = m_gGuest.Get()) g->SetActive(!m_bLogin && guest);
    if (auto* g = m_gGoogle.Get()) g->SetActive(!m_bLogin && !guest);
    PopupWindow<ChangeLoginDlg>::Open();
}

void ChangeLoginDlg::Close() { PopupWindow<ChangeLoginDlg>::Close(); }

void ChangeLoginDlg::Restart() {
    if (GamePlay* page = GamePlay::Instance()) page->Restart();
    else engine::Log::Error("ChangeLoginDlg: no game page to restart");
}

// During login the game page is not restarted; the window just closes. Opened through Show, the
// page restarts.
void ChangeLoginDlg::OnGuest() {
    StoreGuest();
    if (!m_bLogin) Restart();
    Close();
}

void ChangeLoginDlg::OnGoogle() {
    engine::Log::Info("구글 로그인");
    engine::Handle<ChangeLoginDlg> self(this);
    // Copied into the asynchronous callback below, since this local is gone by the time the answer
    // comes. The settings are written even if the window no longer exists.
    auto signedIn = [self] {
        FileLoader::SetInt("UserInfo", 1);
        FileLoader::SetString("LoginType", "Google");
        FileLoader::SetString("Name", engine::SignIn::DisplayName());
        ZQMainGame::SetGameID(engine::SignIn::PlayerId());
        if (ChangeLoginDlg* dlg = self.Get()) dlg->Close();
    };
    if (engine::SignIn::IsAuthenticated()) {
        signedIn();
        return;
    }
    engine::SignIn::Authenticate([self, signedIn](bool ok) {
        if (ok && !engine::SignIn::PlayerId().empty()) {
            signedIn();
            return;
        }
        engine::Log::Info("구글 접속을 실패하였습니다!");
        // A failed or empty Google sign-in falls back to the guest path, provided the window is
        // still there.
        if (ChangeLoginDlg* dlg = self.Get()) dlg->OnGuest();
    });
}

void ChangeLoginDlg::OnGoogleLink() {
    // one link at a time: the answer decides what the device keeps
    if (m_bLinking) return;
    engine::Handle<ChangeLoginDlg> self(this);
    auto link = [self] {
        ChangeLoginDlg* dlg = self.Get();
        ZQSocketManager* net = ZQSocketManager::Instance();
        if (!dlg) return;
        if (!net) {
            engine::Log::Error("ChangeLoginDlg: no server connection to link through");
            return;
        }
        // Raised before the request goes out, so the answer is what clears it, however soon it
        // comes.
        dlg->m_bLinking = true;
        net->ChangeLogin(engine::SignIn::PlayerId(), "Google", [self](bool ok) {
            ChangeLoginDlg* d = self.Get();
            if (!d) return;
            d->m_bLinking = false;
            if (ok) d->Linked();
            else d->LinkRefused();
        });
    };
    if (engine::SignIn::IsAuthenticated()) {
        link();
        return;
    }
    engine::SignIn::Authenticate([self, link](bool ok) {
        if (ok && !engine::SignIn::PlayerId().empty()) {
            link();
            return;
        }
        MessageOneBoxDlg* box = MessageOneBoxDlg::Instance();
        if (!box) {
            if (ChangeLoginDlg* dlg = self.Get()) dlg->Close();
            return;
        }
        box->Show("구글 접속을 실패하였습니다!", [self] {
            if (ChangeLoginDlg* dlg = self.Get()) dlg->Close();
        });
    });
}

// The id is copied into the callback here, while the settings change only when that callback runs.
// With no message box it runs at once.
void ChangeLoginDlg::Linked() {
    // the platform id is taken when the player has read the message
    const std::string id = engine::SignIn::PlayerId();
    engine::Handle<ChangeLoginDlg> self(this);
    auto done = [self, id] {
        FileLoader::SetString("LoginType", "Google");
        ZQMainGame::SetGameID(id);
        engine::Log::Info("구글 로그인 성공");
        if (ChangeLoginDlg* dlg = self.Get()) dlg->Close();
    };
    if (MessageOneBoxDlg* box = MessageOneBoxDlg::Instance()) box->Show("구글 연동이 되었습니다", done);
    else done();
}

// Accepting wipes the local settings and restarts the page; declining just closes the window and
// leaves the guest settings as they are.
void ChangeLoginDlg::LinkRefused() {
    engine::Handle<ChangeLoginDlg> self(this);
    MessageBoxDlg::Ask(
        [] {
            // the platform account's data wins: this device starts over and signs in with it
            FileLoader::SetInt("UserInfo", 0);
            FileLoader::DeleteAll();
            Restart();
        },
        [self] {
            if (ChangeLoginDlg* dlg = self.Get()) dlg->Close();
        },
        "확인",
        "이미 구글 아이디에 게임 데이터가 존재합니다. 로그인을 진행하시겠습니까? (로그인 진행 시 게스트 계정의 게임 "
        "데이터는 손실됩니다");
}

void ChangeLoginDlg::OnGoogleLogOut() {
    FileLoader::SetInt("UserInfo", 0);
    FileLoader::DeleteAll();
    Close();
    Restart();
}

void ChangeLoginDlg::OnGuestLogOut() {
    engine::Handle<ChangeLoginDlg> self(this);
    MessageBoxDlg::Ask(
        [self] {
            FileLoader::DeleteAll();
            // Written after the wipe, so the 0 remains in the settings.
            FileLoader::SetInt("UserInfo", 0);
            Restart();
            if (ChangeLoginDlg* dlg = self.Get()) dlg->Close();
        },
        nullptr, "", "게스트로그인");
}

void ChangeLoginDlg::Awake() {
    PopupWindow<ChangeLoginDlg>::Awake();
    // Lets other code open the login form through the hook; the callback passed along ends up in
    // CloseFuction.
    ScreenHooks::ShowChangeLogin.Set(*this,
                                     [](ChangeLoginDlg& dlg, CallBackFunction cb) { dlg.LoginShow(std::move(cb)); });
}

void ChangeLoginDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<ChangeLoginDlg> v(root);
    auto view = v.Image("View").Visible();
    auto first = view.Node("First").Bind(&ChangeLoginDlg::m_gFirst);
    first.Button("GuestBtn", "게스트 로그인").Click("OnGuest");
    first.Button("GoogleBtn", "구글 로그인").Click("OnGoogle");
    auto guest = view.Node("Guest").Bind(&ChangeLoginDlg::m_gGuest);
    guest.Button("LinkBtn", "구글 연동").Click("OnGoogleLink");
    guest.Button("LogOutBtn", "로그아웃").Click("OnGuestLogOut");
    auto google = view.Node("Google").Bind(&ChangeLoginDlg::m_gGoogle);
    google.Button("LogOutBtn", "로그아웃").Click("OnGoogleLogOut");
    view.Button("CloseBtn", "닫기").Click("Close");
}

// Each handler that BuildView names in a Click has its entry here; a new button needs both.
ENGINE_METHODS(ChangeLoginDlg, ENGINE_METHOD(ChangeLoginDlg, OnGuest), ENGINE_METHOD(ChangeLoginDlg, OnGoogle),
               ENGINE_METHOD(ChangeLoginDlg, OnGoogleLink), ENGINE_METHOD(ChangeLoginDlg, OnGoogleLogOut),
               ENGINE_METHOD(ChangeLoginDlg, OnGuestLogOut), ENGINE_METHOD(ChangeLoginDlg, Close))
