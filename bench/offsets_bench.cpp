// The grid offset tables of the editor helpers: what building each costs
// (the sphere's 262144 entries are built once, on first use).
#include <benchmark/benchmark.h>

#include "tools/editor/ZQCircleData.h"
#include "tools/editor/ZQSphereData.h"

namespace {

void BM_CircleBuild(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ZQCircleData::Build());
}
BENCHMARK(BM_CircleBuild);

void BM_SphereBuild(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ZQSphereData::Build());
    state.counters["entries"] = static_cast<double>(ZQSphereData::Build().size());
}
BENCHMARK(BM_SphereBuild)->Unit(benchmark::kMillisecond);

// After the first use a look-up is a plain index.
void BM_SphereLookup(benchmark::State& state) {
    ZQSphereData::Create();
    int32_t n = 0, x, y, z;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZQSphereData::GetData(n, x, y, z));
        n = (n + 7919) % 262144;
    }
}
BENCHMARK(BM_SphereLookup);

}  // namespace
