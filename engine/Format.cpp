// .NET-compatible formatting and invariant parsing.
#include "engine/Format.h"

#include "engine/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

// ===================================================================
// Invariant parsing
// ===================================================================
namespace {

// Number parsing allows only these around the number (as NumberStyles do).
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Sign, then decimal digits only. Gives the magnitude; false on overflow of
// `limit` or on anything that is not a digit.
bool ParseUnsignedMagnitude(std::string_view s, uint64_t limit, uint64_t& out) {
    if (s.empty()) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (!IsDigitChar(c)) return false;
        const uint64_t d = static_cast<uint64_t>(c - '0');
        // Tests for overflow before multiplying. With limit 2147483647 and v 214748364, a next
        // digit 7 passes because (limit - 7) / 10 is 214748364, while 8 gives 214748363 and is
        // refused. The limit must be at least 9, or the subtraction would wrap.
        if (v > (limit - d) / 10) return false;
        v = v * 10 + d;
    }
    out = v;
    return true;
}

// Takes off at most one sign and fails when nothing is left. For "+-5" the remaining "-5" is then
// refused by the digit parser.
bool SplitSign(std::string_view& s, bool& negative) {
    negative = false;
    if (s.empty()) return false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    return !s.empty();
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

enum class RealParse { Ok, Fail, Overflow };

// Float style with thousands: [sign] digits-with-groups [. digits] [e [sign] digits].
// A group separator needs a digit before it and may not follow the point.
// The number is rebuilt in a canonical form and converted by from_chars, which
// rounds correctly for the target type and ignores the C locale.
template <class T>
RealParse ParseRealT(std::string_view text, T& out) {
    std::string_view s = TrimNumberSpace(text);
    if (s.empty()) return RealParse::Fail;

    {
        // The special words are compared as a whole, in any ASCII case and with an optional sign.
        // The body view serves this test only; the digit scan below starts again from s, sign
        // included.
        std::string_view body = s;
        bool neg = false;
        if (body.front() == '+' || body.front() == '-') {
            neg = body.front() == '-';
            body.remove_prefix(1);
        }
        if (EqualsIgnoreAsciiCase(s, "NaN") || EqualsIgnoreAsciiCase(body, "NaN")) {
            out = std::numeric_limits<T>::quiet_NaN();
            return RealParse::Ok;
        }
        if (EqualsIgnoreAsciiCase(body, "Infinity")) {
            out = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
            return RealParse::Ok;
        }
    }

    std::string canon;
    canon.reserve(s.size() + 8);
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    // from_chars accepts a leading minus but no plus, so a plus is dropped. Keeping the minus lets
    // "-0" become negative zero.
    if (negative) canon.push_back('-');

    bool anyDigit = false;
    int intDigits = 0;  // significant digits before the point (for under/overflow)
    bool leadingZeros = true;
    while (i < s.size()) {
        const char c = s[i];
        if (IsDigitChar(c)) {
            canon.push_back(c);
            anyDigit = true;
            // Counting starts at the first non-zero digit, so "0012" has two significant digits.
            if (c != '0' || !leadingZeros) {
                leadingZeros = false;
                ++intDigits;
            }
            ++i;
        } else if (c == ',' && anyDigit) {
            // The separator is skipped without checking group sizes: "1,234" and "12,34" both
            // become 1234.
            ++i;
        } else {
            break;
        }
    }
    int fracLeadingZeros = 0;
    bool fracSignificant = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        canon.push_back('.');
        while (i < s.size() && IsDigitChar(s[i])) {
            // Counts the zeros between the point and the first non-zero digit, three for
            // "0.00012". The underflow test needs this when the integer part is zero.
            if (!fracSignificant) {
                if (s[i] == '0')
                    ++fracLeadingZeros;
                else
                    fracSignificant = true;
            }
            canon.push_back(s[i]);
            anyDigit = true;
            ++i;
        }
    }
    // Digits on either side of the point are enough: ".5" and "5." go on, while "." and a lone
    // sign fail.
    if (!anyDigit) return RealParse::Fail;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNeg = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            expNeg = s[j] == '-';
            ++j;
        }
        if (j >= s.size() || !IsDigitChar(s[j])) return RealParse::Fail;
        while (j < s.size() && IsDigitChar(s[j])) {
            // Once the exponent reaches nine digits, further ones are read but not added, so it
            // stays below 1000000000 and cannot overflow however long the text is.
            if (exponent < 100000000) exponent = exponent * 10 + (s[j] - '0');
            ++j;
        }
        if (expNeg) exponent = -exponent;
        canon.push_back('e');
        canon += std::to_string(exponent);
        i = j;
    }
    // Anything left over, such as a second point or a letter, makes the whole text invalid.
    if (i != s.size()) return RealParse::Fail;

    T value{};
    const char* first = canon.data();
    const char* last = canon.data() + canon.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars gives the same error for too large and too small, so the decimal magnitude
    // decides. "1e-400" has 1 - 400 = -399 and becomes zero, "1e400" has 401 and is an overflow.
    // In "0.001e-400" the two zeros after the point count too, giving -402.
    if (ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the number: below 1 means an underflow to zero.
        const long long magnitude =
            intDigits > 0 ? intDigits + exponent : exponent - fracLeadingZeros;
        const bool isZero = intDigits == 0 && !fracSignificant;
        if (isZero || magnitude <= 0) {
            out = negative ? -T(0) : T(0);
            return RealParse::Ok;
        }
        return RealParse::Overflow;
    }
    if (ec != std::errc() || ptr != last) return RealParse::Fail;
    if (std::isinf(value)) return RealParse::Overflow;
    out = value;
    return RealParse::Ok;
}

}  // namespace

bool ParseInt32(std::string_view text, int32_t& out) {
    std::string_view s = TrimNumberSpace(text);
    bool negative = false;
    if (!SplitSign(s, negative)) return false;
    uint64_t mag = 0;
    // The negative range reaches one further, so "-2147483648" parses and "2147483648" does not.
    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    if (!ParseUnsignedMagnitude(s, limit, mag)) return false;
    // The magnitude is negated in 64 bits because 2147483648 does not fit a positive int32_t.
    out = negative ? static_cast<int32_t>(-static_cast<int64_t>(mag)) : static_cast<int32_t>(mag);
    return true;
}

bool ParseInt64(std::string_view text, int64_t& out) {
    std::string_view s = TrimNumberSpace(text);
    bool negative = false;
    if (!SplitSign(s, negative)) return false;
    uint64_t mag = 0;
    const uint64_t limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    if (!ParseUnsignedMagnitude(s, limit, mag)) return false;
    // The magnitude 2^63 has no positive int64_t, so it maps straight to the minimum; smaller ones
    // can be converted and then negated.
    if (negative)
        out = mag == 9223372036854775808ull ? std::numeric_limits<int64_t>::min()
                                            : -static_cast<int64_t>(mag);
    else
        out = static_cast<int64_t>(mag);
    return true;
}

bool ParseUInt64(std::string_view text, uint64_t& out) {
    std::string_view s = TrimNumberSpace(text);
    bool negative = false;
    if (!SplitSign(s, negative)) return false;
    uint64_t mag = 0;
    if (!ParseUnsignedMagnitude(s, std::numeric_limits<uint64_t>::max(), mag)) return false;
    if (negative && mag != 0) return false;  // "-0" is zero, anything else is out of range
    out = mag;
    return true;
}

// Malformed text and overflow both give false and leave out untouched. "NaN" and "Infinity"
// succeed, so a caller that needs a finite number has to test for it.
bool ParseDouble(std::string_view s, double& out) {
    double v = 0;
    if (ParseRealT(s, v) != RealParse::Ok) return false;
    out = v;
    return true;
}

bool ParseFloat(std::string_view s, float& out) {
    float v = 0;
    if (ParseRealT(s, v) != RealParse::Ok) return false;
    out = v;
    return true;
}


// ===================================================================
// Culture
// ===================================================================

Culture& CurrentCulture() {
    // One instance for the process, handed out by mutable reference. FormatNumber and FormatDate
    // look it up on each call, so a change shows in the next text they produce. There is no lock
    // around it.
    static Culture culture;
    return culture;
}

// ===================================================================
// Numbers
// ===================================================================
namespace {

// A value as its decimal digits: value = 0.digits x 10^scale. Digits carry no
// trailing zeros, so zero is an empty digit string. Doubles are taken at 15
// significant digits (7 for floats) before any rounding, which is what makes
// 2.675 show as "2.68" with "F2".
struct Number {
    bool negative = false;
    std::string digits;
    // 1234.5 is digits "12345" with scale 4, and 0.05 is digits "5" with scale -1. A scale larger
    // than the number of digits stands for trailing zeros in the integer part.
    int scale = 0;
    bool IsZero() const { return digits.empty(); }
};

constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;

void StripTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    // Zero has one form only, without scale or sign, so a negative zero is not shown with a minus.
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

Number FromUnsigned(uint64_t mag, bool negative) {
    Number n;
    if (mag == 0) return n;
    n.digits = std::to_string(mag);
    // The scale is taken before the trailing zeros go: 1200 gets scale 4 and then shrinks to
    // digits "12".
    n.scale = static_cast<int>(n.digits.size());
    n.negative = negative;
    StripTrailingZeros(n);
    return n;
}

Number FromInt(int64_t v) {
    // Subtracting in unsigned arithmetic gives the right magnitude for the smallest int64_t too,
    // where plain negation would overflow.
    const uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return FromUnsigned(mag, v < 0);
}

// `v` is finite.
Number FromReal(double v, int precision) {
    Number n;
    if (v == 0) return n;
    char buf[64];
    // Scientific form with precision - 1 decimals yields exactly precision significant digits. At
    // 15 digits 2.675 prints as 2.67500000000000e+00, which ends up as digits "2675" with scale 1.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                             precision - 1);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (IsDigitChar(s[i])) n.digits.push_back(s[i]);
    int exponent = 0;
    // from_chars refuses a plus sign, so it is stepped over; a minus stays and is parsed.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    // Scientific form has one digit before the point and Number has none, hence the extra one: 123
    // is 1.23e+02 and gets scale 3.
    n.scale = exponent + 1;
    n.negative = v < 0;
    StripTrailingZeros(n);
    return n;
}

// Keeps `pos` digits after the point position 0 (pos may be negative or
// beyond the digits), rounding half away from zero.
void RoundNumber(Number& n, int pos) {
    // Here pos is the count of leading digits to keep, so callers that want decimals pass scale +
    // decimals. A negative pos leaves i at zero without matching it, so no digit can round up and
    // the result is zero.
    const int size = static_cast<int>(n.digits.size());
    int i = 0;
    while (i < pos && i < size) ++i;
    // Only the first dropped digit decides. Nines before it are removed as the carry moves left,
    // and the digit they stop at goes up by one.
    if (i == pos && i < size && n.digits[static_cast<std::size_t>(i)] >= '5') {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++n.digits[static_cast<std::size_t>(i - 1)];
        } else {
            // The carry ran out of digits: 9.96 kept to two digits drops both nines and becomes
            // "1" with scale 2, which is 10. With pos 0, 0.7 becomes 1 in the same way.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '0') --i;
    }
    n.digits.resize(static_cast<std::size_t>(i));
    // A value rounded away to nothing becomes plain zero, so -0.001 with "F2" shows as 0.00
    // without a sign.
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
}

void AppendSign(std::string& out, const Number& n, const Culture& c) {
    if (n.negative && !n.IsZero()) out += c.negativeSign;
}

void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out.push_back(expChar);
    if (value < 0)
        out.push_back('-');
    else if (positiveSign)
        out.push_back('+');
    // The value is widened before negation so that the smallest int has a magnitude. A value of 5
    // with two minimum digits gives 05, and longer exponents are not cut.
    std::string d = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
    if (static_cast<int>(d.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - d.size(), '0');
    out += d;
}

// Fixed-point: the integer part (grouped by threes when asked) and exactly
// `decimals` digits after the point.
void FormatFixed(std::string& out, const Number& n, int decimals, bool grouped, const Culture& c) {
    // The number must already be rounded to `decimals`, because digits past that point are simply
    // left out here.
    int digPos = n.scale;
    std::size_t dig = 0;
    // Supplies the zeros that Number has stripped: 1200 holds only "12", and the last two calls
    // give '0'.
    auto next = [&]() -> char { return dig < n.digits.size() ? n.digits[dig++] : '0'; };
    if (digPos > 0) {
        if (grouped && !c.groupSeparator.empty()) {
            for (int left = digPos; left > 0; --left) {
                out.push_back(next());
                // After a digit, left - 1 integer digits remain. For 1234567 that is 6 after the 1
                // and 3 after the 4, giving 1,234,567 with a comma as separator. The test left > 1
                // stops a separator after the last digit, where zero would also divide by three.
                if (left > 1 && (left - 1) % 3 == 0) out += c.groupSeparator;
            }
        } else {
            for (int k = 0; k < digPos; ++k) out.push_back(next());
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out += c.decimalSeparator;
        // A negative scale means zeros directly after the point: 0.05 has scale -1, so one zero
        // comes before the 5. The zeros cannot exceed the decimals asked for.
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out.push_back(next());
    }
}

void FormatGeneral(std::string& out, const Number& n, int maxDigits, char expChar, const Culture& c) {
    int digPos = n.scale;
    bool scientific = false;
    // Plain notation covers scales from -3 to maxDigits. 0.0001 has scale -3 and stays plain,
    // while 0.00001 has scale -4 and becomes 1E-05. With 15 digits, 1E+15 has scale 16 and also
    // switches.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    std::size_t dig = 0;
    if (digPos > 0) {
        do {
            out.push_back(dig < n.digits.size() ? n.digits[dig++] : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // digPos is zero here after integer digits were written and negative for values below 0.1,
    // where each step up to zero writes one zero after the point.
    if (dig < n.digits.size() || digPos < 0) {
        out += c.decimalSeparator;
        for (; digPos < 0; ++digPos) out.push_back('0');
        while (dig < n.digits.size()) out.push_back(n.digits[dig++]);
    }
    // One digit stands before the point in this form, so the exponent is one less than the scale.
    if (scientific) FormatExponent(out, n.scale - 1, expChar, 2, true);
}

// ---- custom patterns ----

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030

// Reading past the end gives a NUL, which lets the exponent checks look ahead without testing the
// length.
char At(std::string_view f, std::size_t i) { return i < f.size() ? f[i] : '\0'; }

// Returns where a section of the pattern starts, or 0 when that section is missing or empty, so
// the first one stands in. In "0.0;;none" section 1 is empty and gives 0, and section 2 starts at
// "none". Semicolons that are quoted or escaped do not separate.
std::size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (src < f.size() && f[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

std::string FormatCustom(Number number, std::string_view f, const Culture& c) {
    // Sections are positive, negative and zero, in that order. With "0;(0)" the value -5 shows as
    // (5); with "0" alone it falls back to the first section and gets its minus further down.
    std::size_t section = FindSection(f, number.IsZero() ? 2 : number.negative ? 1 : 0);
    int digitCount = 0, decimalPos = -1, firstDigit = 0, lastDigit = 0, scaleAdjust = 0;
    int thousandPos = -1, thousandCount = 0;
    bool thousandSeps = false, scientific = false;
    // Scans the chosen section to count placeholders, then scales and rounds the number. It runs a
    // second time only when rounding made the number zero and the zero section is another one:
    // 0.04 with "0.0;-0.0;nil" shows as nil. The number is zero by then, so there is no third
    // round.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = std::numeric_limits<int>::max();
        lastDigit = 0;
        scaleAdjust = 0;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scientific = false;
        std::size_t src = section;
        while (src < f.size()) {
            const char ch = f[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // firstDigit is the index of the first '0' placeholder and lastDigit the
                    // position just after the last one. For "#,##0.00" these are 3 and 6, with the
                    // point at 4.
                    if (firstDigit == std::numeric_limits<int>::max()) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts only after a placeholder and before the point. Commas side by
                    // side add up in thousandCount; one at a later place proves that the earlier
                    // comma was for grouping.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    // A percent sign multiplies by 100 by moving the scale: 0.25 with "0%" goes
                    // from scale 0 to 2 and shows as 25%.
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    // Quoted text holds no placeholders. The writing loop below must skip and
                    // escape in the same way, or its positions would no longer match these counts.
                    while (src < f.size() && f[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < f.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    // The letter starts an exponent only when a zero follows, directly or after a
                    // sign; otherwise it is ordinary text.
                    if (At(f, src) == '0' ||
                        ((At(f, src) == '+' || At(f, src) == '-') && At(f, src + 1) == '0')) {
                        while (At(f, ++src) == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (f.substr(src - 1, kPerMille.size()) == kPerMille) {
                        scaleAdjust += 3;
                        src += kPerMille.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point, or at the end of a pattern without one, divide. In
            // "#,##0," the first groups and the last divides, so 1234567 shows as 1,235.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;  // "0," divides by a thousand
            else
                thousandSeps = true;
        }
        if (!number.IsZero()) {
            number.scale += scaleAdjust;
            // An exponent pattern keeps as many significant digits as it has placeholders.
            // Otherwise digits are kept down to the last decimal placeholder: 1234.567 with "0.00"
            // has 4 + 3 - 1 = 6 and becomes 1234.57.
            const int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, pos);
            if (number.IsZero()) {
                const std::size_t zeroSection = FindSection(f, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here both are counted from the point: firstDigit is the least number of integer digits
    // and lastDigit minus the least number of decimals. "#,##0.00" gives 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = 0, adjust = 0;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos counts the integer places still to write and goes negative after the point.
        // adjust compares the number with the pattern: 1234 with "0" has 3 surplus digits, 5 with
        // "000" has -2, so two placeholders have no digit.
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }

    std::vector<int> sepPos;
    if (thousandSeps && !c.groupSeparator.empty()) {
        int groupTotal = 3;
        // Takes the integer digits that will really appear, not the placeholders, so 5 with
        // "#,##0" gets no separator. 1234567 gets positions 3 and 6.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        while (numDigits > groupTotal) {
            sepPos.push_back(groupTotal);
            groupTotal += 3;
        }
    }
    // Digits come out from the left, so the separator furthest from the point is used first.
    int sepCtr = static_cast<int>(sepPos.size()) - 1;

    std::string out;
    // The sign belongs to the first section; the others write their own.
    if (number.negative && section == 0 && !number.IsZero()) out += c.negativeSign;

    std::size_t dig = 0;
    auto hasDigit = [&] { return dig < number.digits.size(); };
    auto maybeSeparator = [&] {
        // digPos still counts the digit just written. In 1234567 the first digit has digPos 7, one
        // more than position 6, so the separator follows it.
        if (thousandSeps && digPos > 1 && sepCtr >= 0 &&
            digPos == sepPos[static_cast<std::size_t>(sepCtr)] + 1) {
            out += c.groupSeparator;
            --sepCtr;
        }
    };
    bool decimalWritten = false;
    std::size_t src = section;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == ';') break;
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Digits beyond the pattern's integer places come out in front.
            while (adjust > 0) {
                out.push_back(hasDigit() ? number.digits[dig++] : '0');
                maybeSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char d = 0;
                // The number has no digit for this place. A zero is written only within the forced
                // integer digits; a '#' further left leaves nothing.
                if (adjust < 0) {
                    ++adjust;
                    d = digPos <= firstDigit ? '0' : 0;
                } else {
                    // When the digits run out, zeros fill the integer places and the forced
                    // decimals only. So 12 with "0.0#" shows as 12.0, without a second decimal.
                    d = hasDigit() ? number.digits[dig++] : (digPos > lastDigit ? '0' : 0);
                }
                if (d != 0) {
                    out.push_back(d);
                    maybeSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                // The point can be written only once the integer places are used up, and only
                // once.
                if (digPos != 0 || decimalWritten) break;
                // Without forced decimals or remaining digits the point is left out, so 5 with
                // "0.##" shows as 5.
                if (lastDigit < 0 || (decimalPos < digitCount && hasDigit())) {
                    out += c.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                out += c.percentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src] != ch) out.push_back(f[src++]);
                if (src < f.size()) ++src;
                break;
            case '\\':
                if (src < f.size()) out.push_back(f[src++]);
                break;
            case 'E':
            case 'e': {
                // An exponent is written once. Later ones are copied as text, because the flag is
                // cleared after the first.
                if (!scientific) {
                    out.push_back(ch);
                    if (At(f, src) == '+' || At(f, src) == '-') out.push_back(f[src++]);
                    while (At(f, src) == '0') out.push_back(f[src++]);
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (At(f, src) == '0')
                    ++minDigits;
                else if (At(f, src) == '+' && At(f, src + 1) == '0')
                    positiveSign = true;
                else if (At(f, src) == '-' && At(f, src + 1) == '0') {
                } else {
                    out.push_back(ch);
                    break;
                }
                while (At(f, ++src) == '0') ++minDigits;
                if (minDigits > 10) minDigits = 10;
                // The exponent covers the places the pattern did not put before the point: 12345
                // with "0.00E+00" has scale 5 and one integer place, giving 1.23E+04.
                const int exp = number.IsZero() ? 0 : number.scale - decimalPos;
                FormatExponent(out, exp, ch, minDigits, positiveSign);
                scientific = false;
                break;
            }
            default:
                if (f.substr(src - 1, kPerMille.size()) == kPerMille) {
                    out += kPerMille;
                    src += kPerMille.size() - 1;
                } else {
                    out.push_back(ch);
                }
                break;
        }
    }
    return out;
}

// ---- standard formats ----

enum class NumKind { Integer, Single, Double };

struct NumSource {
    NumKind kind;
    int64_t i = 0;
    double d = 0;  // the float widened for Single

    int DefaultPrecision() const { return kind == NumKind::Single ? kFloatPrecision : kDoublePrecision; }
    // precision matters for real numbers only; an integer keeps all its digits until a format
    // rounds it.
    Number Make(int precision) const { return kind == NumKind::Integer ? FromInt(i) : FromReal(d, precision); }
};

// Recognises one letter with an optional precision, such as "F2"; digits stays -1 without one.
// False sends the text to FormatCustom. The text must not be empty, which FormatNumber sees to.
bool ParseStandard(std::string_view f, char& letter, int& digits) {
    const char c0 = f[0];
    if (!((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z'))) return false;
    digits = -1;
    if (f.size() == 1) {
        letter = c0;
        return true;
    }
    // At most nine digits follow the letter, so the sum below fits an int.
    if (f.size() > 10) return false;
    int v = 0;
    for (std::size_t k = 1; k < f.size(); ++k) {
        if (!IsDigitChar(f[k])) return false;
        v = v * 10 + (f[k] - '0');
    }
    letter = c0;
    digits = v;
    return true;
}

std::string FormatStandard(const NumSource& src, char letter, int digits, const Culture& c) {
    if (digits > 99) throw FormatError("format precision is too large");
    std::string out;
    switch (letter) {
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (digits < 0) digits = 2;
            Number n = src.Make(src.DefaultPrecision());
            // Decimals are turned into a digit count by adding the scale: 1234.5 with "N0" keeps 4
            // digits and rounds to 1235.
            RoundNumber(n, n.scale + digits);
            AppendSign(out, n, c);
            FormatFixed(out, n, digits, letter == 'N' || letter == 'n', c);
            return out;
        }
        case 'D':
        case 'd': {
            if (src.kind != NumKind::Integer) throw FormatError("format D needs an integer");
            Number n = src.Make(0);
            // The digits lack their trailing zeros, and the scale tells how many to put back: 1200
            // is "12" with scale 4. Padding follows and the sign goes in front of it, so -5 with
            // "D3" gives -005.
            std::string body = n.digits;
            if (n.IsZero())
                body = "0";
            else
                body.append(static_cast<std::size_t>(n.scale) - body.size(), '0');
            if (static_cast<int>(body.size()) < digits)
                body.insert(0, static_cast<std::size_t>(digits) - body.size(), '0');
            AppendSign(out, n, c);
            return out + body;
        }
        case 'G':
        case 'g': {
            const char expChar = letter == 'G' ? 'E' : 'e';
            if (src.kind == NumKind::Integer) {
                Number n = src.Make(0);
                // Without a precision an integer is written in full and never with an exponent.
                // With one it may switch: 12345 with "G3" gives 1.23E+04.
                if (digits < 1) {
                    AppendSign(out, n, c);
                    FormatFixed(out, n, 0, false, c);
                    return out;
                }
                RoundNumber(n, digits);
                AppendSign(out, n, c);
                FormatGeneral(out, n, digits, expChar, c);
                return out;
            }
            int precision = src.DefaultPrecision();
            // Asking for more than the default digits exposes the stored binary value: 0.1 with
            // "G17" gives 0.10000000000000001, where plain "G" gives 0.1.
            if (digits > precision) precision = src.kind == NumKind::Single ? 9 : 17;
            Number n = src.Make(precision);
            const int maxDigits = digits < 1 ? src.DefaultPrecision() : digits;
            RoundNumber(n, maxDigits);
            AppendSign(out, n, c);
            FormatGeneral(out, n, maxDigits, expChar, c);
            return out;
        }
        default:
            throw FormatError("unknown format \"" + std::string(1, letter) + "\"");
    }
}

std::string NonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

std::string FormatNumber(const NumSource& src, std::string_view format) {
    const Culture& c = CurrentCulture();
    // This has to come first, since FromReal needs a finite value. The format is ignored, even an
    // invalid one.
    if (src.kind != NumKind::Integer && !std::isfinite(src.d)) return NonFiniteText(src.d);
    if (format.empty()) return FormatStandard(src, 'G', -1, c);
    char letter = 0;
    int digits = -1;
    // A single letter or a letter with digits is a standard format, so an unknown one such as "Q"
    // throws and is not taken as a custom pattern.
    if (ParseStandard(format, letter, digits)) return FormatStandard(src, letter, digits, c);
    return FormatCustom(src.Make(src.DefaultPrecision()), format, c);
}

}  // namespace

// Integers skip the culture, so their minus is a plain '-'. Real numbers below go through
// FormatNumber and use its signs and separators.
std::string ToText(int32_t v) { return std::to_string(v); }
std::string ToText(int64_t v) { return std::to_string(v); }
std::string ToText(uint64_t v) { return std::to_string(v); }
std::string ToText(double v) { return FormatNumber(NumSource{NumKind::Double, 0, v}, {}); }
std::string ToText(float v) { return FormatNumber(NumSource{NumKind::Single, 0, v}, {}); }
std::string ToText(bool v) { return v ? "True" : "False"; }

std::string FormatValue(const FormatArg& value, std::string_view format) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Strings and bools ignore the format text, so "{0:F2}" with a string argument inserts
            // it unchanged.
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return ToText(v);
            else if constexpr (std::is_same_v<T, float>)
                return FormatNumber(NumSource{NumKind::Single, 0, v}, format);
            else if constexpr (std::is_same_v<T, double>)
                return FormatNumber(NumSource{NumKind::Double, 0, v}, format);
            else
                return FormatNumber(NumSource{NumKind::Integer, static_cast<int64_t>(v), 0}, format);
        },
        value);
}

std::string Format(std::string_view p, const std::vector<FormatArg>& args) {
    auto bad = [&](const char* why) -> FormatError {
        return FormatError(std::string(why) + " in format \"" + std::string(p) + "\"");
    };
    std::string out;
    const std::size_t len = p.size();
    std::size_t pos = 0;
    // Each round copies literal text up to the next item, then parses index, alignment and format
    // and appends the result. "{0,-5:F1}|" with 2.5 gives "2.5", two spaces and the bar.
    for (;;) {
        while (pos < len) {
            const char ch = p[pos++];
            if (ch == '}') {
                if (pos < len && p[pos] == '}')
                    ++pos;
                else
                    throw bad("lone '}'");
            } else if (ch == '{') {
                if (pos < len && p[pos] == '{') {
                    ++pos;
                } else {
                    // Steps back onto the brace, so the test after the loop can tell an item at
                    // the very end from the end of the text.
                    --pos;
                    break;
                }
            }
            out.push_back(ch);
        }
        if (pos >= len) break;
        ++pos;  // '{'
        if (pos >= len || !IsDigitChar(p[pos])) throw bad("bad argument index");
        // The digit loop stops once the index reaches a million, which prevents overflow. Digits
        // still left then fail the later check for '}'. The width is read in the same way.
        std::size_t index = 0;
        do {
            index = index * 10 + static_cast<std::size_t>(p[pos] - '0');
            ++pos;
            if (pos >= len) throw bad("unterminated item");
        } while (IsDigitChar(p[pos]) && index < 1000000);
        while (pos < len && p[pos] == ' ') ++pos;
        bool leftJustify = false;
        std::size_t width = 0;
        if (pos < len && p[pos] == ',') {
            ++pos;
            while (pos < len && p[pos] == ' ') ++pos;
            if (pos >= len) throw bad("unterminated item");
            if (p[pos] == '-') {
                leftJustify = true;
                ++pos;
                if (pos >= len) throw bad("unterminated item");
            }
            if (!IsDigitChar(p[pos])) throw bad("bad alignment");
            do {
                width = width * 10 + static_cast<std::size_t>(p[pos] - '0');
                ++pos;
                if (pos >= len) throw bad("unterminated item");
            } while (IsDigitChar(p[pos]) && width < 1000000);
        }
        while (pos < len && p[pos] == ' ') ++pos;
        if (pos >= len) throw bad("unterminated item");
        std::string fmt;
        if (p[pos] == ':') {
            ++pos;
            // Doubled braces stand for one brace inside the format. A single '}' ends it and is
            // given back, so the check below sees the closing brace for items with and without a
            // format.
            for (;;) {
                if (pos >= len) throw bad("unterminated item");
                const char ch = p[pos++];
                if (ch == '{') {
                    if (pos < len && p[pos] == '{')
                        ++pos;
                    else
                        throw bad("'{' inside a format");
                } else if (ch == '}') {
                    if (pos < len && p[pos] == '}') {
                        ++pos;
                    } else {
                        --pos;
                        break;
                    }
                }
                fmt.push_back(ch);
            }
        }
        if (p[pos] != '}') throw bad("unterminated item");
        ++pos;
        if (index >= args.size()) throw bad("missing argument");
        std::string s = FormatValue(args[index], fmt);
        // The width is compared with Utf16Length, not with the byte count of the text. Text longer
        // than the width is kept whole.
        const std::size_t units = Utf16Length(s);
        if (!leftJustify && units < width) out.append(width - units, ' ');
        out += s;
        if (leftJustify && units < width) out.append(width - units, ' ');
    }
    return out;
}

// ===================================================================
// Dates
// ===================================================================
namespace {

using namespace std::chrono;

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",
                                       "May",     "June",     "July",      "August",
                                       "September", "October", "November", "December"};

// minDigits pads with zeros and never shortens; a minus goes before the padding.
void AppendDigits(std::string& out, int64_t value, int minDigits) {
    std::string d = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    if (static_cast<int>(d.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - d.size(), '0');
    out += d;
}

int RepeatCount(std::string_view f, std::size_t i) {
    std::size_t j = i;
    while (j < f.size() && f[j] == f[i]) ++j;
    return static_cast<int>(j - i);
}

// Each round handles one run of equal letters, a quoted text or a single character, and n is how
// much of the pattern it used. The length of a run chooses the form, so "M", "MM", "MMM" and
// "MMMM" differ.
void FormatDateCustom(std::string& out, const DateParts& d, std::string_view f, const Culture& c) {
    std::size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i];
        int n = 1;
        switch (ch) {
            case 'g':
                n = RepeatCount(f, i);
                out += "A.D.";
                break;
            case 'h': {
                n = RepeatCount(f, i);
                // Hours 0 and 12 both show as 12, and 13 as 1.
                const int h12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
                AppendDigits(out, h12, std::min(n, 2));
                break;
            }
            case 'H':
                n = RepeatCount(f, i);
                AppendDigits(out, d.hour, std::min(n, 2));
                break;
            case 'm':
                n = RepeatCount(f, i);
                AppendDigits(out, d.minute, std::min(n, 2));
                break;
            case 's':
                n = RepeatCount(f, i);
                AppendDigits(out, d.second, std::min(n, 2));
                break;
            case 'f':
            case 'F': {
                n = RepeatCount(f, i);
                if (n > 7) throw FormatError("too many fraction digits in a date pattern");
                int64_t frac = d.subSecondTicks;
                // The fraction is cut, not rounded: 1234567 ticks with "fff" give 123. The padding
                // keeps the leading zeros, so 50000 ticks give 005.
                for (int k = n; k < 7; ++k) frac /= 10;
                std::string digits;
                AppendDigits(digits, frac, n);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An empty fraction takes its decimal point with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                n = RepeatCount(f, i);
                if (n == 1)
                    out.push_back(d.hour < 12 ? 'A' : 'P');
                else
                    out += d.hour < 12 ? "AM" : "PM";
                break;
            case 'd':
                n = RepeatCount(f, i);
                if (n <= 2)
                    AppendDigits(out, d.day, n);
                else if (n == 3)
                    out += std::string_view(kDayNames[d.dayOfWeek]).substr(0, 3);
                else
                    out += kDayNames[d.dayOfWeek];
                break;
            case 'M':
                n = RepeatCount(f, i);
                if (n <= 2)
                    AppendDigits(out, d.month, n);
                else if (n == 3)
                    out += std::string_view(kMonthNames[d.month - 1]).substr(0, 3);
                else
                    out += kMonthNames[d.month - 1];
                break;
            case 'y':
                n = RepeatCount(f, i);
                if (n <= 2)
                    AppendDigits(out, d.year % 100, n);
                else
                    AppendDigits(out, d.year, n);
                break;
            case 'z':
            case 'K':
                throw FormatError("time-zone letters are not supported in date patterns");
            case ':':
                out += c.timeSeparator;
                break;
            case '/':
                out += c.dateSeparator;
                break;
            case '\'':
            case '"': {
                std::size_t j = i + 1;
                bool closed = false;
                while (j < f.size()) {
                    if (f[j] == ch) {
                        closed = true;
                        ++j;
                        break;
                    }
                    // A backslash takes the next character as it is, even the quote. At the end of
                    // the pattern it leaves closed false, and the check below throws.
                    if (f[j] == '\\') {
                        if (j + 1 >= f.size()) break;
                        ++j;
                    }
                    out.push_back(f[j++]);
                }
                if (!closed) throw FormatError("unterminated quote in a date pattern");
                n = static_cast<int>(j - i);
                break;
            }
            case '%':
                if (i + 1 >= f.size() || f[i + 1] == '%')
                    throw FormatError("bad '%' in a date pattern");
                // Makes a single letter a custom pattern: FormatDate reads "d" as the short date
                // but "%d" as the day number. Since "%%" is refused, this recursion goes one level
                // deep.
                FormatDateCustom(out, d, f.substr(i + 1, 1), c);
                n = 2;
                break;
            case '\\':
                if (i + 1 >= f.size()) throw FormatError("trailing backslash in a date pattern");
                out.push_back(f[i + 1]);
                n = 2;
                break;
            default:
                out.push_back(ch);
                break;
        }
        i += static_cast<std::size_t>(n);
    }
}

}  // namespace

DateTime MinDate() { return DateTime(sys_days(year{1} / January / 1).time_since_epoch()); }

DateTime MakeDate(int y, int mo, int d, int h, int mi, int s, int ms) {
    // Months carry into years; days, hours and the rest are plain offsets.
    int64_t m0 = static_cast<int64_t>(mo) - 1;
    // Division rounds down here, which the - 11 does for negative months. Month 0 gives m0 = -1,
    // the year before and m0 = 11, so December; month 14 gives February of the next year.
    int64_t yy = y + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    m0 -= (yy - y) * 12;
    const sys_days first = year{static_cast<int>(yy)} / month{static_cast<unsigned>(m0 + 1)} / 1;
    DateTime t{first.time_since_epoch()};
    // The day is only an offset from the first of the month, so day 0 of March 2026 is 28
    // February.
    t += days{d - 1};
    t += hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
    return t;
}

DateParts SplitDate(DateTime t) {
    // floor keeps the rest of the day non-negative for times before 1970. One tick before 1970 is
    // 31 December 1969, 23:59:59 with 9999999 ticks, where truncation would give a negative
    // remainder.
    const auto dayPoint = floor<days>(t);
    const year_month_day ymd{sys_days(dayPoint.time_since_epoch())};
    DateParts p;
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.dayOfWeek = static_cast<int>(weekday(sys_days(dayPoint.time_since_epoch())).c_encoding());
    Ticks rest = t - dayPoint;
    p.hour = static_cast<int>(duration_cast<hours>(rest).count());
    rest -= hours{p.hour};
    p.minute = static_cast<int>(duration_cast<minutes>(rest).count());
    rest -= minutes{p.minute};
    p.second = static_cast<int>(duration_cast<seconds>(rest).count());
    rest -= seconds{p.second};
    p.subSecondTicks = rest.count();
    // A millisecond has 10000 ticks. It is derived from subSecondTicks, which still holds the
    // whole fraction, so the two must not be added.
    p.millisecond = static_cast<int>(p.subSecondTicks / 10000);
    return p;
}

std::string FormatDate(DateTime local, std::string_view pattern) {
    const Culture& c = CurrentCulture();
    std::string_view f = pattern;
    if (f.empty()) f = c.dateTimePattern;
    std::string expanded;
    // One character names a standard pattern, and anything longer is a custom one.
    if (f.size() == 1) {
        switch (f[0]) {
            case 'd': f = c.shortDatePattern; break;
            case 't': f = c.shortTimePattern; break;
            case 'T': f = c.longTimePattern; break;
            case 'g':
                // f is only a view, so the joined text lives in a variable that outlasts the
                // switch.
                expanded = c.shortDatePattern + " " + c.shortTimePattern;
                f = expanded;
                break;
            case 'G': f = c.dateTimePattern; break;
            // The separators are quoted, so the culture's own date and time separators do not
            // replace them.
            case 's': f = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
            default:
                throw FormatError("unsupported standard date pattern \"" + std::string(pattern) + "\"");
        }
    }
    std::string out;
    FormatDateCustom(out, SplitDate(local), f, c);
    return out;
}

std::string ToText(DateTime local) { return FormatDate(local, CurrentCulture().dateTimePattern); }

}  // namespace engine
