// Summons on the game page: a 33-item weapon reveal from the payment to the
// result window, and auto-repeat through ten batches of eleven. Each
// iteration reports the frames it took (game time at 1/30 s a frame) beside
// the wall time the benchmark measures.
#include <benchmark/benchmark.h>

#include "bench/PlaySceneBench.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "screens/summon/GachaDlg.h"
#include "screens/summon/ResultViewDlg.h"

ENGINE_NO_METHODS(bench::QuietSocket)

namespace {

// Far more than either run needs: a stuck reveal ends the iteration.
constexpr int kMaxFrames = 30 * 600;

struct Summons {
    GachaDlg* gacha = nullptr;
    ResultViewDlg* result = nullptr;
    ZQCoinManager* coins = nullptr;
};

Summons OpenSummons(uint32_t seed) {
    bench::OpenPlayPage(seed);
    Summons s{GachaDlg::Instance(), ResultViewDlg::Own(), ZQCoinManager::Instance()};
    s.gacha->m_nType(GachaDlg::kWeapon);
    return s;
}

// Steps until done() holds; the frames it took.
template <class F>
int StepUntil(F done) {
    int frames = 0;
    while (!done() && frames < kMaxFrames) {
        engine::Runtime::Step();
        ++frames;
    }
    return frames;
}

void Close(const Summons& s) {
    s.gacha->OnSkip();
    s.result->Close();
    s.gacha->Close();
    engine::Runtime::Step();
}

void BM_Reveal33(benchmark::State& state) {
    const auto data = bench::BootGameScene("reveal33");
    const Summons s = OpenSummons(31);
    int frames = 0;
    for (auto _ : state) {
        s.coins->SetCoin(ZQEnum::COIN::GEM, ZQGlobal::GachaPrice(GachaDlg::kWeapon, 33));
        s.gacha->OnGacha33(nullptr);
        frames = StepUntil([&] { return s.result->IsShow() && !ZQGlobal::g_bUIPause; });
        state.PauseTiming();
        Close(s);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["s_at_30fps"] = frames / 30.0;
    state.counters["items"] = static_cast<double>(s.gacha->m_kSlotList.size());
    bench::EndGameScene(data);
}
BENCHMARK(BM_Reveal33)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoRepeatTenBatches(benchmark::State& state) {
    const auto data = bench::BootGameScene("autorepeat");
    const Summons s = OpenSummons(32);
    const int price = ZQGlobal::GachaPrice(GachaDlg::kWeapon, 11);
    int frames = 0;
    double batches = 0;
    for (auto _ : state) {
        // ten batches paid for: the eleventh payment is refused and auto stops
        s.coins->SetCoin(ZQEnum::COIN::GEM, 10.0 * price);
        s.gacha->Show(GachaDlg::kWeapon, nullptr);
        s.gacha->OnAuto(11);
        frames = StepUntil([&] { return !s.gacha->m_bAuto; });
        batches = 10 - s.coins->GetCoin(ZQEnum::COIN::GEM) / price;
        state.PauseTiming();
        Close(s);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["s_at_30fps"] = frames / 30.0;
    state.counters["batches"] = batches;
    bench::EndGameScene(data);
}
BENCHMARK(BM_AutoRepeatTenBatches)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
