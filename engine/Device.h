#pragma once
// Device facts the game reads: all injectable so that tests are deterministic.
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/Format.h"

namespace engine {

class Device {
public:
    // System language as the platform names it ("Korean", "English", ...).
    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string name);

    // Local wall-clock now. By default a fixed test date plus the unscaled
    // virtual time since start-up; the runner installs the real clock.
    static DateTime LocalNow();
    static void SetLocalClock(std::function<DateTime()> clock);
    static void SetLocalBase(DateTime base);  // fixed base + virtual time

    // Offset of local time from UTC (local = utc + offset).
    static std::chrono::minutes UtcOffset();
    static void SetUtcOffset(std::chrono::minutes offset);
    static DateTime LocalToUtc(DateTime local) { return local - UtcOffset(); }
    static DateTime UtcToLocal(DateTime utc) { return utc + UtcOffset(); }

    // Local now in 100-ns ticks since 0001-01-01.
    static int64_t Ticks();

    // The engine's process-wide generator.
    static std::mt19937& Rng();
    static void Seed(uint32_t seed);
    static int RandomRange(int min, int max);        // [min, max); min when max <= min
    static float RandomValue();                       // [0, 1], both ends
    static float RandomRange(float a, float b);       // [a, b]

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int w, int h);

    // Restores every fact to its default (tests).
    static void Reset();
};

}  // namespace engine
