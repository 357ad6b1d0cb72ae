#include "app/zqgame/RunLog.h"

#include <cmath>
#include <cstdio>

#include "battle/GamePlay.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"

namespace app {

namespace {

std::string Signed(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%+.0f", std::isfinite(v) ? v : 0.0);
    return buf;
}

std::string Whole(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f", std::isfinite(v) ? v : 0.0);
    return buf;
}

double Coin(ZQEnum::COIN c) {
    const auto* coins = ZQCoinManager::Instance();
    return coins ? coins->GetCoin(c) : 0;
}

}  // namespace

std::string KindName(int kind) {
    static const char* const kNames[ZQEnum::kStageTypeCount] = {"STAGE",  "BOSS",   "ADVENTURE", "GRADE",
                                                                "DUNGUN1", "FRIEND", "DUNGUN2",   "DUNGUN3"};
    if (kind >= 0 && kind < ZQEnum::kStageTypeCount) return kNames[kind];
    return "KIND " + std::to_string(kind);
}

std::string RunLine(int number, int kind, int stage, bool victory, float seconds, const Balances& change) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", static_cast<double>(seconds));
    return "run " + std::to_string(number) + ": " + KindName(kind) + " " + std::to_string(stage) + " " +
           (victory ? "victory" : "defeat") + " in " + time + " s, gold " + Signed(change.gold) + ", exp " +
           Signed(change.exp) + ", cube " + Signed(change.cube) + ", dice " + Signed(change.dice);
}

Balances RunLog::Now() {
    using ZQEnum::COIN;
    return {Coin(COIN::GOLD), Coin(COIN::EXP), Coin(COIN::CUBE), Coin(COIN::DICE)};
}

void RunLog::Observe() {
    GamePlay* page = GamePlay::Instance();
    if (!page || page == page_.Get()) return;
    page_ = engine::Handle<GamePlay>(page);
    atStart_ = Now();
    page->OnRunBegin = [this] { atStart_ = Now(); };
    page->OnRunEnd = [this](const GamePlay::RunRecord& r) {
        const Balances now = Now();
        const Balances change{now.gold - atStart_.gold, now.exp - atStart_.exp, now.cube - atStart_.cube,
                              now.dice - atStart_.dice};
        ++runs_;
        if (r.victory) ++victories_;
        std::printf("%s\n", RunLine(runs_, r.kind, r.stage, r.victory, r.seconds, change).c_str());
        std::fflush(stdout);
        atStart_ = now;
    };
}

std::string RunLog::Totals() const {
    const GamePlay* page = page_.Get();
    return "runs " + std::to_string(runs_) + ", victories " + std::to_string(victories_) + ", stage reached " +
           Whole(Coin(ZQEnum::COIN::STAGE)) + " (hunting on " + std::to_string(page ? page->NowStage[0] : 0) +
           "), level " + Whole(Coin(ZQEnum::COIN::LEVEL));
}

std::string RunLog::BalanceLine() const {
    using ZQEnum::COIN;
    return "gold " + Whole(Coin(COIN::GOLD)) + ", exp " + Whole(Coin(COIN::EXP)) + ", cube " +
           Whole(Coin(COIN::CUBE)) + ", dice " + Whole(Coin(COIN::DICE)) + ", gem " + Whole(Coin(COIN::GEM)) +
           ", stat points " + Whole(Coin(COIN::STATSPOINT));
}

}  // namespace app
