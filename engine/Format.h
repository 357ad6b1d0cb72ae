#pragma once
// .NET-compatible number and composite formatting, invariant parsing and date
// texts. Display follows the device culture; parsing is always invariant (".").
// The string helpers (Trim, case, split, UTF-16) are in engine/Text.h.
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A malformed pattern, an unknown format or a missing argument.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Culture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string percentSymbol = "%";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDatePattern = "MM/dd/yyyy";  // "d"
    std::string shortTimePattern = "HH:mm";       // "t"
    std::string longTimePattern = "HH:mm:ss";     // "T"
    // Pattern of a date-time's default text ("G").
    std::string dateTimePattern = "MM/dd/yyyy HH:mm:ss";
};
// The device culture used for display. Tests replace it and restore it.
Culture& CurrentCulture();

// Default texts of values (the text a value shows with no format).
std::string ToText(int32_t v);
std::string ToText(int64_t v);
std::string ToText(uint64_t v);
std::string ToText(double v);  // up to 15 significant digits, "2" for 2.0, "1E+15", "1E-05"
std::string ToText(float v);   // up to 7 significant digits
std::string ToText(bool v);    // "True" / "False"

using FormatArg = std::variant<int32_t, int64_t, float, double, std::string, bool>;

// One value with a format string ("#,0", "F1", "00", "0.0%", "N2", ...).
// An empty format gives the default text. Texts and bools ignore the format.
// Standard formats: F, N, D (integers only), G with an optional precision;
// anything else that looks like one is a FormatError; other strings are
// custom patterns (0 # . , % ‰ E0, quotes, backslash, ';' sections).
std::string FormatValue(const FormatArg& value, std::string_view format);
// Composite format: "{0}/{1}", "{0:00}:{1:00}", "{0,5}", "{0,-5:F1}", "{{" and "}}".
std::string Format(std::string_view pattern, const std::vector<FormatArg>& args);

namespace detail {
inline FormatArg ToFormatArg(int32_t v) { return v; }
inline FormatArg ToFormatArg(int64_t v) { return v; }
inline FormatArg ToFormatArg(float v) { return v; }
inline FormatArg ToFormatArg(double v) { return v; }
inline FormatArg ToFormatArg(bool v) { return v; }
inline FormatArg ToFormatArg(std::string v) { return v; }
inline FormatArg ToFormatArg(std::string_view v) { return std::string(v); }
inline FormatArg ToFormatArg(const char* v) { return std::string(v); }
// Other integer widths map onto the two the game uses.
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int32_t> &&
             !std::is_same_v<T, int64_t>)
FormatArg ToFormatArg(T v) {
    if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>))
        return static_cast<int32_t>(v);
    else
        return static_cast<int64_t>(v);
}
}  // namespace detail

template <class... A>
    requires(!(std::is_same_v<std::remove_cvref_t<A>, std::vector<FormatArg>> || ...))
std::string Format(std::string_view pattern, A&&... a) {
    const std::vector<FormatArg> args{detail::ToFormatArg(std::forward<A>(a))...};
    return Format(pattern, args);
}

// Invariant parsing; false when the text does not parse or does not fit.
// Integers: white space around, an optional sign, decimal digits only.
bool ParseInt32(std::string_view s, int32_t& out);
bool ParseInt64(std::string_view s, int64_t& out);
bool ParseUInt64(std::string_view s, uint64_t& out);
// Reals: white space, sign, digits with "," groups (after a digit, before the
// point), point, exponent, "NaN", "Infinity". A value beyond the type's range
// fails; one too small for it reads as 0.
bool ParseDouble(std::string_view s, double& out);
bool ParseFloat(std::string_view s, float& out);

// ---- dates ----

// 100-ns ticks, as the game's dates count them.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
// A date-time as the game sees it: local wall-clock time (like a local
// DateTime) counted from the Unix epoch in ticks, so that 0001-01-01 fits.
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;
inline DateTime ToDateTime(std::chrono::system_clock::time_point t) {
    return std::chrono::time_point_cast<Ticks>(t);
}
// 0001-01-01T00:00:00, the minimum date.
DateTime MinDate();
// A calendar date and time of day (proleptic Gregorian). Out-of-range parts
// carry over like the calendar would (month 13 is January of the next year).
DateTime MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                  int millisecond = 0);

struct DateParts {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int64_t subSecondTicks = 0;  // 0..9999999
    int dayOfWeek = 1;           // 0 = Sunday
};
DateParts SplitDate(DateTime t);

// .NET-style custom date pattern: y M d H h m s f F t ddd dddd MMM MMMM, "/" and
// ":" as the culture's separators, quoted literals, backslash, "%x". One
// letter alone is a standard pattern: "d", "t", "T", "g", "G" (the culture's)
// and "s" (sortable); other standard letters and the time-zone letters "z"
// and "K" throw FormatError.
std::string FormatDate(DateTime local, std::string_view pattern);
// The date's default text in the device pattern.
std::string ToText(DateTime local);

}  // namespace engine
