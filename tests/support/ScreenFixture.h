#pragma once
// Where every screen suite starts: the game scene booted to the game page
// with a fresh player, either offline (requests are kept, never answered)
// or logged in to the loopback server, and the player's hands on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "net/ZQSocket.h"
#include "tests/server/TestServer.h"
#include "tests/support/StageFixture.h"
#include "ui/BaseUI.h"

class GamePlay;
class ZQCoinManager;
class ZQInvenManager;

namespace zqtest {

// Keeps what the game sends and the reply callbacks; sends nothing.
class HeldSocket : public ZQSocket {
    ENGINE_COMPONENT(HeldSocket, ZQSocket)
public:
    void Send(const engine::Json& document, RECEIVEFUCION callback) override;
    void Connect(RECEIVEFUCION) override {}
    void Create(const std::vector<std::string>&, int) override {}
    // Requests that wrote the column.
    int Writes(const std::string& column) const;
    std::vector<engine::Json> sent;
    std::vector<RECEIVEFUCION> replies;
};

class ScreenFixture : public StageFixture {
protected:
    void TearDown() override;

    // The game page open for a new player. Offline, requests go to a
    // HeldSocket (`held`); with the server, the player is logged in to a
    // loopback server on an ephemeral port (`server`) as `id`.
    void BootToPage(bool withServer = false, const std::string& id = "screen-player");

    // A click on the shown object at the path ("GamePlay/View/BossBtn");
    // false when nothing is shown there.
    static bool Press(const std::string& path);
    // The text the object at the path shows; empty when it is not shown or
    // has no text.
    static std::string TextAt(const std::string& path);
    // Opens the scene's window of that class name; nothing (a failure) when
    // the scene has none or it did not show.
    static BaseUI* OpenWindow(const std::string& name);
    // A toast with that text is showing.
    static bool Toasted(const std::string& text);
    // Steps until pred holds, giving the server's thread time between frames.
    bool Pump(const std::function<bool()>& pred, int maxFrames = 300);

    GamePlay* page = nullptr;
    // The player's balances and records, set by BootToPage.
    ZQCoinManager* coins = nullptr;
    ZQInvenManager* inven = nullptr;
    HeldSocket* held = nullptr;
    std::unique_ptr<zqserver::TestServer> server;
    int64_t account = 0;
};

}  // namespace zqtest
