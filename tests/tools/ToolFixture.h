#pragma once
// The operator tool booted from "StartTool" against a loopback server whose
// only operator is "op-4711", with a few players already there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "battle/ZQHero.h"
#include "engine/Json.h"
#include "engine/Net.h"
#include "engine/Runtime.h"
#include "tests/loopback/Requests.h"
#include "tests/server/TestServer.h"
#include "tests/support/GameFixture.h"
#include "tools/ToolScenes.h"
#include "tools/manager/ManagerTool.h"

namespace zqtest {

inline constexpr const char* kOperator = "op-4711";

class ToolFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ManagerTool::g_szServerIP.clear();
        zqserver::TestServer::Options options;
        options.bind = {"127.0.0.1", "127.0.0.2"};
        options.operators = {kOperator};
        server = std::make_unique<zqserver::TestServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        UseServerPort(server->Port());
        ::setenv("ZQ_OPERATOR_ID", kOperator, 1);
        tools::RegisterToolScenes();
    }

    void TearDown() override {
        ::unsetenv("ZQ_OPERATOR_ID");
        ManagerTool::g_szServerIP.clear();
        GameFixture::TearDown();
        engine::TcpSocket::Sync();
        server->Stop();
    }

    // A player who has logged in once under this nickname; its account.
    int64_t AddPlayer(const std::string& login, const std::string& name) {
        RawClient c(server->Port());
        engine::Json doc = loopback::LoginOf(login);
        doc->Set("Name", name);
        engine::Json reply = c.Ask(doc);
        engine::Json user = reply ? reply->Get("UserData") : nullptr;
        const int64_t idx = user && user->Get("_id") ? user->Get("_id")->AsInt() : 0;
        players[name] = idx;
        return idx;
    }

    // Boots the tool and waits for the operator's login.
    void BootTool() {
        engine::Runtime::LoadSceneNow(tools::kStartTool);
        ASSERT_TRUE(Pump(
            [] {
                auto* hero = ZQHero::Instance();
                auto* page = ManagerTool::Instance();
                return hero && hero->m_nID != 0 && page && page->IsShow();
            },
            600))
            << "the operator did not log in";
        operatorIdx = ZQHero::Instance()->m_nID;
    }

    // Steps until pred holds, giving the server's thread time between frames.
    static bool Pump(const std::function<bool()>& pred, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine::Runtime::Step();
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            while (!pred() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        }
        return pred();
    }

    std::unique_ptr<zqserver::TestServer> server;
    std::map<std::string, int64_t> players;
    int64_t operatorIdx = 0;
};

}  // namespace zqtest
