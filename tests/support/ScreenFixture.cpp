/*
 * Boots the game page on top of the stage scene and then works it by object path, as a player's
 * hands would. BootToPage has to run first, since it fills the page, balance and record pointers
 * that tests read. Offline, each request ends in a held socket for a test to inspect; online,
 * replies arrive on another thread, so a test waits by pumping frames until its condition holds.
 */
#include "tests/support/ScreenFixture.h"

#include <chrono>
#include <thread>

#include "battle/GamePlay.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Net.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "engine/ui/Text.h"
#include "lib/ZQLib.h"
#include "net/ZQSocketManager.h"
#include "tests/server/TestServer.h"
#include "ui/NotiManager.h"
#include "ui/MainUI.h"

namespace zqtest {

void HeldSocket::Send(const engine::Json& document, RECEIVEFUCION callback) {
    // The two lists grow together, so replies[i] belongs to sent[i].
    sent.push_back(document);
    replies.push_back(std::move(callback));
}

// Counts requests, not values: of three documents where two carry the column under UpdateData, the
// result is 2. A document without UpdateData is passed over.
int HeldSocket::Writes(const std::string& column) const {
    int n = 0;
    for (const auto& d : sent)
        if (auto data = d->Get("UpdateData"); data && data->Get(column)) ++n;
    return n;
}

void ScreenFixture::TearDown() {
    // The base teardown goes first because the sync below relies on the game's socket being gone
    // already.
    StageFixture::TearDown();
    if (server) {
        // the game's socket is gone: its thread lets go of the server's port
        engine::TcpSocket::Sync();
        server->Stop();
        server.reset();
    }
}

void ScreenFixture::BootToPage(bool withServer, const std::string& id) {
    page = GamePlay::Instance();
    coins = ZQCoinManager::Instance();
    inven = ZQInvenManager::Instance();
    auto* requests = ZQSocketManager::Instance();
    auto* profile = ZQHeroManager::Instance();
    ASSERT_TRUE(page && coins && inven && requests && profile);
    if (!withServer) {
        inven->AddJObject(engine::MakeArray());  // every record at zero
        // Offline no login reply comes to set up the hero, so it is created here.
        hero->Create("skin1", 1, 0, 0);
        held = engine::GameObject::Create("Held")->AddComponent<HeldSocket>();
        requests->m_kSock = engine::Handle<ZQSocket>(held);
    } else {
        server = std::make_unique<zqserver::TestServer>(zqserver::TestServer::Options{});
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        requests->CreateSocket({"127.0.0.1"}, server->Port());
        // as the title road logs in: the reply goes into the profile, then the page opens
        bool done = false;
        requests->Login("Guest", id, "Tester", [&](const engine::Json& reply) {
            if (auto user = reply ? reply->Get("UserData") : nullptr; user && user->Get("_id"))
                account = user->Get("_id")->AsInt();
            // The flag is set by the profile's own callback, not by the reply's arrival, so the
            // wait below ends only once TakeData has reported back.
            profile->TakeData(reply, [&] { done = true; });
        });
        ASSERT_TRUE(Pump([&] { return done; })) << "no login reply";
    }
    page->Open();
    ASSERT_TRUE(page->IsShow());
}

bool ScreenFixture::Press(const std::string& path) { return engine::TestInput::Click(path); }

bool ScreenFixture::Toasted(const std::string& text) {
    if (auto* spawner = NotiManager::Instance())
        for (auto& c : spawner->gameObject()->children())
            if (c->name() == "Toast" && c->activeSelf() && !c->IsDestroyed() &&
                c->GetComponentInChildren<engine::Text>()->text() == text)
                return true;
    return false;
}

std::string ScreenFixture::TextAt(const std::string& path) {
    engine::GameObject* g = engine::TestInput::FindShown(path);
    const auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

BaseUI* ScreenFixture::OpenWindow(const std::string& name) {
    auto* ui = MainUI::Instance();
    engine::GameObject* g = ui ? ZQLib::Search(ui->gameObject(), name) : nullptr;
    BaseUI* w = g ? g->GetComponent<BaseUI>() : nullptr;
    if (!w) {
        // A non-fatal failure, because fatal assertions need a void function; the caller still has
        // to check for null.
        ADD_FAILURE() << "the scene has no window " << name;
        return nullptr;
    }
    w->Open();
    if (!w->IsShow()) {
        ADD_FAILURE() << name << " did not show";
        return nullptr;
    }
    return w;
}

// The condition is tested before the first step, so one that already holds costs no frame. It is
// called many times per frame and should be cheap and free of side effects. The last check catches
// what the final frame brought about.
bool ScreenFixture::Pump(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        engine::Runtime::Step();
        // socket replies come on the transport's thread
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        while (!pred() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    return pred();
}

}  // namespace zqtest

ENGINE_NO_METHODS(zqtest::HeldSocket)
