// The helper library: tolerant conversions, text edits, time texts, the
// shuffle bag, gap filling, amounts, colours, folders and tree searches.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "lib/SRandom.h"
#include "lib/ZQLib.h"
#include "lib/ZQMergeData.h"

using engine::GameObject;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row: the text (nullptr = absent) and what every conversion gives.
struct ConversionCase {
    const char* text;
    int32_t asInt;
    int64_t asLong;
    // Expected values are float literals and carry the same rounding as the conversion:
    // 2147483647.0f is held as 2147483648.
    float asFloat;   // NaN stands for not-a-number
    double asDouble;
    long double asDecimal;
    // True for texts that fit a 32-bit integer, so 2147483648 and 4.2 do not count although they
    // are numbers. isString merely asks for a text that is not empty, and a single space passes.
    bool isDigit;
    bool isString;
};

// NaN is unequal to itself, so a plain comparison would fail the NaN rows. Other values must match
// exactly, without a tolerance.
bool SameReal(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

// A text that cannot be converted gives 0, and each target type decides for itself: 1,234 is 0 as
// an integer but 1234 as a real, and 1e39 overflows a float but not a double.
TEST(ZQLibConvert, OneTableOfConversionRules) {
    const ConversionCase cases[] = {
        // text          int  long         float   double        decimal      digit  string
        {nullptr,          0, 0,           0.0f,   0.0,          0.0L,        false, false},
        {"",               0, 0,           0.0f,   0.0,          0.0L,        false, false},
        {" ",              0, 0,           0.0f,   0.0,          0.0L,        false, true},
        {"42",            42, 42,          42.0f,  42.0,         42.0L,       true,  true},
        {" 42 ",          42, 42,          42.0f,  42.0,         42.0L,       true,  true},
        {"+7",             7, 7,           7.0f,   7.0,          7.0L,        true,  true},
        {"-13",          -13, -13,         -13.0f, -13.0,        -13.0L,      true,  true},
        {"7a",             0, 0,           0.0f,   0.0,          0.0L,        false, true},
        {"4.2",            0, 0,           4.2f,   4.2,          4.2L,        false, true},
        {"1.5",            0, 0,           1.5f,   1.5,          1.5L,        false, true},
        {"1,234",          0, 0,           1234.0f, 1234.0,      1234.0L,     false, true},
        {"1,234.5",        0, 0,           1234.5f, 1234.5,      1234.5L,     false, true},
        {"1e3",            0, 0,           1000.0f, 1000.0,      0.0L,        false, true},  // no exponent in decimals
        {"NaN",            0, 0,           0.0f,   kNaN,         0.0L,        false, true},
        {" NaN",           0, 0,           static_cast<float>(kNaN), kNaN, 0.0L, false, true},  // only the exact text is 0
        {"2147483647", 2147483647, 2147483647, 2147483647.0f, 2147483647.0, 2147483647.0L, true, true},
        {"2147483648",     0, 2147483648LL, 2147483648.0f, 2147483648.0, 2147483648.0L, false, true},
        {"-2147483648", -2147483647 - 1, -2147483648LL, -2147483648.0f, -2147483648.0, -2147483648.0L, true, true},
        {"9223372036854775808", 0, 0,  9223372036854775808.0f, 9223372036854775808.0,
         9223372036854775808.0L, false, true},
        {"1e39",           0, 0,           0.0f,   1e39,         0.0L,        false, true},  // float overflow
        {"1e400",          0, 0,           0.0f,   0.0,          0.0L,        false, true},
        {"Infinity",       0, 0,           static_cast<float>(INFINITY), INFINITY, 0.0L, false, true},
        {"abc",            0, 0,           0.0f,   0.0,          0.0L,        false, true},
        {".",              0, 0,           0.0f,   0.0,          0.0L,        false, true},
    };
    for (const auto& c : cases) {
        std::string holder = c.text ? c.text : "";
        const std::string* text = c.text ? &holder : nullptr;
        const std::string label = c.text ? std::string("\"") + c.text + "\"" : "absent";
        EXPECT_EQ(ZQLib::ConvertInt(text), c.asInt) << label;
        EXPECT_EQ(ZQLib::ConvertLong(text), c.asLong) << label;
        EXPECT_TRUE(SameReal(ZQLib::ConvertFloat(text), c.asFloat)) << label << " float " << ZQLib::ConvertFloat(text);
        EXPECT_TRUE(SameReal(ZQLib::ConvertDouble(text), c.asDouble)) << label << " double " << ZQLib::ConvertDouble(text);
        EXPECT_EQ(ZQLib::Convertdecimal(text), c.asDecimal) << label;
        EXPECT_EQ(ZQLib::IsDigit(text), c.isDigit) << label;
        EXPECT_EQ(ZQLib::IsString(text), c.isString) << label;
    }
}

TEST(ZQLibConvert, DecimalsUnsignedArraysAndJson) {
    // This is 2^96 - 1, the largest .NET decimal. A long double with fewer than 96 significant
    // bits rounds both sides alike, so the check covers that the value is accepted, not its last
    // digits.
    EXPECT_EQ(ZQLib::Convertdecimal("79228162514264337593543950335"), 79228162514264337593543950335.0L);
    EXPECT_EQ(ZQLib::Convertdecimal("79228162514264337593543950336000"), 0.0L);  // beyond the decimal range
    EXPECT_EQ(ZQLib::Convertdecimal("-0.125"), -0.125L);

    EXPECT_EQ(ZQLib::ConvertUlong("18446744073709551615"), 18446744073709551615ull);
    EXPECT_EQ(ZQLib::ConvertUlong("-1"), 0u);
    EXPECT_EQ(ZQLib::ConvertUlong(nullptr), 0u);

    // Blanks around a piece are trimmed, and a piece that is no number becomes 0 instead of being
    // dropped, so four commas give five numbers. An empty text is one empty piece; an absent one
    // has none.
    EXPECT_EQ(ZQLib::ConvertIntArry("1, 2,x,,40"), (std::vector<int32_t>{1, 2, 0, 0, 40}));
    EXPECT_EQ(ZQLib::ConvertIntArry(""), (std::vector<int32_t>{0}));
    EXPECT_TRUE(ZQLib::ConvertIntArry(nullptr).empty());

    EXPECT_EQ(ZQLib::ConvertIntbyJson(nullptr), 0);
    EXPECT_EQ(ZQLib::ConvertIntbyJson(engine::MakeValue(int64_t{77})), 77);
    EXPECT_EQ(ZQLib::ConvertIntbyJson(engine::MakeValue("12")), 12);
    EXPECT_EQ(ZQLib::ConvertIntbyJson(engine::MakeValue(2.5)), 0);  // a non-integral real
    EXPECT_EQ(ZQLib::ConvertIntbyJson(engine::MakeValue(2.0)), 2);  // its text is "2"

    // Asks whether there is a value, not whether it is true: absent, null and empty text fail,
    // while the text 0 and the boolean false pass.
    EXPECT_FALSE(ZQLib::IsJSonData(nullptr));
    EXPECT_FALSE(ZQLib::IsJSonData(engine::MakeNull()));
    EXPECT_FALSE(ZQLib::IsJSonData(engine::MakeValue("")));
    EXPECT_TRUE(ZQLib::IsJSonData(engine::MakeValue("0")));
    EXPECT_TRUE(ZQLib::IsJSonData(engine::MakeValue(false)));
}

TEST(ZQLibText, IsEqualIgnoresCaseAndHandlesAbsentTexts) {
    const std::string a = "HpBar", b = "hpbar", c = "HpBar2";
    EXPECT_TRUE(ZQLib::IsEqual(a, b));
    EXPECT_FALSE(ZQLib::IsEqual(a, c));
    EXPECT_TRUE(ZQLib::IsEqual(nullptr, nullptr));
    EXPECT_FALSE(ZQLib::IsEqual(&a, nullptr));
    EXPECT_FALSE(ZQLib::IsEqual(nullptr, &a));
    // An empty text is still a text, so it does not equal an absent one.
    const std::string empty;
    EXPECT_FALSE(ZQLib::IsEqual(&empty, nullptr));
}

TEST(ZQLibText, Edits) {
    // Replaces the last occurrence, not the first or all of them, and a text without a match gives
    // nullopt rather than the unchanged input.
    EXPECT_EQ(ZQLib::ChangeString("a-b-a", "a", "c"), std::optional<std::string>("a-b-c"));
    EXPECT_EQ(ZQLib::ChangeString("a-b-a", "z", "c"), std::nullopt);

    // All places are replaced, provided the text contains an @ somewhere. Inserted text is not
    // searched again, so a replacement that contains the searched text does not loop: x@User
    // becomes x@User@User and stops.
    EXPECT_EQ(ZQLib::ConvertString("@User님, @User!", "@User", "Kim"), "Kim님, Kim!");
    // A name that is itself the searched text: each place replaced once, and it ends.
    EXPECT_EQ(ZQLib::ConvertString("@User and @User", "@User", "@User"), "@User and @User");
    EXPECT_EQ(ZQLib::ConvertString("x@User", "@User", "@User@User"), "x@User@User");
    EXPECT_EQ(ZQLib::ConvertString("User and User", "User", "Kim"), "User and User");  // no "@": unchanged
    EXPECT_EQ(ZQLib::ConvertString("mail@ home", "home", "Kim"), "mail@ Kim");           // "@" anywhere counts

    struct Case {
        // The extension starts at the last dot, so a.b.c loses .c, but a dot in first place does
        // not count. The path ends at the last slash, so a/b/ leaves an empty name.
        const char* in;
        const char* noExt;
        const char* noPath;
    } paths[] = {
        {".hidden", ".hidden", ".hidden"},
        {"a.b.c", "a.b", "a.b.c"},
        {"name", "name", "name"},
        {"dir/file.tsv", "dir/file", "file.tsv"},
        {"a/b/", "a/b/", ""},
        {"", "", ""},
    };
    for (const auto& p : paths) {
        EXPECT_EQ(ZQLib::DelExtString(p.in), p.noExt) << p.in;
        EXPECT_EQ(ZQLib::DelPathString(p.in), p.noPath) << p.in;
    }
}

TEST(ZQLibText, AmountsAndColours) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"999", "999"}, {"12", "12"}, {"", ""}, {"1000", "1.00K"}, {"12345", "12.34K"},
        {"1234567", "1.23M"}, {"123456789", "123.45M"}, {"1234567890", "1.23B"},
        {"9999999999999", "9.99T"}, {"99999999999998", "99.99T"}, {"99999999999999", "MAX"},
        {"123456789012345678901234", "MAX"},
    };
    // Digits are cut, not rounded: 12345 shows as 12.34K. At 99999999999999 the text turns to MAX.
    // The 24-digit row does not fit 64 bits, so the amount cannot simply be parsed as an integer.
    for (const auto& c : cases) EXPECT_EQ(ZQLib::ConvertMoney(c.in), c.out) << c.in;
    const char* suffixes[] = {"", "K", "M", "B", "T", "Q", "MAX"};
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(ZQLib::GetValueMoney(n), suffixes[n]);
    EXPECT_EQ(ZQLib::GetValueMoney(-1), "MAX");

    // The byte is split into three bits, two bits for green and three bits. A step is worth 0.25
    // and the value stops at 1, so a full outer field of 7 gives 1.0 and green's full 3 gives
    // 0.75.
    const engine::Color white = ZQLib::ConvertColor(0xFF);
    EXPECT_EQ(white, engine::Color(1.0f, 0.75f, 1.0f, 1.0f));
    EXPECT_EQ(ZQLib::ConvertColor(0x00), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(ZQLib::ConvertColor(0b00100001), engine::Color(0.25f, 0, 0.25f, 1));
    EXPECT_EQ(ZQLib::ConvertColorNumber(white), 0b11110111);  // green loses a step: 3 -> 2
    EXPECT_EQ(ZQLib::ConvertColorNumber(engine::Color(0, 0, 0, 1)), 0);
    EXPECT_EQ(ZQLib::ConvertColorNumber(engine::Color(9, 9, 9, 1)), 0xFF);  // out of range stays in its bits

    EXPECT_TRUE(ZQLib::CompareColor({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, 0.0f));  // alpha ignored
    EXPECT_TRUE(ZQLib::CompareColor({0.3f, 0, 0, 1}, {0, 0.4f, 0, 1}, 0.51f));            // a distance of 0.5
    EXPECT_FALSE(ZQLib::CompareColor({0.3f, 0, 0, 1}, {0, 0.4f, 0, 1}, 0.49f));
}

// ------------------------------------------------------------ time texts

namespace {
class ZQLibTime : public ::testing::Test {
protected:
    // The hook and the device clock are static state. TearDown runs even after a failed ASSERT, so
    // no test here passes its clock or translation on to the next.
    void TearDown() override {
        ZQLib::g_Localize = nullptr;
        engine::Device::Reset();
    }
};
}  // namespace

// Fractions are cut, and each form holds up to and including its limit: 60 reads 00:60 and 3600
// reads 60:00, while 61 and 3601 take the next form. Past 86400 the text shows days and hours
// alone. The 1e30 row comes out as 9e18 seconds, below the 64-bit limit of about 9.22e18.
TEST_F(ZQLibTime, GetTimeStringTable) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {0, ""},
        {-5, ""},
        {kNaN, ""},
        {0.5, "00:00"},
        {59.9, "00:59"},
        {60, "00:60"},
        {61, "01:01"},
        {3599, "59:59"},
        {3600, "60:00"},
        {3601, "1:00:01"},
        {3661, "1:01:01"},
        {86400, "24:00:00"},
        {86400 + 3600 + 60 + 1, "1일1시"},
        {10 * 86400 + 23 * 3600, "10일23시"},
        {1e30, "104166666666666일16시"},  // held inside 64 bits, no overflow
    };
    for (const auto& c : cases) EXPECT_EQ(ZQLib::GetTimeString(c.seconds), c.text) << c.seconds;
}

TEST_F(ZQLibTime, PatternsGoThroughTheLocalisationHook) {
    ZQLib::g_Localize = [](const std::string& key) -> std::string {
        if (key == "{0}일{1}시") return "{0}d {1}h";
        if (key == "{0:00}:{1:00}") return "{0:00}m{1";  // a broken translation
        return key;
    };
    // 90000 is 86400 + 3600, one day and one hour. For 61 the hook returns a pattern with an
    // unclosed brace, and the source form has to be used instead. 90061 leaves 3661 after the day,
    // hence 01:01:01.
    EXPECT_EQ(ZQLib::GetTimeString(90000), "1d 1h");
    EXPECT_EQ(ZQLib::GetTimeString(61), "01:01");  // falls back to the source pattern
    EXPECT_EQ(ZQLib::GetDateString(90061), "1일 01:01:01");
}

TEST_F(ZQLibTime, DateTextsFollowTheDeviceClock) {
    // Freezes the present at 07:08:09, which fixes the two Before cases: 08:09:10 is 1:01:01
    // ahead, and midnight of the same day has passed.
    engine::Device::SetLocalClock([] { return engine::MakeDate(2024, 3, 5, 7, 8, 9); });
    EXPECT_EQ(ZQLib::GetTodayStringbyDay(), "2024_3_5");
    EXPECT_EQ(ZQLib::GetTodayString(), "2024_3_5_7_8_9");
    EXPECT_EQ(ZQLib::GetStringDate(engine::MakeDate(2024, 12, 1)), "2024/12/01");
    EXPECT_EQ(ZQLib::GetStringDateBefore(engine::MakeDate(2024, 3, 5, 8, 9, 10)), "1:01:01");
    EXPECT_EQ(ZQLib::GetStringDateBefore(engine::MakeDate(2024, 3, 5)), "");  // already past
    // Hours take at least two digits here and do not roll into days: 360005 seconds give
    // 100:00:05. GetTimeString writes the same 3661 seconds as 1:01:01, so the two are not
    // interchangeable.
    EXPECT_EQ(ZQLib::GetDateStringbyTime(3661), "01:01:01");
    EXPECT_EQ(ZQLib::GetDateStringbyTime(100 * 3600 + 5), "100:00:05");
    EXPECT_EQ(ZQLib::GetDateString(2 * 86400 + 3 * 3600 + 4 * 60 + 5), "2일 03:04:05");
}

// ---------------------------------------------------------------- random

TEST(ZQLibRandom, RangeRules) {
    // The upper bound is excluded, so -2 to 3 has five values. A fair draw would practically never
    // miss one of them in 400 rounds, and the fixed seed makes the outcome repeatable.
    ZQLib::RandomInit(1234);
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) {
        const int32_t v = ZQLib::Random(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(ZQLib::Random(7, 7), 7);
    EXPECT_THROW(ZQLib::Random(3, 2), std::invalid_argument);
    // The span between these bounds is 4294967295, too wide for a signed 32-bit subtraction, so
    // max - min must not be computed in int32_t.
    const int32_t wide = ZQLib::Random(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    EXPECT_LT(wide, std::numeric_limits<int32_t>::max());

    ZQLib::RandomInit(99);
    std::vector<int32_t> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(ZQLib::Random(0, 1000));
    ZQLib::RandomInit(99);
    for (int i = 0; i < 20; ++i) b.push_back(ZQLib::Random(0, 1000));
    EXPECT_EQ(a, b);  // a seed replays
}

TEST(ZQLibRandom, ShuffleBag) {
    ZQLib::RandomInit(5);
    // The bag starts with 0 to n - 1 and each draw takes one out, so three draws give each number
    // once. An empty bag answers -1, which is not among the numbers it holds. The bag is static,
    // so a Create in one place discards what another had left.
    SRandom::Create(3);
    EXPECT_EQ(SRandom::GetCount(), 3);
    std::multiset<int32_t> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(SRandom::GetNextValue());
    EXPECT_EQ(drawn, (std::multiset<int32_t>{0, 1, 2}));
    EXPECT_EQ(SRandom::GetNextValue(), -1);
    EXPECT_EQ(SRandom::GetCount(), 0);

    SRandom::Create(50);
    SRandom::GetNextValue();
    SRandom::Create(2);  // a new Create drops what was left
    EXPECT_EQ(SRandom::GetCount(), 2);
    SRandom::Create(0);
    EXPECT_EQ(SRandom::GetNextValue(), -1);
    SRandom::Create(-4);
    EXPECT_EQ(SRandom::GetCount(), 0);

    // Every order of three turns up: the draw is not biased to one.
    std::set<std::vector<int32_t>> orders;
    // Three numbers have 3! = 6 orders. A fair draw misses one of them in 200 rounds with a chance
    // of about 6 * (5/6)^200, near 1 in 10^15.
    for (int round = 0; round < 200; ++round) {
        SRandom::Create(3);
        std::vector<int32_t> order;
        for (int i = 0; i < 3; ++i) order.push_back(SRandom::GetNextValue());
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 6u);
}

// ------------------------------------------------------------ gap filling

TEST(ZQLibMerge, FillsRunsOfZeros) {
    // Zeros are gaps, filled on a straight line between their neighbours: between 3 and 9 with two
    // gaps the step is (9 - 3) / 3 = 2, giving 5 and 7. In {0, 0, 4} the first zero serves as the
    // left value, so the middle becomes 2. A gap at the end has no right value and stays zero.
    struct Case {
        std::vector<double> in, out;
    } cases[] = {
        {{5, 0, 0, 8}, {5, 6, 7, 8}},
        {{0, 0, 4}, {0, 2, 4}},
        {{5, 0, 0}, {5, 0, 0}},
        {{1, 0, 3, 0, 0, 9}, {1, 2, 3, 5, 7, 9}},
        {{7}, {7}},
        {{}, {}},
        {{0, 0}, {0, 0}},
        {{10, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0}},
        {{1, 0, 2, 0, 0}, {1, 1.5, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        ZQMergeData merge;
        const std::vector<double> result = merge.MergeData(c.in);
        ASSERT_EQ(result.size(), c.out.size());
        for (std::size_t i = 0; i < result.size(); ++i) EXPECT_DOUBLE_EQ(result[i], c.out[i]) << i;
        EXPECT_EQ(merge.m_kRetList, result);
        EXPECT_EQ(merge.m_kList, c.in);
    }
    ZQMergeData merge;
    merge.MergeData({1, 0, 2});
    EXPECT_EQ(merge.ToString(), "1\n1.5\n2\n");
}

// --------------------------------------------------------------- folders

TEST(ZQLibFolders, DirectoryFuctionListsFilesOnly) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zqlib_dir_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "a.tsv") << "x";
    std::ofstream(dir / "b.meta") << "y";
    std::ofstream(dir / "sub" / "c.tsv") << "z";

    // Directory entries come in no fixed order, so the pairs go into a set. The subfolder and its
    // file must not appear: the listing stays on one level.
    std::set<std::pair<std::string, std::string>> got;
    ZQLib::DirectoryFuction(dir.string(), [&](const std::string& full, const std::string& name) {
        got.insert({full, name});
    });
    EXPECT_EQ(got, (std::set<std::pair<std::string, std::string>>{{(dir / "a.tsv").string(), "a.tsv"},
                                                                   {(dir / "b.meta").string(), "b.meta"}}));
    fs::remove_all(dir);
    EXPECT_THROW(ZQLib::DirectoryFuction(dir.string(), [](const std::string&, const std::string&) {}),
                 fs::filesystem_error);
}

TEST(ZQLibFolders, DataFolderMembersStayInsideThePrivateFolder) {
    namespace fs = std::filesystem;
    // The data root is global and has to be put back at the end, before the folder it points to is
    // removed.
    const fs::path saved = engine::DataFolder::Root();
    // Two levels deep, since pathForDocumentsPath answers the parent of the root, and that parent
    // then belongs to this run too.
    const fs::path root = fs::temp_directory_path() / ("zqlib_data_" + std::to_string(::getpid())) / "zqgame";
    fs::remove_all(root.parent_path());
    fs::create_directories(root);
    engine::DataFolder::SetRoot(root);

    EXPECT_EQ(ZQLib::pathForDocumentsPath(), root.parent_path().generic_string());

    ZQLib::MakeDir("Capture/Day");
    EXPECT_TRUE(fs::is_directory(root / "Capture" / "Day"));
    ZQLib::MakeDir("../../escape");  // kept inside the private folder
    EXPECT_FALSE(fs::exists(root.parent_path().parent_path() / "escape"));
    EXPECT_TRUE(fs::is_directory(root / "escape"));

    std::ofstream(root / "Capture" / "shot_1.png") << "1";
    std::ofstream(root / "Capture" / "shot_2.png") << "2";
    std::ofstream(root / "Capture" / "Day" / "deep.png") << "3";
    ZQLib::DeleteFile("Capture", "_2");
    EXPECT_TRUE(fs::exists(root / "Capture" / "shot_1.png"));
    EXPECT_FALSE(fs::exists(root / "Capture" / "shot_2.png"));

    ZQLib::DelDir("Capture");
    EXPECT_FALSE(fs::exists(root / "Capture" / "shot_1.png"));
    EXPECT_FALSE(fs::exists(root / "Capture" / "Day" / "deep.png"));
    EXPECT_TRUE(fs::is_directory(root / "Capture" / "Day"));  // folders are kept

    ZQLib::DelDir("missing");  // logged, not thrown
    ZQLib::DeleteFile("missing", "x");

    engine::DataFolder::SetRoot(saved);
    fs::remove_all(root.parent_path());
}

// ---------------------------------------------------------- object tree

namespace {
class ZQLibTree : public ::testing::Test {
protected:
    // The tests never delete what Create gives them; the runtime's state outlives a test. Reset on
    // both sides gives each tree test a fresh start and leaves nothing for others.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};
}  // namespace

// The search goes down one branch before the next sibling and includes the starting object, which
// is why HpBar under First wins over HPBAR under Second.
TEST_F(ZQLibTree, FindChildSearchesDepthFirstIgnoringCase) {
    GameObject* root = GameObject::Create("Panel");
    GameObject* first = GameObject::Create("First", root);
    GameObject* second = GameObject::Create("Second", root);
    GameObject* deep = GameObject::Create("HpBar", first);
    GameObject::Create("HPBAR", second);
    EXPECT_EQ(ZQLib::FindChild(root, "hpbar"), deep);  // the one under the earlier child
    EXPECT_EQ(ZQLib::FindChild(root, "panel"), root);  // the root itself first
    EXPECT_EQ(ZQLib::FindChild(root, "none"), nullptr);
    EXPECT_EQ(ZQLib::FindChild(root, ""), nullptr);
    EXPECT_EQ(ZQLib::FindChild(nullptr, "HpBar"), nullptr);
    second->SetActive(false);
    EXPECT_EQ(ZQLib::FindChild(second, "hpbar")->name(), "HPBAR");  // inactive objects are searched too

    EXPECT_EQ(ZQLib::GetObjectPath(deep), "Panel/First/HpBar");
    EXPECT_EQ(ZQLib::GetObjectPath(root), "Panel");
    // Climbs from the object itself, so its own name can match. Unlike FindChild it respects case.
    EXPECT_EQ(ZQLib::SearchParent(deep, "Panel"), root);
    EXPECT_EQ(ZQLib::SearchParent(deep, "panel"), nullptr);  // exact names here
    EXPECT_EQ(ZQLib::SearchParent(deep, "HpBar"), deep);
    EXPECT_EQ(ZQLib::SearchObject(root, deep), deep);
    EXPECT_EQ(ZQLib::FindChildbyObject(first, second), nullptr);

    // The list comes in the same depth-first order as the search: Panel, First, HpBar, Second,
    // HPBAR.
    std::vector<GameObject*> all;
    ZQLib::SubAddChildList(all, root);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], root);
    EXPECT_EQ(all[1], first);
    EXPECT_EQ(all[2], deep);
    EXPECT_EQ(all[3], second);
}

TEST_F(ZQLibTree, RecursiveSettersAndParenting) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* leaf = GameObject::Create("Leaf", child);
    ZQLib::SetObjectTag(root, "Mob");
    ZQLib::SetObjectLayer(root, 5);
    EXPECT_EQ(leaf->tag(), "Mob");
    EXPECT_EQ(leaf->layer(), 5);

    GameObject* holder = GameObject::Create("Holder");
    holder->layer(3);
    holder->transform().localPosition({10, 0, 0});
    child->transform().localPosition({1, 2, 3});
    // SetParent clears the local position and hands the new parent's layer down the subtree, so
    // the leaf goes from 5 to 3.
    ZQLib::SetParent(child, holder);
    EXPECT_EQ(child->parent(), holder);
    EXPECT_EQ(child->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(leaf->layer(), 3);
    // A world position, found by a name whose case is ignored: the holder's 10 plus two local
    // zeros. Had the child kept {1, 2, 3}, this would be {11, 2, 3}. An unknown name gives zero,
    // the same answer as for an object at the origin.
    EXPECT_EQ(ZQLib::GetPostion(holder, "leaf"), engine::Vector3(10, 0, 0));
    EXPECT_EQ(ZQLib::GetPostion(holder, "nothing"), engine::Vector3::zero());

    ZQLib::ClearAllChild(holder);
    EXPECT_TRUE(holder->children().empty());
    EXPECT_FALSE(holder->IsDestroyed());
}

TEST_F(ZQLibTree, AddChildClonesUnderTheParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->layer(4);
    GameObject* templ = GameObject::Create("Row");
    GameObject::Create("Label", templ);
    templ->transform().localPosition({5, 5, 5});
    templ->transform().localScale({2, 2, 2});
    templ->layer(1);

    // Position and scale are reset to zero and one whatever the template holds, and the parent's
    // layer goes to the clone alone. SetParent differs here: it changes the layer of the children
    // as well.
    GameObject* clone = ZQLib::AddChild(parent, templ);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, templ);
    EXPECT_EQ(clone->parent(), parent);
    EXPECT_EQ(clone->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(clone->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(clone->layer(), 4);
    ASSERT_EQ(clone->children().size(), 1u);
    EXPECT_EQ(clone->children()[0]->layer(), 0);  // not recursive
    EXPECT_EQ(ZQLib::AddChild(parent, nullptr), nullptr);
}

TEST_F(ZQLibTree, FindObjectTakesTheNearestTaggedObject) {
    GameObject* far = GameObject::Create("Far");
    far->tag("Mob");
    far->transform().position({10, 0, 0});
    GameObject* near = GameObject::Create("Near");
    near->tag("Mob");
    near->transform().position({2, 0, 0});
    // Near and Tie are both 2 away from the origin, so the order in which objects are visited
    // decides between them.
    GameObject* tie = GameObject::Create("Tie");
    tie->tag("Mob");
    tie->transform().position({-2, 0, 0});
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->tag("Mob");
    hidden->transform().position({0.5f, 0, 0});
    // At 0.5 this would be the nearest if inactive objects took part; FindChild, by contrast, does
    // search them.
    hidden->SetActive(false);

    EXPECT_EQ(ZQLib::FindObject("Mob", engine::Vector3::zero()), tie);  // a later one at an equal distance wins
    // From here Far is 1 away, Near 7 and Tie 11.
    EXPECT_EQ(ZQLib::FindObject("Mob", {9, 0, 0}), far);
    EXPECT_EQ(ZQLib::FindObject("", engine::Vector3::zero()), nullptr);
    EXPECT_EQ(ZQLib::FindObject("Nothing", engine::Vector3::zero()), nullptr);
    // One at distance 0 is replaced by any later one.
    EXPECT_EQ(ZQLib::FindObject("Mob", {10, 0, 0}), near);
}
