#include "screens/account/ChangeLoginDlg.h"

#include <cstdint>
#include <random>
#include <utility>

#include "lib/FileLoader.h"
#include "net/ZQMainGame.h"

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

void ChangeLoginDlg::LoginShow(CallBackFunction cb) {
    std::string id = FileLoader::HasKey("GameID") ? ZQMainGame::GetGameID() : std::string();
    if (id.empty()) {
        // no identity on this device: start from a clean settings file
        id = MakeGuestID();
        FileLoader::DeleteAll();
    }
    FileLoader::SetInt("UserInfo", 1);
    FileLoader::SetString("LoginType", "Guest");
    ZQMainGame::SetGameID(id);
    FileLoader::SetString("Name", id);
    m_bLogin = true;
    CloseFuction = std::move(cb);
    bShow = true;
}

void ChangeLoginDlg::Close() {
    bShow = false;
    auto cb = std::move(CloseFuction);
    CloseFuction = nullptr;
    if (cb) cb();
}

ENGINE_METHODS(ChangeLoginDlg, ENGINE_METHOD(ChangeLoginDlg, Close))
