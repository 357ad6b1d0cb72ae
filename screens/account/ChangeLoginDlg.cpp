#include "screens/account/ChangeLoginDlg.h"

#include <cstdint>
#include <random>
#include <utility>

#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "lib/FileLoader.h"
#include "net/ZQMainGame.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

std::string ChangeLoginDlg::MakeGuestID() {
    // The id is the account: the server has no other proof of it, so it
    // comes from the platform's random source, not from the clock (a clock
    // value mod 100000 would hand two players the same account).
    std::random_device device;
    const uint64_t hi = device();
    const uint64_t lo = device();
    const uint64_t n = ((hi << 32) | lo) & 0x7FFFFFFFFFFFFFFFull;
    return "Guest_" + std::to_string(n);
}

void ChangeLoginDlg::StoreGuest() {
    std::string id = FileLoader::HasKey("GameID") ? ZQMainGame::GetGameID() : std::string();
    if (id.empty()) {
        // no identity on this device: start from a clean settings file
        id = MakeGuestID();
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

void ChangeLoginDlg::LoginShow(CBClose cb) {
    StoreGuest();
    m_bLogin = true;
    CloseFuction = std::move(cb);
    Open();
}

void ChangeLoginDlg::Open() {
    if (auto* first = m_gFirst.Get()) first->SetActive(m_bLogin);
    PopupWindow<ChangeLoginDlg>::Open();
}

void ChangeLoginDlg::OnGuest() {
    StoreGuest();
    Close();
}

void ChangeLoginDlg::Awake() {
    PopupWindow<ChangeLoginDlg>::Awake();
    ScreenHooks::ShowChangeLogin.Set(*this,
                                     [](ChangeLoginDlg& dlg, CallBackFunction cb) { dlg.LoginShow(std::move(cb)); });
}

void ChangeLoginDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<ChangeLoginDlg> v(root);
    auto first = v.Image("View").Visible().Node("First").Bind(&ChangeLoginDlg::m_gFirst);
    first.Button("GuestBtn", "게스트 로그인").Click("OnGuest");
}

ENGINE_METHODS(ChangeLoginDlg, ENGINE_METHOD(ChangeLoginDlg, OnGuest))
