/*
 * Holds the language, clock, random generator and screen size in one static DeviceState, which the
 * setters change and Reset replaces whole. LocalNow feeds Ticks, and the one generator feeds each
 * random helper, so a seed and a fixed order of calls repeat the same results. There is no lock
 * around this state.
 */
#include "engine/Device.h"

#include "engine/Runtime.h"

namespace engine {
namespace {

using namespace std::chrono;

// 2026-01-01 00:00:00 local, a Thursday.
DateTime DefaultBase() { return DateTime(sys_days(year{2026} / January / 1)); }

struct DeviceState {
    std::string language = "Korean";
    std::function<DateTime()> clock;
    DateTime base = DefaultBase();
    minutes utcOffset{540};
    std::mt19937 rng{12345u};
    int screenW = 1080;
    int screenH = 1920;
};

DeviceState& D() {
    static DeviceState d;
    return d;
}

}  // namespace

std::string Device::SystemLanguage() { return D().language; }
void Device::SetSystemLanguage(std::string name) { D().language = std::move(name); }

DateTime Device::LocalNow() {
    auto& d = D();
    if (d.clock) return d.clock();
    // The qualified engine::Ticks is needed because plain Ticks names the member function here.
    return d.base + duration_cast<engine::Ticks>(duration<double>(Time::unscaledTimeAsDouble()));
}
void Device::SetLocalClock(std::function<DateTime()> clock) { D().clock = std::move(clock); }
void Device::SetLocalBase(DateTime base) {
    // An installed clock wins in LocalNow, so it is dropped for the new base to take effect.
    D().clock = nullptr;
    D().base = base;
}

minutes Device::UtcOffset() { return D().utcOffset; }
void Device::SetUtcOffset(minutes offset) { D().utcOffset = offset; }

int64_t Device::Ticks() {
    // 0001-01-01 to 1970-01-01 in 100-ns ticks
    constexpr int64_t kEpochTicks = 621355968000000000LL;
    return kEpochTicks + LocalNow().time_since_epoch().count();
}

std::mt19937& Device::Rng() { return D().rng; }
void Device::Seed(uint32_t seed) { D().rng.seed(seed); }

int Device::RandomRange(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: a range of 0 to 3 gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(D().rng);
}

float Device::RandomValue() {
    // both ends included, as the engine's value
    std::uniform_int_distribution<uint32_t> dist(0, 1u << 24);
    // A float holds each integer up to 2^24 exactly, so the conversion loses nothing.
    return static_cast<float>(dist(D().rng)) / static_cast<float>(1u << 24);
}

float Device::RandomRange(float a, float b) { return a + (b - a) * RandomValue(); }

int Device::ScreenWidth() { return D().screenW; }
int Device::ScreenHeight() { return D().screenH; }
void Device::SetScreenSize(int w, int h) {
    D().screenW = w;
    D().screenH = h;
}

// This also drops an installed clock and restarts the generator from its default seed.
void Device::Reset() { D() = DeviceState{}; }

}  // namespace engine
