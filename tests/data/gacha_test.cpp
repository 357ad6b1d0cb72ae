// The summon draws on the sample data: the rarity draw at its boundaries, and
// seeded runs of many draws per summon level against the rate table.
//
// Tolerance: each run's chi-square statistic stays below the critical value at
// p = 0.001 for its degrees of freedom. The generator is seeded, so a run is
// the same every time; the bound keeps the check honest when the seed, the
// draw order or the sample sheets change.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/ZQArrayManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"

namespace {

using RateList = std::vector<ZQArrayManager::RateData>;

// Critical chi-square values at p = 0.001, by degrees of freedom.
double Critical(std::size_t df) {
    static const std::map<std::size_t, double> table = {
        {1, 10.83}, {2, 13.82}, {3, 16.27}, {4, 18.47}, {5, 20.52}, {6, 22.46}, {11, 31.26}, {31, 61.10},
    };
    return table.at(df);
}

// Observed counts against expected shares (which sum to 1).
double ChiSquare(const std::map<int, int>& observed, const std::map<int, double>& share, int n) {
    double chi = 0;
    for (const auto& [key, p] : share) {
        const double expected = p * n;
        const auto it = observed.find(key);
        const double o = it == observed.end() ? 0 : it->second;
        chi += (o - expected) * (o - expected) / expected;
    }
    return chi;
}

RateList Sorted(std::vector<std::pair<int, float>> rates) {
    RateList list;
    float sum = 0;
    for (auto [grade, rate] : rates) list.push_back({grade, rate, sum += rate});
    return list;
}

TEST(RarityDraw, EachEntryOwnsItsShareOfAMillion) {
    const RateList full = Sorted({{3, 10}, {2, 30}, {1, 60}});
    const RateList short90 = Sorted({{5, 40}, {4, 50}});
    struct Case {
        const RateList* table;
        int r, group;
    } cases[] = {
        {&full, 0, 3},         {&full, 99999, 3},     {&full, 100000, 2},    {&full, 399999, 2},
        {&full, 400000, 1},    {&full, 999999, 1},    {&short90, 0, 5},      {&short90, 399999, 5},
        {&short90, 400000, 4}, {&short90, 899999, 4}, {&short90, 900000, 4}, {&short90, 999999, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(ZQArrayManager::RateTableGroup(*c.table, c.r), c.group) << c.r;
    EXPECT_EQ(ZQArrayManager::RateTableGroup({}, 5), 0);
}

TEST(RarityDraw, GradeAndSkillSplitsAtTheirEdges) {
    const std::pair<int, int> grades[] = {{0, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {60, 3}, {61, 4}, {99, 4}};
    for (auto [r, g] : grades) EXPECT_EQ(ZQArrayManager::GradeSplit(r), g) << r;
    const std::pair<int, int> skills[] = {{0, 1}, {2, 1}, {3, 4}, {10, 4}, {11, 3}, {30, 3}, {31, 2}, {60, 2}, {61, 1}, {99, 1}};
    for (auto [r, g] : skills) EXPECT_EQ(ZQArrayManager::SkillSplit(r), g) << r;
}

class SummonDraws : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();  // "Create": the pack loads
        ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());  // packed sheets, then the tables
        tables = ZQArrayManager::Instance();
        ASSERT_TRUE(tables->IsInit());
        // one record per item row, as the login builds them
        auto* inven = ZQInvenManager::Instance();
        inven->m_nInvenDB.clear();
        for (std::size_t id = 1; id < tables->m_kGItemdata.size(); ++id) {
            auto rec = std::make_shared<ZQStruct::SLOTITEM>();
            rec->Init(0, 0, static_cast<int>(id) - 1, static_cast<int>(id));
            inven->m_nInvenDB.push_back(rec);
        }
    }
    const ZQStruct::GITEMDATA& Data(const ZQStruct::SLOTITEM* rec) const { return *tables->GetItemData(rec->NItem()); }

    ZQArrayManager* tables = nullptr;
};

// Enough that the rarest entry (1 percent) expects a few hundred draws.
constexpr int kDraws = 30000;

TEST_F(SummonDraws, WeaponAndAccessoryRaritiesFollowTheRateTableOfEveryLevel) {
    ASSERT_EQ(tables->m_kRateTable.size(), 10u);
    for (bool weapon : {true, false}) {
        const int first = weapon ? 1 : 26, last = weapon ? 25 : 50;
        const char* kind = weapon ? "무기" : "엑세사리";
        std::map<int, int> grades;
        int total = 0;
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE(std::string(kind) + " level " + std::to_string(level));
            engine::Device::Seed(static_cast<uint32_t>(level * 7919 + (weapon ? 0 : 1)));
            std::map<int, double> share;
            for (const auto& e : tables->m_kRateTable[static_cast<std::size_t>(level - 1)]) share[e.grade] += e.Rate / 100.0;
            std::map<int, int> groups;
            for (int i = 0; i < kDraws; ++i) {
                ZQStruct::SLOTITEM* rec = weapon ? tables->GetWeaponGacha(level) : tables->GetAccessoryGacha(level);
                ASSERT_NE(rec, nullptr);
                ASSERT_GE(rec->NItem(), first);
                ASSERT_LE(rec->NItem(), last);
                ASSERT_EQ(Data(rec).type, kind);
                ++groups[Data(rec).Group];
                ++grades[Data(rec).Grade];
            }
            for (const auto& [g, n] : groups) EXPECT_TRUE(share.count(g)) << "rarity " << g << " is not in the table";
            ASSERT_GT(share.size(), 1u);
            EXPECT_LT(ChiSquare(groups, share, kDraws), Critical(share.size() - 1));
            total += kDraws;
        }
        // the grade split over all levels: 11, 20, 30 and 39 percent
        EXPECT_LT(ChiSquare(grades, {{1, 0.11}, {2, 0.20}, {3, 0.30}, {4, 0.39}}, total), Critical(3)) << kind;
    }
}

TEST_F(SummonDraws, SkillDrawsPickOneOfTheFirstEightOfTheirRarity) {
    engine::Device::Seed(424242);
    // the skills of each rarity in id order
    std::map<int, std::vector<int>> byGroup;
    for (int id = 1; id < 2048; ++id)
        if (const auto* d = tables->GetItemData(id); d && d->type == "스킬") byGroup[d->Group].push_back(id);
    const std::map<int, double> groupShare = {{1, 0.42}, {2, 0.30}, {3, 0.20}, {4, 0.08}};
    std::map<int, double> idShare;
    for (const auto& [g, ids] : byGroup) {
        if (!groupShare.count(g)) continue;  // groups the split never draws
        for (std::size_t i = 0; i < ids.size() && i < 8; ++i) idShare[ids[i]] += groupShare.at(g) / 8;  // k in 0..7
    }
    ASSERT_EQ(idShare.size(), 32u);

    std::map<int, int> ids;
    for (int i = 0; i < kDraws; ++i) {
        ZQStruct::SLOTITEM* rec = tables->GetSkillGacha();
        ASSERT_NE(rec, nullptr);
        const int id = rec->NItem();
        ASSERT_TRUE((id >= 63 && id <= 87) || (id >= 218 && id <= 236)) << id;
        ASSERT_TRUE(idShare.count(id)) << "skill " << id << " is past the eighth of its rarity";
        ++ids[id];
    }
    EXPECT_LT(ChiSquare(ids, idShare, kDraws), Critical(31));
}

TEST_F(SummonDraws, RelicDrawsAreUniformOverTheTwelveRelics) {
    engine::Device::Seed(99);
    std::map<int, double> share;
    for (int id = 51; id <= 62; ++id) share[id] = 1.0 / 12;
    std::map<int, int> ids;
    for (int i = 0; i < kDraws; ++i) {
        ZQStruct::SLOTITEM* rec = tables->GetReliceGacha();
        ASSERT_NE(rec, nullptr);
        ASSERT_GE(rec->NItem(), 51);
        ASSERT_LE(rec->NItem(), 62);
        ++ids[rec->NItem()];
    }
    EXPECT_LT(ChiSquare(ids, share, kDraws), Critical(11));
}

TEST_F(SummonDraws, ADrawChangesNoRecordAndALevelWithoutTableFindsNothing) {
    engine::Device::Seed(1);
    ZQStruct::SLOTITEM* rec = tables->GetWeaponGacha(1);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->NCount(), 0);
    EXPECT_FALSE(rec->m_bUpdated());
    EXPECT_EQ(tables->GetWeaponGacha(0), nullptr);
    EXPECT_EQ(tables->GetAccessoryGacha(11), nullptr);
    // without an inventory there is nothing to give
    ZQInvenManager::Instance()->m_nInvenDB.clear();
    EXPECT_EQ(tables->GetSkillGacha(), nullptr);
    EXPECT_EQ(tables->GetReliceGacha(), nullptr);
}

// Rows with an id and no name are records of their kind, and the draws reach
// them like any other.
class NamelessDraws : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();
        std::string items = "ID\tname\ttype\tgroup\tGrade\n";
        int id = 0;
        auto row = [&](const char* kind, int group, int grade) {
            ++id;
            items += std::to_string(id) + "\t\t" + kind + "\t" + std::to_string(group) + "\t" + std::to_string(grade) + "\n";
        };
        for (int group = 1; group <= 7; ++group)
            for (int grade = 1; grade <= 4; ++grade) row("무기", group, grade);
        for (int group = 1; group <= 4; ++group) row("스킬", group, 0);
        for (int k = 0; k < 12; ++k) row("유물", 0, 0);
        engine::Json e = engine::MakeObject();
        e->Add("Name", "Tarnwick - Item");
        e->Add("Filedata", items);
        engine::Json list = engine::MakeArray();
        list->Push(e);
        engine::Json reply = engine::MakeObject();
        reply->Add("CSVFile", list);
        ZQTableManager::Instance()->ReceiveCSV(reply);
        tables = ZQArrayManager::Instance();
        ASSERT_TRUE(tables->IsInit());
        ZQInvenManager::Instance()->AddJObject(engine::MakeArray());  // as the login builds it
    }
    ZQArrayManager* tables = nullptr;
};

TEST_F(NamelessDraws, EveryDrawFindsARecordOfItsKind) {
    ASSERT_EQ(tables->m_kItemIndex.size(), 0u);  // no row has a name
    engine::Device::Seed(5);
    std::map<std::string, std::set<int>> drawn;
    for (int i = 0; i < 300; ++i) {
        const std::pair<const char*, ZQStruct::SLOTITEM*> picks[] = {
            {"무기", tables->GetWeaponGacha(1)}, {"스킬", tables->GetSkillGacha()}, {"유물", tables->GetReliceGacha()}};
        for (const auto& [kind, rec] : picks) {
            ASSERT_NE(rec, nullptr) << kind;
            EXPECT_EQ(tables->GetItemData(rec->NItem())->type, kind);
            drawn[kind].insert(rec->NItem());
        }
    }
    EXPECT_EQ(drawn["스킬"], (std::set<int>{29, 30, 31, 32}));
    EXPECT_EQ(drawn["유물"].size(), 12u);
}

}  // namespace
