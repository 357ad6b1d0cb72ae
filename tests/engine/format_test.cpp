// The .NET-compatible formatter, invariant parsing, dates and text helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Format.h"
#include "engine/Text.h"

using namespace engine;

namespace {

// Restores the device culture after a test changes it.
class CultureGuard {
public:
    // Takes a full copy of the shared culture, so a test may then change whichever separators or
    // patterns it likes.
    CultureGuard() : saved_(CurrentCulture()) {}
    // CurrentCulture() yields a reference to shared state, so assigning to it puts the old values
    // back for later tests. As a destructor this also runs when an ASSERT_ macro returns from the
    // test early.
    ~CultureGuard() { CurrentCulture() = saved_; }

private:
    Culture saved_;
};

// Builds the value's label for failure messages. Strings get quotes, so the text "7" can be told
// from the number 7.
std::string Show(const FormatArg& v) {
    return std::visit([](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        // The branch is chosen at compile time for the type held, so ToText is not instantiated
        // for strings here.
        if constexpr (std::is_same_v<T, std::string>) return "\"" + x + "\"";
        else return ToText(x);
    }, v);
}

}  // namespace

// ---------------------------------------------------------------- defaults

TEST(FormatDefaultText, DoublesUseFifteenDigitsAndDotNetExponents) {
    // The table pins both edges of plain notation: 999999999999999 is still written out while 1e15
    // takes an exponent, and 0.0001 is written out while 1e-5 becomes 1E-05. The exponent carries
    // a sign and at least two digits. Rounding to 15 digits comes before the choice of form.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {2.0, "2"},
        {0.1 + 0.2, "0.3"},  // 0.30000000000000004 at 15 digits
        {1.0 / 3.0, "0.333333333333333"},
        {-2.5, "-2.5"},
        {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"},
        {123456789012345.0, "123456789012345"},
        {1e16, "1E+16"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1.5e-7, "1.5E-07"},
        {1e300, "1E+300"},
        {-1.25e-300, "-1.25E-300"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {-0.0, "0"},
        {0.0, "0"},
        {999999999999999.9, "1E+15"},  // rounds up into the exponent form
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.value;
}

// Floats keep seven significant digits where doubles keep fifteen, and their exponent form starts
// correspondingly earlier, as 1e7f shows.
TEST(FormatDefaultText, FloatsIntsAndBools) {
    EXPECT_EQ(ToText(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(1.5f), "1.5");
    EXPECT_EQ(ToText(1e7f), "1E+07");
    // 16777216 has eight digits, so it is rounded to seven: 1.6777216 becomes 1.677722, with
    // exponent 7.
    EXPECT_EQ(ToText(16777216.0f), "1.677722E+07");
    EXPECT_EQ(ToText(-0.0f), "0");
    EXPECT_EQ(ToText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied to the literal afterwards.
    EXPECT_EQ(ToText(int32_t{-2147483647 - 1}), "-2147483648");
    // The minimum has no positive counterpart in int64_t, so code that negates first and prints
    // the digits afterwards would overflow here.
    EXPECT_EQ(ToText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToText(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(false), "False");
}

// ------------------------------------------------------------ one value

TEST(FormatValueTest, FormatsTheGameUses) {
    // The sign follows the rounded result, not the input: -0.001 with F2 gives 0.00, but -0.5 with
    // F0 gives -1. Scaling also comes before rounding: 1234567 with "#,0," becomes 1234.567, then
    // 1235, then 1,235. G3 turns 12345 into 1.23E+04 because its five whole digits exceed the
    // precision of three. A second section replaces the minus sign, so -5 gives (5), while an
    // empty one falls back to the first section and keeps the sign.
    struct Case {
        FormatArg value;
        const char* format;
        const char* text;
    } cases[] = {
        // grouped whole amounts, rounded half away from zero
        {1234567, "#,0", "1,234,567"},
        {int64_t{9000000000000}, "#,0", "9,000,000,000,000"},
        {0, "#,0", "0"},
        {-1234, "#,0", "-1,234"},
        {999.5, "#,0", "1,000"},
        {1234.5, "#,0", "1,235"},
        {-2.5, "#,0", "-3"},
        {0.4, "#,0", "0"},
        {-0.4, "#,0", "0"},  // no sign on a zero result
        {1e20, "#,0", "100,000,000,000,000,000,000"},
        // fixed decimals; the 15-digit form of the double is what rounds
        {2.5, "F0", "3"},
        {0.5, "F0", "1"},
        {-0.5, "F0", "-1"},
        {2.675, "F2", "2.68"},  // 2.67499999... in binary
        {1.005, "F2", "1.01"},
        {0.125, "F2", "0.13"},
        {-0.001, "F2", "0.00"},
        {12.34, "F1", "12.3"},
        {12.35, "F1", "12.4"},
        {7, "F1", "7.0"},
        {1234567.0f, "F2", "1234567.00"},
        {1234567.891, "F", "1234567.89"},
        {1.0 / 3.0, "F20", "0.33333333333333300000"},  // no digits past the 15th
        // at least two digits
        {7, "00", "07"},
        {123, "00", "123"},
        {-7, "00", "-07"},
        {5.5, "00", "06"},
        {0, "00", "00"},
        // one decimal
        {0.05, "0.0", "0.1"},
        {-0.05, "0.0", "-0.1"},
        {12.34, "0.0", "12.3"},
        {3, "0.0", "3.0"},
        // standard N, D, G
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N", "-1,234.50"},
        {0.5, "N0", "1"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {int64_t{1234567890123}, "D", "1234567890123"},
        {12345, "G3", "1.23E+04"},
        {12345, "G", "12345"},
        {0.000012345, "G", "1.2345E-05"},
        {1234.5678, "G6", "1234.57"},
        {0.1 + 0.2, "G17", "0.30000000000000004"},
        {1.5, "g", "1.5"},
        {1e20, "g", "1e+20"},
        // custom patterns
        {1234.5678, "#,##0.00", "1,234.57"},
        {0.256, "0.0%", "25.6%"},
        {0.5, "0%", "50%"},
        {1234567, "#,0,", "1,235"},  // a trailing "," divides by a thousand
        {1234567, "0,,", "1"},
        {1.0, "#.##", "1"},
        {1.5, "#.##", "1.5"},
        {0.0, "#", ""},
        {0.0, "0.##", "0"},
        {12345.0, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0e0", "1.2e-4"},
        {5, "'#'0", "#5"},
        {5, "\"x\"0", "x5"},
        {5, "\\#0", "#5"},
        {1234, "0 원", "1234 원"},
        {1234, "#,0원", "1,234원"},
        {5, "+0;-0", "+5"},
        {-5, "+0;-0", "-5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);'zero'", "zero"},
        {0.001, "0.0;(0.0);'zero'", "zero"},  // rounds to zero: the zero section
        {-5, "0;;zero", "-5"},                 // an empty section falls back to the first
        {0.5, "0\xE2\x80\xB0", "500\xE2\x80\xB0"},
        // texts and bools ignore the format
        {std::string("abc"), "F2", "abc"},
        {true, "0.0", "True"},
        // empty format: the default text
        {2.0, "", "2"},
        {std::numeric_limits<double>::infinity(), "#,0", "Infinity"},
    };
    // The label is built just for a failing case; it shows both value and format, since the same
    // number appears with several formats.
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(c.value, c.format), c.text) << Show(c.value) << " with \"" << c.format << "\"";
}

// A format that cannot be applied must raise an error rather than fall back to the default text.
// The value's type matters as well as the letter: D5 works for 42 above, yet D2 is refused for
// 1.5.
TEST(FormatValueTest, UnknownOrMisappliedFormatsThrow) {
    const std::pair<FormatArg, const char*> cases[] = {
        {1.5, "D2"},   // D needs an integer
        {1, "X"},      // standard letters the game does not use
        {1, "C2"},
        {1.5, "E3"},
        {1.5, "P"},
        {1, "F100"},   // precision beyond 99
    };
    // A different exception type would fail the check too, so callers can rely on catching
    // FormatError.
    for (const auto& [value, format] : cases)
        EXPECT_THROW(FormatValue(value, format), FormatError) << format;
}

// -------------------------------------------------------------- composite

TEST(FormatComposite, ItemsAlignmentAndBraces) {
    EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
    EXPECT_EQ(Format("{0:00}:{1:00}", 5, 7), "05:07");
    EXPECT_EQ(Format("Sprite_Ad_Num_{0:00}", 3), "Sprite_Ad_Num_03");
    // The percent sign here is plain text after the item, so 12.345 is not multiplied by 100 as it
    // would be by a % inside a custom pattern.
    EXPECT_EQ(Format("{0:F1}%", 12.345), "12.3%");
    EXPECT_EQ(Format("{0:#,0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // The first two braces make a literal "{", then {0} is the item, and the last two make a
    // literal "}". With no colon, the first closing brace ends the item.
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
    // A positive width pads on the left and a negative one on the right; 42 takes two of the five
    // places, leaving three spaces.
    EXPECT_EQ(Format("{0,5}|{0,-5}|", 42), "   42|42   |");
    // The two syllables are six bytes in UTF-8 but two UTF-16 units, so two spaces are added.
    // Counting bytes would add none.
    EXPECT_EQ(Format("{0,4}|", "가나"), "  가나|");  // widths count UTF-16 units
    // Spaces are accepted around the width, although one before the index is an error, as the
    // malformed cases below show.
    EXPECT_EQ(Format("{0, 3 :0}", 7), "  7");
    // After the colon the doubled brace is read first, so the format is "0}" and the third brace
    // closes the item.
    EXPECT_EQ(Format("{0:0}}}", 7), "7}");  // "}}" inside a format is a literal brace
    EXPECT_EQ(Format("{0}일{1}시", int64_t{2}, int64_t{5}), "2일5시");
    EXPECT_EQ(Format("no items"), "no items");
    // The arguments can also come as a list built at run time, with the same numbering from zero.
    const std::vector<FormatArg> args{std::string("x"), 2.5};
    EXPECT_EQ(Format("{0}={1}", args), "x=2.5");
}

TEST(FormatComposite, MalformedPatternsAndMissingArgumentsThrow) {
    // With a single argument supplied, "{1}" is well formed but points past the end, so it must
    // throw as well. "{2147483648}" is one above the largest 32-bit int and must not wrap round to
    // a usable index.
    const char* cases[] = {"{", "}", "{0", "{0:F1", "{1}", "{a}", "{-1}", "{0,}", "{0,x}", "a}b", "{0:{}",
                           "{ 0}", "{0,5", "{2147483648}"};
    for (const char* p : cases) EXPECT_THROW(Format(p, 1), FormatError) << p;
}

// ---------------------------------------------------------------- culture

TEST(FormatCulture, DisplayFollowsTheDeviceCultureAndParsingStaysInvariant) {
    // Must come before the first change to the culture, since it saves whatever is current when it
    // is built.
    CultureGuard guard;
    CurrentCulture().decimalSeparator = ",";
    CurrentCulture().groupSeparator = ".";
    EXPECT_EQ(ToText(2.5), "2,5");
    // In a format "." and "," are fixed placeholders; the culture decides which characters are
    // printed for them. Here the two are swapped, which would expose code that replaces one
    // separator after the other in the finished text.
    EXPECT_EQ(FormatValue(1234567.891, "N2"), "1.234.567,89");
    EXPECT_EQ(FormatValue(1234567, "#,0"), "1.234.567");
    EXPECT_EQ(FormatValue(0.25, "0.0%"), "25,0%");
    // 1.25 is exact in binary, so this is a true tie, and it rounds away from zero to 1.3 before
    // the comma is put in.
    EXPECT_EQ(Format("{0:F1}", 1.25), "1,3");

    double d = 0;
    ASSERT_TRUE(ParseDouble("1.5", d));
    EXPECT_EQ(d, 1.5);
    // Group marks are skipped without checking that groups have three digits, so "1,5" before the
    // point reads as 15.
    ASSERT_TRUE(ParseDouble("1,5.2", d));  // "," stays the invariant group mark
    EXPECT_EQ(d, 15.2);

    // An empty group separator leaves the digits unbroken for both the custom pattern and N0; it
    // is not an error.
    CurrentCulture().groupSeparator = "";
    EXPECT_EQ(FormatValue(1234567, "#,0"), "1234567");
    EXPECT_EQ(FormatValue(1234567.0, "N0"), "1234567");
}

// ---------------------------------------------------------------- parsing

TEST(FormatParse, Integers) {
    // The expected values are filled with 0 where parsing should fail, and those zeros are not
    // compared.
    struct Case {
        const char* text;
        bool ok32;
        int32_t v32;
        bool ok64;
        int64_t v64;
    } cases[] = {
        {"42", true, 42, true, 42},
        {" 42 ", true, 42, true, 42},
        {"\t\n+7\r", true, 7, true, 7},
        {"-0", true, 0, true, 0},
        {"2147483647", true, 2147483647, true, 2147483647},
        {"-2147483648", true, -2147483647 - 1, true, -2147483648LL},
        {"2147483648", false, 0, true, 2147483648LL},
        {"9223372036854775807", false, 0, true, 9223372036854775807LL},
        {"-9223372036854775808", false, 0, true, std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", false, 0, false, 0},
        {"99999999999999999999999", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"   ", false, 0, false, 0},
        {"+", false, 0, false, 0},
        {"4.2", false, 0, false, 0},
        {"4.0", false, 0, false, 0},
        {"1,000", false, 0, false, 0},
        {"7a", false, 0, false, 0},
        {"1e3", false, 0, false, 0},
        {"--1", false, 0, false, 0},
        {"1 2", false, 0, false, 0},
        {"NaN", false, 0, false, 0},
        {"\xC2\xA0" "5", false, 0, false, 0},  // only ASCII white space surrounds a number
        {"０", false, 0, false, 0},             // full-width digits are not digits here
    };
    for (const auto& c : cases) {
        // Both outputs start at -1, which no accepted case expects, so a parser that reports
        // success without storing a value is caught.
        int32_t v32 = -1;
        int64_t v64 = -1;
        // The quotes in the message make blank or padded input visible.
        EXPECT_EQ(ParseInt32(c.text, v32), c.ok32) << '"' << c.text << '"';
        // The output is compared after success alone; this test sets no rule for what a failed
        // parse leaves behind.
        if (c.ok32) {
            EXPECT_EQ(v32, c.v32) << c.text;
        }
        EXPECT_EQ(ParseInt64(c.text, v64), c.ok64) << '"' << c.text << '"';
        if (c.ok64) {
            EXPECT_EQ(v64, c.v64) << c.text;
        }
    }
    uint64_t u = 0;
    EXPECT_TRUE(ParseUInt64("18446744073709551615", u));
    EXPECT_EQ(u, std::numeric_limits<uint64_t>::max());
    // This is 2 to the power 64, one above the maximum, so wrapping arithmetic would turn it into
    // 0.
    EXPECT_FALSE(ParseUInt64("18446744073709551616", u));
    EXPECT_FALSE(ParseUInt64("-1", u));
    // A minus sign is not refused as such: "-0" has a value that fits, while "-1" does not.
    EXPECT_TRUE(ParseUInt64("-0", u));
    EXPECT_EQ(u, 0u);
}

TEST(FormatParse, Reals) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Underflow and overflow are treated differently: 1e-400 succeeds as zero, but 1e400 fails,
    // even though the word Infinity is accepted.
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},
        {" -1.5 ", true, -1.5},
        {"+.5", true, 0.5},
        {"5.", true, 5.0},
        {"1,234.5", true, 1234.5},
        {"1,,2", true, 12.0},
        {"1e3", true, 1000.0},
        {"1.5E-3", true, 0.0015},
        {"2e+2", true, 200.0},
        {"0.1", true, 0.1},
        {"1e-400", true, 0.0},  // too small: zero
        {"NaN", true, nan},
        {"nan", true, nan},
        {"Infinity", true, inf},
        {"-Infinity", true, -inf},
        {"1e400", false, 0},     // beyond the range
        {",5", false, 0},        // a group mark needs a digit before it
        {"1.2,3", false, 0},     // and none after the point
        {"1e", false, 0},
        {"e5", false, 0},
        {".", false, 0},
        {"", false, 0},
        {"1.5f", false, 0},
        {"0x10", false, 0},
        {"1 000", false, 0},
    };
    for (const auto& c : cases) {
        // As with the integers, -1 is a value that no accepted case expects.
        double d = -1;
        // ASSERT_EQ ends the whole test at the first wrong verdict, so later rows are not tried
        // after it.
        ASSERT_EQ(ParseDouble(c.text, d), c.ok) << '"' << c.text << '"';
        if (!c.ok) continue;
        // NaN is unequal to itself, so the exact comparison below would fail even for a correct
        // result.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(d)) << c.text;
        } else {
            // No tolerance is allowed: parsing "0.1" must give the same double as the compiler's
            // literal.
            EXPECT_EQ(d, c.value) << c.text;
        }
    }
    float f = 0;
    EXPECT_TRUE(ParseFloat("1.5", f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(ParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);  // rounded once, straight to single precision
    // This decimal lies slightly above the largest float but rounds to it. Comparing the value as
    // a double with the float maximum would wrongly refuse it.
    EXPECT_TRUE(ParseFloat("3.4028235e38", f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    EXPECT_FALSE(ParseFloat("1e39", f));  // fits a double, not a float
    // As for doubles, a value too small for the type succeeds and becomes zero.
    EXPECT_TRUE(ParseFloat("1e-50", f));
    EXPECT_EQ(f, 0.0f);
}

// ------------------------------------------------------------------- dates

TEST(FormatDates, MinimumDateAndCalendar) {
    // Splitting the minimum date tests the start of the calendar, where an off-by-one in the year,
    // month or day count would show. Weekdays count from Sunday as 0.
    const DateParts p = SplitDate(MinDate());
    EXPECT_EQ(p.year, 1);
    EXPECT_EQ(p.month, 1);
    EXPECT_EQ(p.day, 1);
    EXPECT_EQ(p.hour, 0);
    EXPECT_EQ(p.dayOfWeek, 1);  // a Monday
    EXPECT_EQ(ToText(MinDate()), "01/01/0001 00:00:00");
    EXPECT_EQ(MakeDate(1, 1, 1), MinDate());

    // Month 14 of 2023 is February 2024, which has 29 days, so day 31 lands two days later, on 2
    // March.
    EXPECT_EQ(MakeDate(2023, 14, 31), MakeDate(2024, 3, 2));  // month and day carry over
    // Month 0 is the month before January, so the year goes back by one.
    EXPECT_EQ(MakeDate(2024, 0, 1), MakeDate(2023, 12, 1));
    // A leap day just before midnight checks that no part is rounded up into the next second or
    // day.
    const DateParts q = SplitDate(MakeDate(2024, 2, 29, 23, 59, 58, 765));
    EXPECT_EQ(q.day, 29);
    EXPECT_EQ(q.second, 58);
    EXPECT_EQ(q.millisecond, 765);
    EXPECT_EQ(q.dayOfWeek, 4);  // a Thursday
}

TEST(FormatDates, CustomAndCulturePatterns) {
    // One-digit month, day, minute and second show the padding, 14 h separates the two clocks, and
    // 120 ms has a trailing zero to drop.
    const DateTime t = MakeDate(2024, 3, 5, 14, 7, 9, 120);
    // A single letter names a whole standard pattern, so "d" gives the full date; "%d" forces the
    // custom meaning, the day alone. "fff" keeps the zero in 120 while "FFF" drops it.
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"yyyy/MM/dd", "2024/03/05"},
        {"yy-M-d", "24-3-5"},
        {"HH:mm:ss", "14:07:09"},
        {"h:mm tt", "2:07 PM"},
        {"hh t", "02 P"},
        {"fff", "120"},
        {"ss.FFF", "09.12"},
        {"ddd dddd", "Tue Tuesday"},
        {"MMM MMMM", "Mar March"},
        {"'at' HH\\h", "at 14h"},
        {"%d", "5"},
        {"d", "03/05/2024"},
        {"T", "14:07:09"},
        {"G", "03/05/2024 14:07:09"},
        {"s", "2024-03-05T14:07:09"},
        {"", "03/05/2024 14:07:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(t, c.pattern), c.text) << c.pattern;
    EXPECT_EQ(FormatDate(MakeDate(2024, 1, 1), "HH:mm:ss.FFF"), "00:00:00");  // an empty F drops its point
    EXPECT_EQ(ToText(t), "03/05/2024 14:07:09");

    // These cover an unclosed quote, an escape or % with nothing after it, letters that are not
    // supported and too long a run of f.
    for (const char* bad : {"'open", "zzz", "K", "ffffffff", "\\", "%", "X"})
        EXPECT_THROW(FormatDate(t, bad), FormatError) << bad;

    // Created this late because the checks above depend on the unchanged culture.
    CultureGuard guard;
    // The "/" in a pattern stands for the culture's date separator, so it is printed as a dot
    // below.
    CurrentCulture().dateSeparator = ".";
    // The default pattern goes through the same replacement, which is why ToText prints dots
    // although slashes are set here.
    CurrentCulture().dateTimePattern = "yyyy/MM/dd HH:mm";
    EXPECT_EQ(FormatDate(t, "yyyy/MM/dd"), "2024.03.05");
    EXPECT_EQ(ToText(t), "2024.03.05 14:07");
}

// ------------------------------------------------------------------- texts

TEST(TextHelpers, TrimRemovesUnicodeWhiteSpace) {
    // Literals such as "\xC2\xA0" "abc" are split because a hex escape takes in as many hex digits
    // as follow, and a, b and c are hex digits.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  abc  ", "abc"},
        {"\t\r\n abc\v\f", "abc"},
        {"\xC2\xA0" "abc" "\xC2\xA0", "abc"},          // U+00A0
        {"\xE3\x80\x80" "가나" "\xE3\x80\x80", "가나"},  // U+3000
        {"\xE2\x80\x82" "x" "\xE2\x80\x8A", "x"},        // U+2002, U+200A
        {"\xC2\x85" "x" "\xE2\x80\xA8", "x"},            // U+0085, U+2028
        {"\xE2\x80\x8B" "x", "\xE2\x80\x8B" "x"},        // U+200B is not white space
        {"a b", "a b"},
        {"   ", ""},
        {"", ""},
        {"x\xC3", "x\xC3"},  // a broken tail stays as it is
    };
    for (const auto& c : cases) EXPECT_EQ(Trim(c.in), c.out) << c.in;
    EXPECT_EQ(TrimStart("  a  "), "a  ");
    EXPECT_EQ(TrimEnd("  a  "), "  a");
    // The second argument replaces white space as what is trimmed; the hyphen between the letters
    // stays because trimming stops at the first other character.
    EXPECT_EQ(Trim("--a-b--", "-"), "a-b");
}

TEST(TextHelpers, InvariantCase) {
    EXPECT_EQ(ToUpperInvariant("level_Up"), "LEVEL_UP");
    // The capital of ÿ is U+0178, outside the Latin-1 block, so a fixed offset between the cases
    // does not work for it.
    EXPECT_EQ(ToUpperInvariant("éàüÿ"), "ÉÀÜŸ");
    // The micro sign U+00B5 becomes the Greek capital Mu, U+039C, in another block.
    EXPECT_EQ(ToUpperInvariant("ßµ"), "ßΜ");  // ß has no one-letter capital
    // The final sigma ς shares its capital Σ with the ordinary σ, so lowering the result again
    // cannot restore the text.
    EXPECT_EQ(ToUpperInvariant("αβγς привет"), "ΑΒΓΣ ПРИВЕТ");
    EXPECT_EQ(ToUpperInvariant("ｗｉｎ"), "ＷＩＮ");
    EXPECT_EQ(ToUpperInvariant("무기 a"), "무기 A");  // Hangul is unaffected
    EXPECT_EQ(ToLowerInvariant("ÉCOLE ПРИВЕТ ŁÓDŹ"), "école привет łódź");
    EXPECT_EQ(ToLowerInvariant("HP바"), "hp바");
}

TEST(TextHelpers, ComparisonAndSearch) {
    EXPECT_TRUE(EqualsIgnoreCase("HpBar", "hpbar"));
    EXPECT_TRUE(EqualsIgnoreCase("Éte", "éTE"));
    EXPECT_FALSE(EqualsIgnoreCase("HpBar", "HpBar2"));
    // Ignoring case puts a before B, whereas comparing the raw codes would put the capital B
    // first.
    EXPECT_LT(CompareIgnoreCase("apple", "BANANA"), 0);
    EXPECT_GT(CompareOrdinal("b", "a"), 0);
    EXPECT_LT(CompareOrdinal("B", "a"), 0);  // ordinal: upper case first
    EXPECT_LT(CompareOrdinal("ab", "abc"), 0);
    EXPECT_EQ(CompareOrdinal("가", "가"), 0);
    // UTF-16 order: a supplementary character (surrogates D800..) sorts before U+FF61.
    EXPECT_LT(CompareOrdinal("\xF0\x9F\x98\x80", "\xEF\xBD\xA1"), 0);

    EXPECT_TRUE(Contains("Prefabs/Item", "/It"));
    EXPECT_FALSE(Contains("Prefabs", "prefabs"));
    EXPECT_EQ(IndexOf("a-b-a", "a"), 0);
    // The search begins at index 1, but the result still counts from the start of the text.
    EXPECT_EQ(IndexOf("a-b-a", "a", 1), 4);
    EXPECT_EQ(LastIndexOf("a-b-a", "a"), 4);
    EXPECT_EQ(IndexOf("abc", "z"), -1);
    EXPECT_EQ(IndexOf("abc", 'c'), 2);
    EXPECT_EQ(LastIndexOf("a.b.c", '.'), 3);
    // An empty text is found where the search starts, even at the very end, index 3 of a length of
    // 3.
    EXPECT_EQ(IndexOf("abc", "", 3), 3);
    // A start beyond the end means not found, without an exception.
    EXPECT_EQ(IndexOf("abc", "a", 9), -1);
    EXPECT_TRUE(StartsWith("Sprite_1", "Sprite_"));
    EXPECT_TRUE(EndsWith("a.meta", ".meta"));
    // The suffix is longer than the text, so the lengths must be compared before the tail is
    // taken.
    EXPECT_FALSE(EndsWith("a", ".meta"));

    EXPECT_EQ(Replace("a,b,,c", ",", ""), "abc");
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");  // inserted text is not searched again
    // An empty search text leaves the input unchanged; it would otherwise match at every position
    // without moving forward.
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(TextHelpers, SplitOnCharacterSets) {
    using V = std::vector<std::string>;
    // Each character of the second argument separates on its own, so the two adjacent semicolons
    // enclose an empty piece.
    EXPECT_EQ(Split("a,b;;c", ",;"), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Split("a,b;;c", ",;", true), (V{"a", "b", "c"}));
    // Empty input still gives one empty piece; dropping empty pieces, as in the next check, leaves
    // an empty list.
    EXPECT_EQ(Split("", ","), (V{""}));
    EXPECT_EQ(Split("", ",", true), V{});
    EXPECT_EQ(Split("a\tb\r\nc", "\t\r\n", true), (V{"a", "b", "c"}));
    // The middle dot takes two bytes in UTF-8. Treating the set as single bytes would add an empty
    // piece between them.
    EXPECT_EQ(Split("가·나·다", "·"), (V{"가", "나", "다"}));  // a multi-byte separator
    EXPECT_EQ(Split(",a,", ","), (V{"", "a", ""}));
}

TEST(TextHelpers, Utf16) {
    // The emoji needs two UTF-16 units and the other three characters one each, giving 5, although
    // the UTF-8 text has 10 bytes.
    const std::string text = "가a\xF0\x9F\x98\x80é";  // 가 a 😀 é
    EXPECT_EQ(Utf16Length(text), 5u);
    const std::u16string u = Utf8ToUtf16(text);
    // An assertion, because the lines below index into the result.
    ASSERT_EQ(u.size(), 5u);
    EXPECT_EQ(u[0], 0xAC00);
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, are added to 0xD800, and its lower
    // ten, 0x200, to 0xDC00 for the next unit.
    EXPECT_EQ(u[2], 0xD83D);
    EXPECT_EQ(u[3], 0xDE00);
    EXPECT_EQ(Utf16ToUtf8(u), text);
    // Start and length count UTF-16 units, so the three units are the letter a and both halves of
    // the emoji.
    EXPECT_EQ(Utf16Substring(text, 1, 3), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16Substring(text, 0, 3), "가a");  // a cut inside a pair drops it
    EXPECT_EQ(Utf16Substring(text, 4), "é");
    // A start past the end gives an empty text, not an error.
    EXPECT_EQ(Utf16Substring(text, 9), "");

    // Broken input never reads past the end and becomes U+FFFD.
    EXPECT_EQ(Utf8ToUtf16("a\xE2\x82"), (std::u16string{u'a', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), (std::u16string{0xFFFD, 0xFFFD}));  // overlong
    // These three bytes would decode to U+D800, which is not valid in UTF-8, so each becomes its
    // own replacement character.
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80").size(), 3u);                    // encoded surrogate
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(TextHelpers, LetterOrDigitPerUtf16Unit) {
    // The test sees one unit at a time, so letters outside the basic plane cannot be recognised:
    // their halves are surrogates and count as neither letter nor digit.
    struct Case {
        char16_t unit;
        bool expected;
    } cases[] = {
        {u'a', true}, {u'Z', true}, {u'7', true}, {u'_', false}, {u' ', false}, {u'!', false},
        {0xAC00, true},  // 가
        {0xD7A3, true},  // 힣
        {0x3131, true},  // ㄱ
        {0x1100, true},  // conjoining jamo
        {0x4E00, true},  // 一
        {0x3042, true},  // あ
        {0x00E9, true},  // é
        {0x0416, true},  // Ж
        {0x0663, true},  // Arabic-Indic three
        {0xFF10, true},  // full-width zero
        {0x00D7, false}, // ×
        {0x3000, false}, // ideographic space
        {0x00B7, false}, // middle dot
        {0xD83D, false}, // a surrogate is neither
        {0xDE00, false},
    };
    // A failing unit is shown in hexadecimal to match the table.
    for (const auto& c : cases) EXPECT_EQ(IsLetterOrDigit(c.unit), c.expected) << std::hex << int(c.unit);
    // These agree with the trimming test: the ideographic space is white space and the zero-width
    // space is not.
    EXPECT_TRUE(IsWhiteSpace(0x3000));
    EXPECT_FALSE(IsWhiteSpace(0x200B));
}
