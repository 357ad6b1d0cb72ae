// The display rules and small helpers of ZQGlobal, as tables of cases; the
// ones that read tables, the inventory or the scene run on the booted game.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "battle/ZQHero.h"
#include "battle/ZQObject.h"
#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/ZQLib.h"
#include "tests/support/GameFixture.h"

namespace {

using ZQEnum::BUYLIMIT;
using ZQEnum::COIN;
using ZQEnum::PROPERTYPE;

// Installs a translation for the test's lifetime.
class Translation {
public:
    // The current hook is saved before it is replaced. The new one looks up a single phrase and
    // hands any other text back unchanged, so only that phrase changes under test.
    Translation(const std::string& from, const std::string& to) : saved_(ZQLib::g_Localize) {
        std::map<std::string, std::string> table{{from, to}};
        // The table is moved into the closure because the hook is called long after the
        // constructor's local has gone.
        ZQLib::g_Localize = [table = std::move(table)](const std::string& s) {
            auto it = table.find(s);
            return it == table.end() ? s : it->second;
        };
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT;
    // otherwise the translation would leak into later tests through the global.
    ~Translation() { ZQLib::g_Localize = saved_; }
    // A copy would put the saved hook back when it dies, ending the translation while the first
    // object is still in scope.
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

private:
    std::function<std::string(const std::string&)> saved_;
};

// Alpha is compared with 1 and not with want.a, so the colour tables need only state red, green
// and blue. EXPECT lets every wrong channel be reported in one run.
void ExpectColor(const engine::Color& got, const engine::Color& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.r, want.r) << what;
    EXPECT_FLOAT_EQ(got.g, want.g) << what;
    EXPECT_FLOAT_EQ(got.b, want.b) << what;
    EXPECT_FLOAT_EQ(got.a, 1.0f) << what;
}

// The cases are plain integers cast to COIN so that values outside the named coins can be tried
// too: 19 and -1 come back as their own decimal text for both icon and name.
TEST(GlobalTexts, CurrencyIconsAndNames) {
    struct Case {
        int coin;
        const char *icon, *name;
    } cases[] = {
        {0, "exp", "경험치"},       {1, "gold", "골드"},          {2, "dia", "다이아"},
        {3, "Emerald", "에메랄드"}, {4, "Cube", "강화석"},        {5, "TICKET", "황금 나뭇잎"},
        {6, "STATSPOINT", "스탯포인트"}, {7, "STAGE", "STAGE"},   {8, "ADVENTURE", "ADVENTURE"},
        {9, "DUNJUN", "DUNJUN"},    {10, "LEVEL", "LEVEL"},       {11, "DICE", "특성나뭇잎"},
        {12, "WIND", "바람 속성"},  {13, "WATER", "물 속성"},     {14, "LAND", "땅 속성"},
        {15, "FIRE", "불 속성"},    {16, "OPTION", "OPTION"},     {17, "GoldKey", "마일리지"},
        {18, "Icon_Ad_03", "AD"},   {19, "19", "19"},             {-1, "-1", "-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZQGlobal::GetCoinSpriteStr(static_cast<COIN>(c.coin)), c.icon) << c.coin;
        EXPECT_EQ(ZQGlobal::GetCoinStr(static_cast<COIN>(c.coin)), c.name) << c.coin;
    }
}

// A price of zero reads as free for gold, but an AD price shows the advertisement label whatever
// the amount, here for both 0 and 300.
TEST(GlobalTexts, PriceLabelsAndSummonPrices) {
    Translation tr("광고보기", "Watch ad");
    EXPECT_EQ(ZQGlobal::GetPrice(0, COIN::GOLD), "무료");
    EXPECT_EQ(ZQGlobal::GetPrice(1500, COIN::GEM), "1500");
    EXPECT_EQ(ZQGlobal::GetPrice(0, COIN::AD), "Watch ad");
    EXPECT_EQ(ZQGlobal::GetPrice(300, COIN::AD), "Watch ad");

    // Eleven draws cost ten times a single one and 33 cost three times that: type 0 goes 50, 500,
    // 1500. An unlisted type or count, such as two draws or type 4, gives 0.
    struct Case {
        int type, count, price;
    } cases[] = {
        {0, 1, 50},   {0, 11, 500},   {0, 33, 1500}, {1, 1, 50},    {1, 33, 1500}, {2, 1, 500}, {2, 11, 5000},
        {2, 33, 15000}, {3, 1, 300},  {3, 11, 3000}, {3, 33, 9000}, {0, 2, 0},     {0, 0, 0},   {4, 1, 0},
        {-1, 11, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ZQGlobal::GachaPrice(c.type, c.count), c.price) << c.type << "x" << c.count;
}

// The record's count becomes the number before the slash, while the number after it belongs to the
// limit kind. Kinds 0 and 12 have no label.
TEST(GlobalTexts, BuyLimitLabelsCarryTheAmount) {
    ZQStruct::SLOTITEM one;
    one.NCount(1);
    struct Case {
        int limit;
        const char* label;
    } cases[] = {
        {0, ""},
        {1, "계정당 1회 구매가능(1/1)"},
        {2, "계정당 3회 구매가능(1/3)"},
        {3, "1일 1회 구매가능(1/1)"},
        {4, "주 1회 구매가능(1/1)"},
        {5, "월 1회 구매가능(1/1)"},
        {6, "1일 10회 구매가능(1/10)"},
        {7, "1일 3회 구매가능(1/3)"},
        {8, "계정당 2회 구매가능(1/2)"},
        {9, "1일 2회 구매가능(1/2)"},
        {10, "주 2회 구매가능(1/2)"},
        {11, "1일 5회 구매가능(1/5)"},
        {12, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ZQGlobal::GetBuyLimit(static_cast<BUYLIMIT>(c.limit), one), c.label) << c.limit;

    // The translation key is the template with {0} still in it, so the lookup has to come before
    // the count is filled in. The stray {x} shows that only {0} is replaced.
    Translation tr("1일 2회 구매가능({0}/2)", "Twice a day ({0}/2) {x}");
    EXPECT_EQ(ZQGlobal::GetBuyLimit(BUYLIMIT::DAY_2, one), "Twice a day (1/2) {x}");
    // A whole count prints without decimals, as in 1/2 above, and a fractional one keeps its
    // fraction, as in 1.5/2.
    ZQStruct::SLOTITEM half;
    half.NCount(1.5);
    EXPECT_EQ(ZQGlobal::GetBuyLimit(BUYLIMIT::DAY_2, half), "Twice a day (1.5/2) {x}");
}

// The fallbacks differ by direction: a number outside 1 to 5 gets the word for grade 6, while an
// unknown word gets grade 0.
TEST(GlobalRules, RarityNamesWordsAndColours) {
    const std::pair<int, const char*> names[] = {{0, "신화"}, {1, "일반"}, {2, "고급"}, {3, "레어"},
                                                 {4, "영웅"}, {5, "전설"}, {6, "신화"}, {7, "신화"}};
    for (auto [n, word] : names) EXPECT_EQ(ZQGlobal::GetItemGroupName(n), word) << n;

    // Words must match exactly: a trailing space, an empty string or a digit is not a grade and
    // gives 0.
    const std::pair<const char*, int> grades[] = {{"일반", 1}, {"고급", 2}, {"레어", 3}, {"영웅", 4}, {"전설", 5},
                                                  {"신화", 6}, {"불멸", 0}, {"일반 ", 0}, {"", 0},   {"3", 0}};
    for (auto [word, g] : grades) EXPECT_EQ(ZQGlobal::GetItemGrade(word), g) << word;

    const std::pair<int, engine::Color> groups[] = {
        {1, {1, 1, 1}}, {2, {0, 1, 0}}, {3, {1, 235 / 255.0f, 4 / 255.0f}}, {4, {0.67f, 0.2f, 1}},
        {5, {1, 0, 0}}, {6, {0, 1, 1}}, {0, {0, 1, 1}},
    };
    for (const auto& [g, c] : groups) ExpectColor(ZQGlobal::GetItemGroupColor(g), c, "group " + std::to_string(g));

    // Elements 0 to 3 have their own tint; 4 and the undefined 9 both fall back to white.
    const std::pair<int, engine::Color> elements[] = {
        {0, {0.32f, 0.18f, 0.5214f}}, {1, {0.9137f, 0.5529412f, 0.23f}}, {2, {0.82f, 0.24f, 0.13f}},
        {3, {0.282f, 0.443f, 0.83f}}, {4, {1, 1, 1}},                    {9, {1, 1, 1}},
    };
    for (const auto& [e, c] : elements)
        ExpectColor(ZQGlobal::GetItemPropertyColor(static_cast<PROPERTYPE>(e)), c, "element " + std::to_string(e));
}

// Names exist for 1 to 11 only, so both neighbours, 0 and 12, and a negative index must give an
// empty string.
TEST(GlobalRules, OptionNamesColoursAndLevelTables) {
    const char* names[] = {"",          "추가 공격력", "치명타데미지",          "추가 체력", "추가 체력 회복량",
                           "추가 마나", "추가 마나 회복량", "몬스터 처치 골드 획득량", "명중",      "회피",
                           "추가 경험치", "상태 이상 저항", ""};
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(ZQGlobal::GetAddPowerName(i), names[i]) << i;
    EXPECT_EQ(ZQGlobal::GetAddPowerName(-1), "");

    // Option grades have their own palette: grade 3 is magenta here but yellow as an item group,
    // and grade 0 is white here but cyan there.
    const std::pair<int, engine::Color> colours[] = {
        {1, {1, 1, 1}}, {2, {0, 1, 0}}, {3, {1, 0, 1}}, {4, {0.5f, 0.02f, 1}},
        {5, {1, 0, 0}}, {6, {0, 1, 1}}, {0, {1, 1, 1}}, {7, {1, 1, 1}},
    };
    for (const auto& [g, c] : colours) ExpectColor(ZQGlobal::_GetAddPowerColor(g), c, "grade " + std::to_string(g));

    // Grades outside 1 to 11 fall back to a power of 1, so 12 drops from 5000 to 1.
    const std::pair<int, int> power[] = {{0, 1},    {1, 1},    {2, 2},    {3, 5},     {4, 18},    {5, 25},    {6, 100},
                                         {7, 300},  {8, 550},  {9, 1000}, {10, 2000}, {11, 5000}, {12, 1},    {-5, 1}};
    for (auto [g, v] : power) EXPECT_EQ(ZQGlobal::GetGradePowerValue(g), v) << g;

    // Levels outside 1 to 9 share the value of level 10, so 0 and -1 give 200000 and not the
    // smallest step.
    const std::pair<int, int> levels[] = {{0, 200000},  {1, 100},    {2, 500},    {3, 1600},   {4, 4800},  {5, 12000},
                                          {6, 25000},   {7, 48000},  {8, 80000},  {9, 130000}, {10, 200000}, {-1, 200000}};
    for (auto [lv, v] : levels) EXPECT_EQ(ZQGlobal::GetRateLevelCount(lv), v) << lv;

    EXPECT_EQ(ZQGlobal::GetOptionPower(3), ZQEnum::OPTIONPOWER::AddHP);
    EXPECT_EQ(ZQGlobal::GetOptionPower(11), ZQEnum::OPTIONPOWER::State);
}

TEST(GlobalRules, ChancesNeverSucceedAtZeroOrBelow) {
    engine::Device::Seed(2024);
    // The chance falls in a straight line, 1 - level / 70: level 35 gives 0.5 and level 140 gives
    // -1. It is not clamped, so the roll itself has to cope with negative chances.
    const std::pair<int, float> relic[] = {{0, 1.0f}, {35, 0.5f}, {70, 0.0f}, {140, -1.0f}};
    for (auto [lv, p] : relic) EXPECT_NEAR(ZQGlobal::GetReliceRate(lv), p, 1e-6f) << lv;

    int half = 0;
    // IsRate takes a fraction and IsRatePercent a percentage, so 1 and 100 both mean certainty.
    // ASSERT ends the loop at the first miss instead of reporting thousands.
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(ZQGlobal::IsRate(1));
        ASSERT_TRUE(ZQGlobal::IsRatePercent(100));
        ASSERT_FALSE(ZQGlobal::IsRate(0));
        ASSERT_FALSE(ZQGlobal::IsRatePercent(0));
        // Level 71 is the first past the zero point, about -0.014, and must fail just as a plain 0
        // does.
        ASSERT_FALSE(ZQGlobal::IsRate(ZQGlobal::GetReliceRate(71)));
        ASSERT_FALSE(ZQGlobal::IsRate(-1));
        half += ZQGlobal::IsRatePercent(50) ? 1 : 0;
    }
    // Over 10000 draws the standard deviation is 0.005, so the tolerance of 0.03 is six of them
    // wide.
    EXPECT_NEAR(half / 10000.0, 0.5, 0.03);
}

TEST(GlobalRules, OptionRollsFollowTheirShares) {
    engine::Device::Seed(7);
    // The shares add up to 1, which the chi-square sum below relies on for its expected counts.
    const std::map<int, double> share = {{1, 0.23}, {2, 0.20}, {3, 0.30}, {4, 0.20}, {5, 0.05}, {6, 0.02}};
    std::map<int, int> grades, kinds;
    const int n = 50000;
    for (int i = 0; i < n; ++i) {
        ++grades[ZQGlobal::GetGradeRandom()];
        ++kinds[ZQGlobal::GetGradeRandomValue()];
    }
    double chi = 0;
    // Each grade adds its squared deviation over its expected count: grade 6 expects 1000 rolls,
    // so being 100 off adds 10. Looking up a grade that was never rolled inserts a zero, so its
    // absence shows up in this sum and not in the size check below.
    for (const auto& [g, p] : share) chi += (grades[g] - p * n) * (grades[g] - p * n) / (p * n);
    EXPECT_LT(chi, 20.52);  // chi-square, 5 degrees of freedom, p = 0.001
    EXPECT_EQ(grades.size(), 6u);
    EXPECT_EQ(kinds.size(), 10u);  // 1..10: the status resistance is never rolled
    // Map keys are sorted, so ten distinct keys running from 1 to 10 leave no gap.
    EXPECT_EQ(kinds.begin()->first, 1);
    EXPECT_EQ(kinds.rbegin()->first, 10);
}

// ---------------------------------------------------------- on the game ----

class GlobalsInGame : public zqtest::GameFixture {
protected:
    // The order matters: the game must be booted before the tables load, and the tables must
    // report ready before a test reads them. The inventory is then filled by hand, one record per
    // id.
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();
        ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());  // packed sheets, then the tables
        tables = ZQArrayManager::Instance();
        ASSERT_TRUE(tables->IsInit());
        auto* inven = ZQInvenManager::Instance();
        // Ids start at 1 and slots at 0, so record id sits at index id - 1. The range reaches past
        // the promotion items, up to 263, that the grade names need.
        for (int id = 1; id <= 381; ++id) {
            auto rec = std::make_shared<ZQStruct::SLOTITEM>();
            rec->Init(0, 0, id - 1, id);
            inven->m_nInvenDB.push_back(rec);
        }
    }
    ZQArrayManager* tables = nullptr;
};

TEST_F(GlobalsInGame, GradeNamesAreThePromotionTitles) {
    // The offset from grade to item id changes after grade 5: 1 + 101 = 102 and 5 + 101 = 106, but
    // 6 + 255 = 261 and 8 + 255 = 263. Both ends of each stretch are checked.
    const std::pair<int, int> grades[] = {{1, 102}, {5, 106}, {6, 261}, {8, 263}};
    for (auto [g, id] : grades) {
        EXPECT_FALSE(ZQGlobal::GetGradeName(g).empty()) << g;
        EXPECT_EQ(ZQGlobal::GetGradeName(g), tables->GetItemData(id)->m_szTitle) << g;
    }
    for (int g : {0, 9, 11, -1}) EXPECT_EQ(ZQGlobal::GetGradeName(g), "") << g;
    // The tables are still loaded here, so an empty result proves that the name is reached through
    // the inventory record.
    ZQInvenManager::Instance()->m_nInvenDB.clear();  // no record, no name
    EXPECT_EQ(ZQGlobal::GetGradeName(1), "");
}

TEST_F(GlobalsInGame, OptionColoursAndRollsReadTheOptionTable) {
    using ZQEnum::OPTIONPOWER;
    // the sample sheet: attack ranges from 1, 11, 31, ...; companion values 5, 10, 20, ...
    ExpectColor(ZQGlobal::GetAddPowerColor(true, OPTIONPOWER::AddAttack, 1), {1, 1, 1}, "1");
    // With true the value is placed in a range: 11 and 30 share the second colour, and 31 starts
    // the third.
    ExpectColor(ZQGlobal::GetAddPowerColor(true, OPTIONPOWER::AddAttack, 11), {0, 1, 0}, "11");
    ExpectColor(ZQGlobal::GetAddPowerColor(true, OPTIONPOWER::AddAttack, 30), {0, 1, 0}, "30");
    ExpectColor(ZQGlobal::GetAddPowerColor(true, OPTIONPOWER::AddAttack, 31), {1, 0, 1}, "31");
    // With false the value must equal a listed one: 10 is the second companion value and turns
    // green, while 11 matches none and stays white.
    ExpectColor(ZQGlobal::GetAddPowerColor(false, OPTIONPOWER::AddAttack, 10), {0, 1, 0}, "pal 10");
    ExpectColor(ZQGlobal::GetAddPowerColor(false, OPTIONPOWER::AddAttack, 11), {1, 1, 1}, "pal 11");

    engine::Device::Seed(3);
    const std::set<int> pals = {5, 10, 20, 35, 60, 100};
    // The user roll may land anywhere from 1 to 250, but the companion roll must hit one of the
    // six listed values exactly.
    for (int i = 0; i < 500; ++i) {
        const int v = ZQGlobal::GetGradeRandomPowerByUser(1);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 251);
        ASSERT_TRUE(pals.count(ZQGlobal::GetGradeRandomPower(1))) << "not a companion value";
    }
}

TEST_F(GlobalsInGame, FindObjectLooksAtTheFixedKeysThenTheUiThenTheApp) {
    engine::GameObject* hero = ZQHero::Instance()->gameObject();
    EXPECT_EQ(ZQGlobal::FindObject("Hero"), hero);
    // Surrounding spaces are trimmed before the lookup, and letter case is ignored, as the popup
    // lookups below show.
    EXPECT_EQ(ZQGlobal::FindObject(" Hero "), hero);
    ASSERT_NE(ZQGlobal::FindObject("PopupUI"), nullptr);  // under the UI root
    EXPECT_EQ(ZQGlobal::FindObject("PopupUI")->name(), "PopupUI");
    EXPECT_EQ(ZQGlobal::FindObject("popupui"), ZQGlobal::FindObject("PopupUI"));
    ASSERT_NE(ZQGlobal::FindObject("Game_App"), nullptr);

    EXPECT_EQ(ZQGlobal::GetGloblaObject("Target"), nullptr);
    // "Target" follows the global selection, so it is null until something is selected and then
    // gives the selected object's game object.
    ZQObject::g_kSelectObject = engine::Handle<ZQObject>(ZQHero::Instance());
    EXPECT_EQ(ZQGlobal::GetGloblaObject("Target"), hero);
    // The selection is static and would outlive this test, so it is cleared again.
    ZQObject::g_kSelectObject = nullptr;

    EXPECT_EQ(ZQGlobal::GetGloblaObject("MainCamera"), nullptr);
    // The object is named "Camera" on purpose: the lookup can only succeed through the tag set on
    // the next line.
    auto* cam = engine::GameObject::Create("Camera");
    cam->tag("MainCamera");
    EXPECT_EQ(ZQGlobal::FindObject("MainCamera"), cam);
    EXPECT_EQ(ZQGlobal::GetGloblaObject("MyKiller"), nullptr);

    // The log is emptied first so that the check below sees only what these two lookups write. An
    // empty or purely numeric name leaves no entry, while a well-formed unknown name is searched
    // for and then logged.
    engine::Log::Clear();
    EXPECT_EQ(ZQGlobal::FindObject(""), nullptr);
    EXPECT_EQ(ZQGlobal::FindObject("123"), nullptr);
    EXPECT_TRUE(engine::Log::Entries().empty());  // refused before any search
    EXPECT_EQ(ZQGlobal::FindObject("Nowhere"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Nowhere을 못찾았다 "));
}

}  // namespace
