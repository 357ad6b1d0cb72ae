#pragma once
// Reals to whole numbers without undefined casts: truncation toward zero,
// NaN as 0, values past the type's range held at its end. A value that had
// to be held writes one warning per call site for the session.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

class ZQWhole {
public:
    // The call site comes from the defaults.
    static int32_t ToInt(double value, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return Whole<int32_t>(value, "int", file, line);
    }
    static int64_t ToLong(double value, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return Whole<int64_t>(value, "long", file, line);
    }
    // A count from outside (a server reply): one that is not finite or is
    // below 0 is 0, with a warning naming the slot and the value.
    static double Count(double value, std::string_view slot);
    // Call sites that have warned so far (tests).
    static std::size_t Warned();
    // Every call site may warn again (tests).
    static void ForgetWarnings();

private:
    static void Held(double value, const char* type, const char* file, int line);

    template <class T>
    static T Whole(double value, const char* type, const char* file, int line) {
        // both bounds exact in a double: min is -2^k, and 2^k is one past max
        constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double high = -low;
        if (value < high && value > low - 1) [[likely]]
            return static_cast<T>(value);
        Held(value, type, file, line);
        if (std::isnan(value)) return 0;
        if (value >= high) return std::numeric_limits<T>::max();
        // in (low - 1, low] only for int: those truncate to low; below that, held
        return std::trunc(value) < low ? std::numeric_limits<T>::min() : static_cast<T>(value);
    }
};
