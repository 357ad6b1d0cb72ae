#pragma once
// The game booted against the loopback test server on 127.0.0.1 and
// 127.0.0.2 (one ephemeral port). The socket threads are real; tests pump
// frames on the virtual clock until a condition holds, with a bound.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/ZQHero.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Net.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "net/ZQSocket.h"
#include "net/ZQSocketManager.h"
#include "tests/server/TestServer.h"
#include "tests/support/GameFixture.h"
#include "ui/MessageBoxDlg.h"

namespace zqtest {

// The scene's confirm box as the player sees it.
inline bool BoxShown() { return MessageBoxDlg::Instance() && MessageBoxDlg::Instance()->IsShow(); }
inline std::string BoxTitle() {
    auto* box = MessageBoxDlg::Instance();
    return box && box->m_Title ? box->m_Title->text() : std::string();
}
inline std::string BoxMessage() {
    auto* box = MessageBoxDlg::Instance();
    return box && box->m_Message ? box->m_Message->text() : std::string();
}
// The player presses "OKBtn" or "CancelBtn" of the shown box.
inline bool PressBox(const std::string& button) { return engine::TestInput::Click("MessageBoxDlg/View/" + button); }

class NetFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::HostResolver::Reset();
        engine::TcpSocket::HoldConnects(false);
        zqserver::TestServer::Options options;
        options.bind = {"127.0.0.1", "127.0.0.2"};
        options.operators = {"operator"};  // the tests' own operator login
        server = std::make_unique<zqserver::TestServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        engine::HostResolver::Map("hostA", {"127.0.0.1"});
        engine::HostResolver::Map("hostB", {"127.0.0.2"});
    }

    void TearDown() override {
        engine::TcpSocket::HoldConnects(false);
        engine::TcpSocket::ReleaseConnects();
        GameFixture::TearDown();
        engine::TcpSocket::Sync();
        server->Stop();
        engine::HostResolver::Reset();
    }

    // Boots to the game scene and points the transport at the test server
    // (with the title road: before the title's first request, 1 s after it opens).
    void Boot(const std::vector<std::string>& hosts = {"hostA"}, bool titleRoad = false) {
        BootToGame(titleRoad);
        engine::Runtime::Step();  // the root's start step
        ASSERT_NE(Requests(), nullptr);
        ASSERT_NE(Sock(), nullptr);
        Requests()->CreateSocket(hosts, server->Port());
        engine::Log::Clear();
    }

    static ZQSocketManager* Requests() { return ZQSocketManager::Instance(); }
    static ZQSocket* Sock() { return Requests() ? Requests()->m_kSock.Get() : nullptr; }
    static ZQSocket::N_STATE State() { return Sock()->NetState(); }

    // Steps until pred holds; between frames the thread yields for at most a
    // millisecond while socket I/O catches up.
    static bool Pump(const std::function<bool()>& pred, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine::Runtime::Step();
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
            while (!pred() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        }
        return pred();
    }

    // Waits, bounded, for a condition of the socket threads without stepping.
    static bool WaitIo(const std::function<bool()>& pred, int timeoutMs = 5000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::yield();
        }
        return true;
    }

    // Connected and greeted: the next request goes out at once.
    void Connect() {
        bool done = false;
        Requests()->UpdateCSV([&](const engine::Json&) { done = true; });
        ASSERT_TRUE(Pump([&] { return done; })) << "no sheet update reply";
    }

    // Logs in (connecting first) and gives the hero the account number.
    int64_t LoginAs(const std::string& id) {
        int64_t idx = 0;
        bool done = false;
        Requests()->Login("Guest", id, "Tester", [&](const engine::Json& reply) {
            done = true;
            engine::Json user = reply->Get("UserData");
            if (!user || !user->Get("_id")) return;
            idx = user->Get("_id")->AsInt();
            ZQHero::Instance()->m_nID = static_cast<int>(idx);
            ZQHeroManager::Instance()->ID = static_cast<int>(idx);
        });
        EXPECT_TRUE(Pump([&] { return done; })) << "no login reply";
        return idx;
    }

    // An inventory of `count` unchanged records, item id n at slot n - 1.
    static void GiveItems(int count) {
        auto* inven = ZQInvenManager::Instance();
        inven->m_nInvenDB.clear();
        for (int id = 1; id <= count; ++id) {
            auto rec = std::make_shared<ZQStruct::SLOTITEM>();
            rec->Init(0, 0, id - 1, id);
            inven->m_nInvenDB.push_back(rec);
        }
    }

    // The last request of a script the server received.
    zqserver::Request Last(const std::string& script) const {
        auto all = server->RequestsOf(script);
        return all.empty() ? zqserver::Request{} : all.back();
    }

    std::unique_ptr<zqserver::TestServer> server;
};

}  // namespace zqtest
