#include "app/zqgame/NetWatch.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocket.h"
#include "net/ZQSocketManager.h"

namespace app {

namespace {

ZQSocket* Transport() {
    auto* requests = ZQSocketManager::Instance();
    return requests ? requests->m_kSock.Get() : nullptr;
}

std::string Seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", t);
    return buf;
}

}  // namespace

bool NetWatch::Up() {
    const ZQSocket* sock = Transport();
    return sock && sock->IsConnected();
}

bool NetWatch::Present() { return Transport() != nullptr; }

void NetWatch::Observe() {
    const bool up = Up();
    if (up == up_) return;
    up_ = up;
    const double now = engine::Time::timeAsDouble();
    if (up) {
        if (ever_) {
            back_.push_back(now);
            engine::Log::Info("zqgame: the connection to the game server is back at " + Seconds(now) +
                              " of game time");
        }
        ever_ = true;
    } else {
        lost_.push_back(now);
        engine::Log::Warning("zqgame: the connection to the game server was lost at " + Seconds(now) +
                             " of game time");
    }
}

void NetWatch::Settle() {
    ZQSocket* sock = Transport();
    if (!sock || !sock->AwaitingServer()) return;
    // only a connection that is up or being made can bring anything: a
    // request waiting for a connection that is down gets nothing by waiting
    const auto state = sock->NetState();
    const bool inFlight = state == ZQSocket::N_STATE::CONNECTED ||
                          (state == ZQSocket::N_STATE::CONNECTING && sock->m_bConnectflag());
    if (inFlight) sock->WaitForServer(std::chrono::milliseconds(5));
}

std::string NetWatch::Story() const {
    if (!ever_) return "never made";
    if (lost_.empty()) return "kept";
    std::string out;
    for (std::size_t i = 0; i < lost_.size(); ++i) {
        out += (out.empty() ? "" : "; ") + std::string("lost at ") + Seconds(lost_[i]);
        out += i < back_.size() ? ", back at " + Seconds(back_[i]) : ", not back";
    }
    return out;
}

int MarkedRecords() {
    const auto* inven = ZQInvenManager::Instance();
    if (!inven) return 0;
    int n = 0;
    for (const auto& rec : inven->m_nInvenDB)
        if (rec && rec->m_bUpdated()) ++n;
    return n;
}

FinalSave SaveAtEnd() {
    FinalSave r;
    auto* requests = ZQSocketManager::Instance();
    ZQSocket* sock = Transport();
    if (!requests || !sock) {
        r.none = true;
        return r;
    }
    // the play stops (game time stands still) while the answer is awaited,
    // so the account ends where the run did; the bound runs on unscaled time
    engine::Time::timeScale(0);
    const double until = engine::Time::unscaledTimeAsDouble() + ZQMainGame::kSaveQuitSeconds;
    // the end waits for its answer at once, frame by frame
    auto step = [] {
        engine::Runtime::Step();
        ZQSocket* s = Transport();
        if (s && s->IsConnected() && s->AwaitingServer()) s->WaitForServer(std::chrono::milliseconds(5));
    };
    const int due = MarkedRecords();
    // the reply's fate, shared with the callbacks that may outlive this call
    struct Outcome {
        bool answered = false, ok = false, lost = false;
        std::string result;
    };
    auto outcome = std::make_shared<Outcome>();
    if (due > 0 && sock->CanSend()) {
        requests->SaveGameData(
            [outcome](const engine::Json& reply) {
                outcome->answered = true;
                const engine::Json result = reply ? reply->Get("Result") : nullptr;
                outcome->result = result ? result->ToText() : "";
                outcome->ok = outcome->result == "ok";
            },
            [outcome] { outcome->lost = true; });
        while (!outcome->answered && !outcome->lost && engine::Time::unscaledTimeAsDouble() + 1e-9 < until) step();
    } else {
        outcome->answered = outcome->ok = due == 0;
    }
    // earlier saves still owed an answer: a broken one marks its records again
    while (sock->AwaitingServer() && sock->IsConnected() && engine::Time::unscaledTimeAsDouble() + 1e-9 < until)
        step();

    // only the records this save carried count
    const bool up = sock->IsConnected();
    if (!up) r.reason = "the connection was down at the end";
    else if (outcome->lost) r.reason = "the connection broke the save off";
    else if (due > 0 && !outcome->answered) r.reason = "no answer within " + Seconds(ZQMainGame::kSaveQuitSeconds);
    else if (!outcome->ok) r.reason = "the server answered \"" + outcome->result + "\"";
    else if (sock->AwaitingServer())
        r.reason = "earlier requests were not answered within " + Seconds(ZQMainGame::kSaveQuitSeconds);
    if (!r.reason.empty()) r.unsaved = due > 0 ? due : MarkedRecords();
    r.stored = r.reason.empty();
    return r;
}

}  // namespace app
