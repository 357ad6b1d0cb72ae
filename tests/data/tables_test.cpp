// The game tables: built from the packed data file through the real start-up
// and checked against the TSV rows they came from, then the builders' edge
// cases on small sheets of their own and the queries at their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/ZQArrayManager.h"
#include "data/ZQEnum.h"
#include "data/ZQFileManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"

namespace {

using ZQEnum::PROPERTYPE;
using ZQEnum::STAGETYPE;
using ZQStruct::STAGEDATA;

// ------------------------------------------------------ a plain TSV reader ----

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    const auto b = s.find_first_not_of(ws);
    // A text of nothing but blanks leaves b at npos, and substr throws on a start past the end, so
    // this case has to return first.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

std::string Upper(std::string s) {
    // Changes ASCII letters only. The bytes of Korean UTF-8 text lie outside a to z, so they pass
    // through unharmed.
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool IsInt(const std::string& t) {
    if (t.empty()) return false;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // A lone sign is no number. Commas, points and blanks are refused by the loop below, so "-3"
    // passes while "1,500" and "2.5" do not.
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// A sheet kept as raw text, read without the game's own parser, so that an error in the game's
// parsing cannot hide in the expected values too.
struct Tsv {
    std::vector<std::string> header;
    std::vector<std::pair<int, std::vector<std::string>>> rows;  // file order, first of a key

    // Column names match without regard to case or outer blanks. A missing column and a row too
    // short for it both give an empty text, so a misspelt column looks like an empty cell.
    std::string Cell(const std::vector<std::string>& row, const std::string& col) const {
        for (std::size_t j = 0; j < header.size(); ++j)
            if (Upper(Trim(header[j])) == Upper(col)) return j < row.size() ? Trim(row[j]) : std::string();
        return {};
    }
    double Num(const std::vector<std::string>& row, const std::string& col) const {
        std::string t;
        // Thousands commas are dropped before conversion, so "1,500" reads as 1500. An empty cell
        // gives 0, and so does a word, as strtod finds no digits in it.
        for (char c : Cell(row, col))
            if (c != ',') t += c;
        return t.empty() ? 0.0 : std::strtod(t.c_str(), nullptr);
    }
    int Int(const std::vector<std::string>& row, const std::string& col) const {
        // The cast cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        return static_cast<int>(Num(row, col));
    }
    // Gives the first row with the key, or null. The pointer leads into rows and goes stale once a
    // row is added.
    const std::vector<std::string>* Row(int key) const {
        for (const auto& r : rows)
            if (r.first == key) return &r.second;
        return nullptr;
    }
};

Tsv ReadTsv(const std::string& sheet) {
    // Binary mode keeps carriage returns in the text for the splitter to handle. A file that
    // cannot be opened yields no lines, so the result has neither header nor rows.
    std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/assets/sheets/" + sheet + ".tsv", std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    Tsv t;
    std::istringstream lines(buf.str());
    std::string line;
    bool first = true;
    while (std::getline(lines, line, '\n')) {
        // Starting with one empty cell means cells.back() and cells[0] exist even for an empty
        // line.
        std::vector<std::string> cells(1);
        for (char c : line) {
            // A carriage return ends a cell just as a tab does, so the last real cell of a Windows
            // line stays clean and one more empty cell follows it.
            if (c == '\t' || c == '\r') cells.emplace_back();
            else cells.back() += c;
        }
        if (first) {
            t.header = cells;
            first = false;
            continue;
        }
        if (Trim(line).empty()) continue;
        const std::string k = Trim(cells[0]);
        // Every key that is no whole number becomes 0, and the next line keeps only the first row
        // of a key. Rows keyed 1, 1, x, y therefore leave two: the first 1 and x.
        const int key = IsInt(k) ? std::atoi(k.c_str()) : 0;
        if (!t.Row(key)) t.rows.emplace_back(key, cells);
    }
    return t;
}

int RarityOf(const std::string& word) {
    const char* words[] = {"일반", "고급", "레어", "영웅", "전설", "신화", "불멸"};
    for (int i = 0; i < 7; ++i)
        if (word == words[i]) return i + 1;
    return IsInt(word) ? std::atoi(word.c_str()) : 0;
}

// The caller picks the result for an unknown or empty word, because the sheets differ: a skill
// falls back to wind, a stage to no element.
PROPERTYPE ElementOf(const std::string& word, PROPERTYPE otherwise) {
    if (word == "바람") return PROPERTYPE::WIND;
    if (word == "땅") return PROPERTYPE::LAND;
    if (word == "불") return PROPERTYPE::FIRE;
    if (word == "물") return PROPERTYPE::WATER;
    return otherwise;
}

// The place in this list is cast straight to STAGETYPE, so the order has to follow the enum. The
// running stage ids are checked in this order as well.
const char* const kStageSheets[] = {
    "Tarnwick - Stage", "Tarnwick - BossStage", "Tarnwick - 모험",        "Tarnwick - 승급",
    "Tarnwick - 수련동굴", "Tarnwick - Friend", "Tarnwick - 폐쇄된대광산", "Tarnwick - 시공의균열",
};

// ------------------------------------------- the real start-up over the pack ----

class TablesFromPack : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();  // the root's start sends "Create": the pack loads
        store = ZQTableManager::Instance();
        tables = ZQArrayManager::Instance();
        ASSERT_NE(store, nullptr);
        ASSERT_NE(tables, nullptr);
        // Tests that the pack really arrived. Without it the build below would have no sheets, and
        // the failure would show up far from its cause.
        ASSERT_TRUE(ZQFileManager::Instance()->m_kJSonData.HasKey("csvfileheader"));
        // the sheet update with nothing from the server: the packed sheets, then the tables
        store->ReceiveCSV(engine::MakeObject());
        ASSERT_TRUE(tables->IsInit());
    }
    ZQTableManager* store = nullptr;
    ZQArrayManager* tables = nullptr;
};

TEST_F(TablesFromPack, ItemSkillAndShopRecordsMatchTheirRows) {
    const Tsv items = ReadTsv("Tarnwick - Item");
    const Tsv skills = ReadTsv("Tarnwick - 스킬");
    const Tsv shop = ReadTsv("Tarnwick - 상점");
    // Over an empty sheet the row loop would run zero times and the test would pass without
    // comparing anything.
    ASSERT_FALSE(items.rows.empty());
    // The item array has a fixed size whatever the number of rows, so valid ids run from 1 to 2047
    // and gaps hold null.
    ASSERT_EQ(tables->m_kGItemdata.size(), 2048u);

    for (const auto& [key, row] : items.rows) {
        const int id = items.Int(row, "ID");
        SCOPED_TRACE("item " + std::to_string(id));
        const ZQStruct::GITEMDATA* d = tables->GetItemData(id);
        ASSERT_NE(d, nullptr);
        // nKey is the sheet's first column, while the array place comes from the ID column.
        EXPECT_EQ(d->nKey, key);
        EXPECT_EQ(d->szname, items.Cell(row, "name"));
        EXPECT_EQ(d->type, items.Cell(row, "type"));
        EXPECT_EQ(d->m_szTitle, items.Cell(row, "title"));
        EXPECT_EQ(d->sziconname, items.Cell(row, "iconname"));
        EXPECT_EQ(d->Group, RarityOf(items.Cell(row, "group")));
        EXPECT_EQ(d->Grade, items.Int(row, "Grade"));
        EXPECT_DOUBLE_EQ(d->EquipPower, items.Num(row, "장착효과"));
        EXPECT_DOUBLE_EQ(d->HoldPower2, items.Num(row, "보유효과2"));
        EXPECT_EQ(d->MaxLevel, items.Int(row, "최대레벨"));
        EXPECT_EQ(d->FirstUse, items.Int(row, "초기지급"));
        EXPECT_EQ(d->CoinType, items.Int(row, "CoinType"));
        EXPECT_DOUBLE_EQ(d->Price, items.Num(row, "Price"));
        EXPECT_EQ(d->Rate, items.Int(row, "비율"));
        EXPECT_DOUBLE_EQ(d->Maxvalue, items.Num(row, "최대값"));
        EXPECT_EQ(d->szFormat, items.Cell(row, "포멧"));
        // The link has to exist exactly when the other sheet has a row for this id, so both a
        // missing link and a stray one fail.
        EXPECT_EQ(d->SkillData != nullptr, skills.Row(id) != nullptr);
        EXPECT_EQ(d->ShopData != nullptr, shop.Row(id) != nullptr);
        EXPECT_EQ(tables->GetItemNumber(items.Cell(row, "name")), id);
    }
    // the kind lists in row order
    std::vector<int> weapons(25);
    for (int i = 0; i < 25; ++i) weapons[static_cast<std::size_t>(i)] = i + 1;
    // Comparing with the full run 1 to 25 checks content and order together.
    EXPECT_EQ(tables->m_kItemType.at("무기"), weapons);
    EXPECT_EQ(tables->m_kItemType.at("Coin").size(), 19u);
    EXPECT_EQ(tables->GetItemNumber("sWoRd3"), 3);

    for (const auto& [key, row] : skills.rows) {
        const int id = skills.Int(row, "ID");
        SCOPED_TRACE("skill " + std::to_string(id));
        const ZQStruct::SKILLDATA s = tables->GetSkillInfo(id);
        EXPECT_EQ(s.ID, id);
        // Compares addresses, not values: the item record and the skill table share one object.
        EXPECT_EQ(tables->GetItemData(id)->SkillData.get(), tables->m_kSkillInfo.at(id).get());
        EXPECT_EQ(s.mana, skills.Int(row, "마나"));
        EXPECT_FLOAT_EQ(s.cooltime, static_cast<float>(skills.Num(row, "쿨타임")));
        // An empty or zero count is raised to 1, so a skill strikes at least once.
        EXPECT_EQ(s.Count, std::max(1, skills.Int(row, "회수")));
        EXPECT_EQ(s.Property, ElementOf(skills.Cell(row, "속성"), PROPERTYPE::WIND));
        EXPECT_EQ(s.Help, skills.Cell(row, "설명"));
        const std::string attacks = skills.Cell(row, "공격회수");
        // A range such as "2~5" fills the two counts with 2 and 5. A single number fills both,
        // which makes it a range of one value.
        const auto tilde = attacks.find('~');
        if (tilde == std::string::npos) {
            EXPECT_EQ(s.AttackCount, skills.Int(row, "공격회수"));
            EXPECT_EQ(s.AttackCount2, s.AttackCount);
        } else {
            EXPECT_EQ(s.AttackCount, std::atoi(attacks.substr(0, tilde).c_str()));
            EXPECT_EQ(s.AttackCount2, std::atoi(attacks.substr(tilde + 1).c_str()));
        }
    }
    for (const auto& [key, row] : shop.rows) {
        const int id = shop.Int(row, "ID");
        SCOPED_TRACE("goods " + std::to_string(id));
        EXPECT_EQ(static_cast<int>(tables->GetShopInfo(id).BuyLimit), shop.Int(row, "BuyLimit"));
        EXPECT_EQ(tables->GetShopInfo(id).Item1Count, shop.Int(row, "Item1Count"));
    }
}

TEST_F(TablesFromPack, StageListsMatchTheirSheetsAndMobs) {
    const Tsv mobs = ReadTsv("Tarnwick - Mob");
    const Tsv items = ReadTsv("Tarnwick - Item");
    auto mobCell = [&](const std::string& name, const std::string& col) {
        // The first mob of a name decides, and an unknown or empty name gives an empty text, just
        // as the built stage has it.
        for (const auto& [key, row] : mobs.rows)
            if (mobs.Cell(row, "Name") == name) return mobs.Cell(row, col);
        return std::string();
    };
    ASSERT_EQ(tables->m_kSTAGEDATA.size(), 8u);
    // Runs on through all eight sheets without starting again, so every stage id is unique across
    // the kinds.
    int serial = 1;
    for (int k = 0; k < 8; ++k) {
        const Tsv sheet = ReadTsv(kStageSheets[k]);
        const auto* list = tables->GetStageInfo(static_cast<STAGETYPE>(k));
        ASSERT_NE(list, nullptr);
        // The sizes must agree before the loop, since row i of the sheet is compared with entry i
        // of the list.
        ASSERT_EQ(list->size(), sheet.rows.size()) << kStageSheets[k];
        EXPECT_GE(list->size(), 5u);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& row = sheet.rows[i].second;
            const STAGEDATA& st = (*list)[i];
            SCOPED_TRACE(std::string(kStageSheets[k]) + " row " + std::to_string(i + 1));
            EXPECT_EQ(st.ID, serial++);
            EXPECT_EQ(st.Stage, sheet.Int(row, "Stage"));
            EXPECT_EQ(st.filename, sheet.Cell(row, "filename"));
            EXPECT_DOUBLE_EQ(st.HP, sheet.Num(row, "HP"));
            EXPECT_DOUBLE_EQ(st.BossHP, sheet.Num(row, "보스HP"));
            EXPECT_EQ(st.Gold, sheet.Int(row, "골드"));
            EXPECT_EQ(st.MintoGold, sheet.Int(row, "분당골드획득"));
            EXPECT_EQ(st.mob1, mobCell(sheet.Cell(row, "몬스터1"), "FileName"));
            EXPECT_EQ(st.mob3Die, mobCell(sheet.Cell(row, "몬스터3"), "DieEffect"));
            EXPECT_EQ(st.boss, mobCell(sheet.Cell(row, "보스몬스터"), "FileName"));
            EXPECT_EQ(st.Missile, mobCell(sheet.Cell(row, "보스몬스터"), "미사일"));
            // A spacing of zero or less, which includes an empty cell, is replaced by 20.
            EXPECT_EQ(st.MobGrid, sheet.Int(row, "그룹간격") > 0 ? sheet.Int(row, "그룹간격") : 20);
            EXPECT_EQ(st.Property, ElementOf(sheet.Cell(row, "속성"), PROPERTYPE::NONE));
            // the drop is the first weapon or accessory of the drop text's rarity and grade
            const std::string kind = sheet.Cell(row, "아이템종류") == "무기" ? "무기" : "엑세사리";
            // Stays 0 if nothing fits. Several items can share kind, rarity and grade, so the
            // search stops at the first in sheet order. A kind word other than the weapon word has
            // counted as accessory above.
            int want = 0;
            for (const auto& [ik, irow] : items.rows) {
                if (items.Cell(irow, "type") == kind && RarityOf(items.Cell(irow, "group")) == st.DropGroup &&
                    items.Int(irow, "Grade") == st.DropGrade) {
                    want = items.Int(irow, "ID");
                    break;
                }
            }
            EXPECT_EQ(st.DropItem, want);
            EXPECT_NE(st.DropItem, 0) << "drop text " << st.DropText;
        }
    }
    // The counter holds the next free id, one more than the last stage received.
    EXPECT_EQ(tables->stagecount, serial);

    // the companion stages split by element, in their sheet order
    const auto& friends = *tables->GetStageInfo(STAGETYPE::FRIEND);
    // Counts the companion stages that have an element. Set against the sizes of the four lists at
    // the end, it shows that none holds an extra stage.
    std::size_t split = 0;
    for (PROPERTYPE e : {PROPERTYPE::WIND, PROPERTYPE::LAND, PROPERTYPE::FIRE, PROPERTYPE::WATER}) {
        int level = 0;
        for (const STAGEDATA& st : friends) {
            if (st.Property != e) continue;
            // The level is the place within one element and not the sheet's stage number: a wind
            // stage in the third row is wind level 1 if no wind row comes before it.
            ++level, ++split;
            EXPECT_EQ(tables->GetFriendStage(level, e).ID, st.ID);
        }
        EXPECT_EQ(tables->GetFriendStage(level + 1, e).ID, 0);
    }
    EXPECT_EQ(split, tables->m_kWind.size() + tables->m_kLand.size() + tables->m_kFire.size() + tables->m_kWater.size());
}

TEST_F(TablesFromPack, ProgressionTablesMatchTheirSheets) {
    {
        const Tsv exp = ReadTsv("Tarnwick - Exp");
        ASSERT_EQ(tables->m_kExp.size(), exp.rows.size());
        EXPECT_EQ(tables->GetExp(1), 0);
        // The entry for level 2 is the second row, so levels count from 1 and the row index from
        // 0.
        EXPECT_DOUBLE_EQ(tables->GetExp(2), exp.Num(exp.rows[1].second, "경험치"));
        const int last = static_cast<int>(exp.rows.size());
        EXPECT_DOUBLE_EQ(tables->GetExp(last), exp.Num(exp.rows.back().second, "경험치"));
        EXPECT_TRUE(std::isinf(tables->GetExp(last + 1)));  // no amount passes the top level
        // The top level has no next amount to measure against, so its progress share is 0 even for
        // a huge balance.
        EXPECT_EQ(tables->GetExpRate(last, 1e300), 0.0f);
    }
    {
        const Tsv rate = ReadTsv("Tarnwick - Rate");
        ASSERT_EQ(tables->m_kRate.size(), 6u);
        for (int c = 0; c < 6; ++c) {
            std::vector<double> want;
            for (const auto& [k, row] : rate.rows)
                if (!rate.Cell(row, "비율" + std::to_string(c + 1)).empty())
                    want.push_back(rate.Num(row, "비율" + std::to_string(c + 1)));
            EXPECT_EQ(tables->m_kRate[static_cast<std::size_t>(c)], want) << "curve " << c;
        }
    }
    for (const auto& [sheetName, rows] : {std::pair{"Tarnwick - 유저강화", &tables->m_kEnforce},
                                          std::pair{"Tarnwick - 유저스탯", &tables->m_kStats}}) {
        const Tsv sheet = ReadTsv(sheetName);
        ASSERT_EQ(rows->size(), 20u) << sheetName;
        for (std::size_t i = 0; i < 20; ++i) {
            const ZQStruct::ValueRate& v = (*rows)[i];
            // The table is filled up to twenty entries whatever the sheet holds. The added ones
            // are told by a maximum of 0.
            if (i < sheet.rows.size()) {
                const auto& row = sheet.rows[i].second;
                EXPECT_EQ(v.minval, sheet.Int(row, "초기값"));
                EXPECT_DOUBLE_EQ(v.maxval, sheet.Num(row, "최대값"));
                EXPECT_EQ(v.rate, sheet.Int(row, "비율"));
            } else {
                EXPECT_EQ(v.maxval, 0) << sheetName << " padding row " << i;
            }
        }
    }
    EXPECT_DOUBLE_EQ(tables->GetEnforce(ZQEnum::ENFORCE::attack).maxval, 20000);
    {
        const Tsv slots = ReadTsv("Tarnwick - 스킬자동해제");
        for (std::size_t i = 0; i < slots.rows.size(); ++i) {
            // Slots are numbered from 1 and the rows from 0. Slot 0 and the slot after the last
            // row both cost 0.
            EXPECT_EQ(tables->GetSkillADDSlotCoin(static_cast<int>(i) + 1), slots.Int(slots.rows[i].second, "가격"));
            EXPECT_EQ(tables->GetSkillADDLevel(static_cast<int>(i) + 1), slots.Int(slots.rows[i].second, "레벨"));
        }
        EXPECT_EQ(tables->GetSkillADDSlotCoin(0), 0);
        EXPECT_EQ(tables->GetSkillADDSlotCoin(static_cast<int>(slots.rows.size()) + 1), 0);
    }
    {
        const Tsv rates = ReadTsv("Tarnwick - 확률표");
        int levels = 0;
        // The highest level named in the sheet gives the number of lists, and level lv lies at
        // index lv - 1.
        for (const auto& [k, row] : rates.rows) levels = std::max(levels, rates.Int(row, "level"));
        ASSERT_EQ(static_cast<int>(tables->m_kRateTable.size()), levels);
        for (int lv = 1; lv <= levels; ++lv) {
            SCOPED_TRACE("summon level " + std::to_string(lv));
            const auto& list = tables->m_kRateTable[static_cast<std::size_t>(lv - 1)];
            // The built list is ordered by rate and the sheet is not, so both sides are sorted as
            // pairs before they are compared. The sheet's rate is cut to float first, otherwise
            // equality could fail on rounding alone.
            std::vector<std::pair<int, float>> want, got;
            for (const auto& [k, row] : rates.rows)
                if (rates.Int(row, "level") == lv)
                    want.emplace_back(RarityOf(rates.Cell(row, "Name")), static_cast<float>(rates.Num(row, "rate")));
            for (const auto& e : list) got.emplace_back(e.grade, e.Rate);
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want);
            EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                                       [](const auto& a, const auto& b) { return a.Rate < b.Rate; }));
            // SumRate is the running total along the sorted list, so its last entry must reach 100
            // for a draw to cover every grade. The margin allows for adding floats.
            EXPECT_NEAR(list.back().SumRate, 100.0f, 1e-3f);
        }
    }
    {
        const Tsv enforce = ReadTsv("Tarnwick - 강화계수");
        for (const auto& [k, row] : enforce.rows)
            EXPECT_FLOAT_EQ(tables->GetEnforceData(enforce.Int(row, "level")), static_cast<float>(enforce.Num(row, "계수")));
        EXPECT_EQ(tables->GetEnforceData(300), 0.0f);
        EXPECT_EQ(tables->GetEnforceData(-1), 0.0f);
    }
    {
        const Tsv cards = ReadTsv("Tarnwick - 스킬카드획득");
        const Tsv items = ReadTsv("Tarnwick - Item");
        // Cards name their skill by title, and the first item with that title is taken. An unknown
        // title gives 0.
        auto byTitle = [&](const std::string& title) {
            for (const auto& [k, row] : items.rows)
                if (items.Cell(row, "title") == title) return items.Int(row, "ID");
            return 0;
        };
        ASSERT_EQ(tables->m_kSkillCardInfo.size(), cards.rows.size());
        for (const auto& [k, row] : cards.rows) {
            const auto& card = tables->m_kSkillCardInfo.at(cards.Int(row, "Level"));
            // The four places run fire, water, wind, land, so Land is the one at index 3.
            EXPECT_EQ(card.Item[0], byTitle(cards.Cell(row, "Fire")));
            EXPECT_EQ(card.Item[3], byTitle(cards.Cell(row, "Land")));
            EXPECT_NE(card.Item[2], 0) << "no skill titled " << cards.Cell(row, "Wind");
        }
    }
    {
        const Tsv images = ReadTsv("Tarnwick - StageImage");
        for (const auto& [k, row] : images.rows) {
            const std::string name = images.Cell(row, "name");
            EXPECT_EQ(tables->GetStageImage(name, 0, 0), images.Cell(row, "Layer1"));
            // The arguments are layer and variant, both from 0: "Layer2-1" is the second layer,
            // variant 1, and plain "Layer1" above is layer 0, variant 0.
            EXPECT_EQ(tables->GetStageImage(name, 1, 1), images.Cell(row, "Layer2-1"));
            const std::string rgb = images.Cell(row, "Color2");
            // Only a colour with exactly three parts is compared. atof stops at the first comma,
            // so it reads red alone, which the table holds as a share of 255.
            if (std::count(rgb.begin(), rgb.end(), ',') == 2) {
                const engine::Color c = tables->GetStageColor(name, 1, 0);
                EXPECT_FLOAT_EQ(c.r * 255.0f, static_cast<float>(std::atof(rgb.c_str())));
            }
        }
    }
    {
        const Tsv options = ReadTsv("Tarnwick - 추가능력");
        // Seven bounds enclose six grades. Each grade includes its lower bound but not its upper
        // one, which already belongs to the next, and so both ends are tested below.
        const char* bounds[] = {"최소1", "최소2", "최소3", "최소4", "최소5", "최소6", "최대"};
        for (const auto& [key, row] : options.rows) {
            const auto kind = static_cast<ZQEnum::OPTIONPOWER>(key);
            for (int g = 0; g < 6; ++g) {
                const int lo = options.Int(row, bounds[g]), hi = options.Int(row, bounds[g + 1]);
                EXPECT_EQ(tables->GetAddPowerGrade(true, kind, lo), g + 1);
                EXPECT_NE(tables->GetAddPowerGrade(true, kind, hi), g + 1);
                const int pal = options.Int(row, "동료" + std::to_string(g + 1));
                // Here the grade is passed from 0, whereas GetAddPowerGrade above returns it from
                // 1.
                EXPECT_EQ(tables->GetAddPower(false, g, kind), pal);
            }
        }
    }
    {
        const Tsv stones = ReadTsv("강화석계산 - 강화석");
        ASSERT_EQ(tables->m_kEnforceStone.size(), 25u);
        for (std::size_t r = 0; r < stones.rows.size(); ++r)
            for (int g : {1, 13, 25})
                EXPECT_EQ(tables->GetEnforceStone(g, static_cast<int>(r)),
                          stones.Int(stones.rows[r].second, "강화" + std::to_string(g)));
        EXPECT_EQ(tables->GetEnforceStone(25, static_cast<int>(stones.rows.size())), 0);
    }
    {
        // the crit curve: sheet levels exact, levels between on the straight line
        const Tsv crit = ReadTsv("강화석계산 - 치명타확률");
        for (std::size_t i = 0; i + 1 < crit.rows.size(); ++i) {
            const int l0 = crit.Int(crit.rows[i].second, "레벨"), l1 = crit.Int(crit.rows[i + 1].second, "레벨");
            const double v0 = crit.Num(crit.rows[i].second, "값"), v1 = crit.Num(crit.rows[i + 1].second, "값");
            EXPECT_DOUBLE_EQ(tables->GetCriRate(l0), v0);
            const int mid = (l0 + l1) / 2;
            // Between two sheet levels the value lies on a straight line. With level 1 at 10 and
            // level 4 at 40, mid is 2 and the result is 10 + 30 * 1 / 3 = 20. For neighbouring
            // levels mid is the lower one, and its own value is expected.
            EXPECT_NEAR(tables->GetCriRate(mid), v0 + (v1 - v0) * (mid - l0) / (l1 - l0), 1e-6 * v1);
        }
        const int top = crit.Int(crit.rows.back().second, "레벨");
        EXPECT_DOUBLE_EQ(tables->GetCriRate(top), crit.Num(crit.rows.back().second, "값"));
        EXPECT_EQ(tables->GetCriRate(top + 1), 0);
        EXPECT_EQ(tables->GetCriRate2(static_cast<int>(tables->m_kCriRate2.size())), 0);  // never the last
    }
    {
        const Tsv dmg = ReadTsv("Tarnwick - 데미지속성");
        ASSERT_EQ(tables->m_kDamagePwr.size(), dmg.rows.size());
        EXPECT_FLOAT_EQ(tables->GetDamagePwr(1), static_cast<float>(dmg.Num(dmg.rows[0].second, "값")));
        EXPECT_EQ(tables->GetDamagePwr(static_cast<int>(dmg.rows.size())), 0.0f);
    }
}

TEST_F(TablesFromPack, ASecondBuildChangesNothing) {
    const auto exp = tables->m_kExp.size();
    const int serial = tables->stagecount;
    // The fixture has built the tables once already. A second run that appended would double the
    // lists and push the stage ids on.
    tables->InitData();
    EXPECT_EQ(tables->m_kExp.size(), exp);
    EXPECT_EQ(tables->stagecount, serial);
}

TEST_F(TablesFromPack, QueriesGiveTheirNeutralResultOutsideTheirTables) {
    EXPECT_EQ(tables->GetItemData(0), nullptr);
    EXPECT_EQ(tables->GetItemData(-1), nullptr);
    EXPECT_EQ(tables->GetItemData(5000), nullptr);
    // 2047 is inside the array but has no row, so it reads null just like an id outside.
    EXPECT_EQ(tables->GetItemData(2047), nullptr);
    EXPECT_EQ(tables->GetItemName(2047), "");
    EXPECT_EQ(tables->GetSkillInfo(1).ID, 0);
    EXPECT_EQ(tables->GetShopInfo(1).ID, 0);
    EXPECT_EQ(tables->GetItemNumber(""), 0);
    EXPECT_EQ(tables->GetItemNumberbytitle(""), 0);
    EXPECT_EQ(tables->GetNextItem(1), -1);  // no sheet fills the level

    const auto stages = tables->GetStageInfo(STAGETYPE::STAGE)->size();
    // Stage levels count from 1. Level 0 and the level after the last give a blank stage with ID
    // 0, never a neighbour's data.
    EXPECT_EQ(tables->GetStageData(0, STAGETYPE::STAGE).ID, 0);
    EXPECT_EQ(tables->GetStageData(1, STAGETYPE::STAGE).ID, 1);
    EXPECT_NE(tables->GetStageData(static_cast<int>(stages), STAGETYPE::STAGE).ID, 0);
    EXPECT_EQ(tables->GetStageData(static_cast<int>(stages) + 1, STAGETYPE::STAGE).ID, 0);
    // The cast makes a kind one past the eight real ones; the -1 below tests the lower side of the
    // same bound.
    EXPECT_EQ(tables->GetStageData(1, static_cast<STAGETYPE>(8)).ID, 0);
    EXPECT_EQ(tables->GetStageInfo(static_cast<STAGETYPE>(-1)), nullptr);
    // No stage gives no value at all, which a caller can tell from a stage whose file name is
    // empty.
    EXPECT_FALSE(tables->GetStageFile(0, STAGETYPE::BOSS).has_value());
    EXPECT_EQ(tables->GetStageFile(1, STAGETYPE::BOSS), tables->GetStageData(1, STAGETYPE::BOSS).filename);
    EXPECT_EQ(tables->GetFriendStage(1, PROPERTYPE::NONE).ID, 0);
    EXPECT_EQ(tables->GetMobFile("nobody").m_szFile, "");
    EXPECT_EQ(tables->GetStageImage("Map_Forest", 6, 0), "");
    EXPECT_EQ(tables->GetStageImage("Map_Forest", 0, 4), "");
    EXPECT_EQ(tables->GetStageColor("nowhere", 0, 0), engine::Color::white());

    EXPECT_EQ(tables->GetRate(0, 0), 0);
    EXPECT_EQ(tables->GetRate(6, 10), 0);
    // Past its end a curve repeats its last entry, unlike most of the tables here, which fall back
    // to 0.
    EXPECT_EQ(tables->GetRate(0, 1000), tables->m_kRate[0].back());
    // Stone grades run from 1 to 25, so 0 and 26 test both sides.
    EXPECT_EQ(tables->GetEnforceStone(0, 0), 0);
    EXPECT_EQ(tables->GetEnforceStone(26, 0), 0);
    EXPECT_EQ(tables->GetEnforceStone(1, -1), 0);
    EXPECT_EQ(tables->GetCriRate(0), 0);
    EXPECT_EQ(tables->GetAddPowerGrade(true, ZQEnum::OPTIONPOWER::NONE, 5), 0);
    // Grades are passed as 0 to 5 here, so 6 and -1 are the nearest values outside.
    EXPECT_EQ(tables->GetAddPower(true, 6, ZQEnum::OPTIONPOWER::AddAttack), 0);
    EXPECT_EQ(tables->GetAddPower(true, -1, ZQEnum::OPTIONPOWER::AddAttack), 0);
    EXPECT_EQ(tables->GetRateTable(0), 0);
    EXPECT_EQ(tables->GetRateTable(static_cast<int>(tables->m_kRateTable.size()) + 1), 0);
}

TEST_F(TablesFromPack, ValueCurvesReadTheEntryOfTheLevelShare) {
    const auto& c = tables->m_kRate[1];
    // Entry 50 is read directly below, so the curve has to be long enough for it to exist.
    ASSERT_GT(c.size(), 60u);
    // MaxLevel 50 at level 25: half way, entry 50
    EXPECT_DOUBLE_EQ(tables->GetValues(1, 50, 2.0, 25), c[50] * 2.0);
    // MaxLevel 300 at level 1: 0.333 cuts to entry 0, which is never a value
    EXPECT_EQ(tables->GetValues(1, 300, 2.0, 1), 0);
    // A MaxLevel of 0 would mean dividing by zero when the share is worked out, so the result is
    // 0.
    EXPECT_EQ(tables->GetValues(1, 0, 2.0, 1), 0);
    EXPECT_EQ(tables->GetValues(1, 50, 0, 1), 0);
    // past the curve's end its last entry
    EXPECT_DOUBLE_EQ(tables->GetValues(1, 50, 1.0, 5000), c.back());
    const int len = static_cast<int>(c.size());
    // With the curve's own length as the maximum, a level maps onto the entries one for one, and
    // level 10 reads entry 11.
    EXPECT_NEAR(tables->GetValuesFree(1, len, 1.0, 10), c[11], 1e-12);
}

// ------------------------------------------------- builders on small sheets ----

class TablesFromSheets : public zqtest::GameFixture {
protected:
    // Builds just the three managers and skips the game start, so no packed sheet gets in and each
    // test sees only the rows it writes itself.
    void SetUp() override {
        GameFixture::SetUp();
        auto* g = engine::GameObject::Create("Managers");
        store = g->AddComponent<ZQTableManager>();
        tables = g->AddComponent<ZQArrayManager>();
        inven = g->AddComponent<ZQInvenManager>();
        // A manager left over from an earlier test would answer in place of this one, so the
        // shared instance is checked before any sheet goes in.
        ASSERT_EQ(ZQArrayManager::Instance(), tables);
    }
    // Only these sheets are in the store; every other one is missing.
    void Build(std::initializer_list<std::pair<const char*, const char*>> sheets) {
        // Sheets have to be in the store before InitData, which reads them from there. A failed
        // ASSERT here leaves Build only; the calling test runs on.
        for (const auto& [name, text] : sheets) ASSERT_TRUE(store->UpdateFile(name, text)) << name;
        tables->InitData();
    }
    void FillInventory() {
        // Call this after Build, since the table's size sets the number of records. Id 0 is no
        // item, so id 1 lands at index 0. With no item sheet the loop adds nothing.
        for (std::size_t id = 1; id < tables->m_kGItemdata.size(); ++id) {
            auto rec = std::make_shared<ZQStruct::SLOTITEM>();
            // Amount and state start at 0, so every record begins neither held nor learned.
            rec->Init(0, 0, static_cast<int>(id) - 1, static_cast<int>(id));
            inven->m_nInvenDB.push_back(rec);
        }
    }
    ZQTableManager* store = nullptr;
    ZQArrayManager* tables = nullptr;
    ZQInvenManager* inven = nullptr;
};

TEST_F(TablesFromSheets, ItemRowsAreKeptSkippedAndIndexedByTheirIdAndName) {
    Build({{"Tarnwick - Item",
            "ID\tname\ttype\tgroup\tPrice\ttitle\n"
            "1\tblade\t무기\t전설\t1500\tBlade\n"
            "0\tghost\t무기\t일반\t1\tGhost\n"
            "2\t\t무기\t9\t1,500\t\n"
            "3\tBlade\t엑세사리\tabc\t12.5\tBlade\n"
            "4\tfar\t무기\t일반\t1\tFar\n"}});
    EXPECT_EQ(tables->GetItemData(1)->Group, 5);
    EXPECT_DOUBLE_EQ(tables->GetItemData(1)->Price, 1500.0);
    EXPECT_EQ(tables->GetItemData(2)->Group, 9);
    // The price cell "1,500" loses its comma and counts as a whole number, while "12.5" in the
    // next row gives 0.
    EXPECT_DOUBLE_EQ(tables->GetItemData(2)->Price, 1500.0);
    EXPECT_EQ(tables->GetItemData(3)->Group, 0);
    EXPECT_DOUBLE_EQ(tables->GetItemData(3)->Price, 0.0);  // whole numbers only
    // Names are compared without case, so "blade" in row 1 and "Blade" in row 3 are one name.
    EXPECT_EQ(tables->GetItemNumber("BLADE"), 1);          // the first row of a name wins
    EXPECT_EQ(tables->GetItemNumber("ghost"), 0);          // id 0 is no item
    EXPECT_EQ(tables->GetItemNumberbytitle("Blade"), 1);
    // a nameless row has its place but no kind list or name entry
    EXPECT_NE(tables->GetItemData(2), nullptr);
    EXPECT_EQ(tables->m_kItemType.at("무기"), (std::vector<int>{1, 4}));
    // The search goes by the record's values and not by the kind lists, so it still finds the
    // nameless row. The sheet has no Grade column, so the grade asked for is 0.
    EXPECT_EQ(tables->FindItem(0, 9, 0), 2);
}

TEST_F(TablesFromSheets, AnItemIdOutsideTheArrayIsSkippedWithALogLine) {
    Build({{"Tarnwick - Item", "ID\tname\ttype\n2048\tbig\t무기\n-3\tneg\t무기\n7\tok\t무기\n"}});
    // The good row comes after the two bad ones, so this shows that a refused id does not end the
    // build.
    EXPECT_NE(tables->GetItemData(7), nullptr);
    EXPECT_EQ(tables->GetItemNumber("big"), 0);
    EXPECT_EQ(tables->GetItemNumber("neg"), 0);
    EXPECT_TRUE(engine::Log::Contains("id 2048 outside 1..2047"));
    EXPECT_TRUE(engine::Log::Contains("id -3 outside 1..2047"));
}

TEST_F(TablesFromSheets, SkillWordsAndCounts) {
    Build({{"Tarnwick - Item", "ID\tname\ttype\n63\ts1\t스킬\n"},
           {"Tarnwick - 스킬",
            "ID\t속성\t타입\t회수\t공격회수\t발동타입\t배우기등급\t애니메이션\t위치\t충돌대상\t충돌후종료\n"
            "63\t물\t분노\t0\t2~5\t몹마다발동\t각성\tskill03\t하늘\t몹\t1\n"
            "64\t\t대기시간줄임\t\t3\t없음\t상급\tattack02\t주인공\t주인공\t2\n"
            "65\t불\t공격력 증가\t4\t1,000\t임의발동\t일반\tdance\t바다\t\t\n"
            "66\t땅\t이동속도\t2\t1~2~3\t\t\t\t\t\t\n"}});
    const auto a = tables->GetSkillInfo(63), b = tables->GetSkillInfo(64), c = tables->GetSkillInfo(65),
               d = tables->GetSkillInfo(66);
    EXPECT_EQ(tables->GetItemData(63)->SkillData->ID, 63);
    EXPECT_EQ(tables->m_kSkillInfo.size(), 4u);  // rows without an item record are kept, unlinked

    EXPECT_EQ(a.Property, PROPERTYPE::WATER);
    EXPECT_EQ(a.SkillCoin, ZQEnum::COIN::WATER);
    EXPECT_EQ(b.Property, PROPERTYPE::WIND);
    // An empty element falls back to wind, but the coin does not follow it: the skill is paid in
    // EXP.
    EXPECT_EQ(b.SkillCoin, ZQEnum::COIN::EXP);
    EXPECT_EQ(c.SkillCoin, ZQEnum::COIN::FIRE);
    EXPECT_EQ(d.Property, PROPERTYPE::LAND);

    // Two different type words lead to the same skill power here.
    EXPECT_EQ(a.SkillType, ZQEnum::SKILLPOWER::AVOID);
    EXPECT_EQ(b.SkillType, ZQEnum::SKILLPOWER::AVOID);
    EXPECT_EQ(c.SkillType, ZQEnum::SKILLPOWER::ADDAMAGE);
    EXPECT_EQ(d.SkillType, ZQEnum::SKILLPOWER::SPEED);

    // Both the 0 of the first row and the empty cell of the second are raised to 1.
    EXPECT_EQ(a.Count, 1);
    EXPECT_EQ(b.Count, 1);
    EXPECT_EQ(c.Count, 4);
    EXPECT_EQ(std::pair(a.AttackCount, a.AttackCount2), std::pair(2, 5));
    EXPECT_EQ(std::pair(b.AttackCount, b.AttackCount2), std::pair(3, 3));
    EXPECT_EQ(std::pair(c.AttackCount, c.AttackCount2), std::pair(1000, 1000));
    // "1~2~3" has one separator too many to be a range, so both counts are 0 and the first two
    // numbers are not used.
    EXPECT_EQ(std::pair(d.AttackCount, d.AttackCount2), std::pair(0, 0));

    EXPECT_EQ(a.TriggerType, 2);
    EXPECT_EQ(b.TriggerType, 0);
    EXPECT_EQ(c.TriggerType, 3);
    EXPECT_EQ(a.LearnType, 2);
    EXPECT_EQ(b.LearnType, 1);
    EXPECT_EQ(a.AniState, ZQEnum::AnimState::skill03);
    EXPECT_EQ(b.AniState, ZQEnum::AnimState::attack02);
    // "dance" names no animation state and gives none. In the same row "바다" is no known position
    // either and falls back to MOB.
    EXPECT_EQ(c.AniState, ZQEnum::AnimState::none);
    EXPECT_EQ(a.SPostion, ZQEnum::SKILLPOSTION::SKY);
    EXPECT_EQ(b.SPostion, ZQEnum::SKILLPOSTION::HERO);
    EXPECT_EQ(c.SPostion, ZQEnum::SKILLPOSTION::MOB);
    EXPECT_TRUE(a.IsMobTarget);
    EXPECT_FALSE(b.IsMobTarget);
    EXPECT_TRUE(a.bDetectClose);
    // Only the value 1 switches this on; the 2 in the second row does not.
    EXPECT_FALSE(b.bDetectClose);
}

TEST_F(TablesFromSheets, StageRowsTakeDefaultsDropsAndSerials) {
    Build({{"Tarnwick - Item",
            "ID\tname\ttype\tgroup\tGrade\n"
            "1\tw\t무기\t영웅\t2\n2\ta\t엑세사리\t영웅\t2\n3\tm\t엑세사리\t신화\t2\n"},
           {"Tarnwick - Mob",
            "No\tName\tFileName\tDieEffect\n1\tslime\tMob_Slime\tDie_S\n2\tbat\tMob_Bat\tDie_B\n"
            "3\tslime\tMob_Other\tDie_O\n4\twolf\tMob_Wolf\tDie_W\n"},
           {"Tarnwick - Stage",
            "Stage\t드랍장비\t아이템종류\t그룹간격\t몹간격\t몬스터1\t몬스터2\t몬스터3\t속성\t금지속성\n"
            "1\t영웅 2\t무기\t0\t\tslime\tbat\twolf\t물\t불\n"
            "2\t신화12\t엑세사리\t7\t-3\tnobody\t\t\t흙\t\n"
            "3\t보통\t무기\t-1\t2.5\t\t\t\t\t\n"},
           {"Tarnwick - BossStage", "Stage\n1\n"},
           {"Tarnwick - Friend", "Stage\t속성\n1\t물\n2\t\n3\t바람\n"}});
    const auto* st = tables->GetStageInfo(STAGETYPE::STAGE);
    ASSERT_EQ(st->size(), 3u);
    const STAGEDATA &a = (*st)[0], &b = (*st)[1], &c = (*st)[2];
    EXPECT_EQ(std::pair(a.DropGroup, a.DropGrade), std::pair(4, 2));
    // Items 1 and 2 share rarity and grade, so the stage's kind word is what picks the weapon.
    EXPECT_EQ(a.DropItem, 1);
    // Of the 12 only the last digit found counts, so the grade is 2.
    EXPECT_EQ(std::pair(b.DropGroup, b.DropGrade), std::pair(6, 2));
    EXPECT_EQ(b.DropItem, 3);
    EXPECT_EQ(std::pair(c.DropGroup, c.DropGrade), std::pair(0, 0));
    // "보통" is no rarity word and has no digit, so rarity and grade are 0, no item fits, and the
    // stage drops nothing.
    EXPECT_EQ(c.DropItem, 0);
    // A spacing of 0 or -1 becomes 20, while 7 is kept. The side spacing below works the same way:
    // empty and -3 become 1.4, and 2.5 is kept.
    EXPECT_EQ(a.MobGrid, 20);
    EXPECT_EQ(b.MobGrid, 7);
    EXPECT_EQ(c.MobGrid, 20);
    EXPECT_FLOAT_EQ(a.MobSide, 1.4f);
    EXPECT_FLOAT_EQ(b.MobSide, 1.4f);
    EXPECT_FLOAT_EQ(c.MobSide, 2.5f);
    // three slots, three looks; the first row of a mob name wins; an unknown name is blank
    EXPECT_EQ(a.mob1, "Mob_Slime");
    EXPECT_EQ(std::vector<std::string>({a.mob1Die, a.mob2Die, a.mob3Die}),
              (std::vector<std::string>{"Die_S", "Die_B", "Die_W"}));
    EXPECT_EQ(b.mob1, "");
    EXPECT_EQ(a.Property, PROPERTYPE::WATER);
    EXPECT_EQ(a.DontProperty, PROPERTYPE::FIRE);
    EXPECT_EQ(b.Property, PROPERTYPE::NONE);

    // serials run on across sheets; a missing sheet keeps its kind's place empty
    ASSERT_EQ(tables->m_kSTAGEDATA.size(), 8u);
    // Three ordinary stages take ids 1 to 3, so the boss stage gets 4 and the companion stages 5
    // to 7, which leaves 8 as the next id.
    EXPECT_EQ(tables->GetStageData(1, STAGETYPE::BOSS).ID, 4);
    EXPECT_TRUE(tables->GetStageInfo(STAGETYPE::ADVENTURE)->empty());
    EXPECT_EQ(tables->GetStageData(1, STAGETYPE::FRIEND).ID, 5);
    EXPECT_EQ(tables->m_kWater.size(), 1u);
    EXPECT_EQ(tables->m_kWind.size(), 1u);
    EXPECT_EQ(tables->GetStageInfo(STAGETYPE::FRIEND)->size(), 3u);  // the one without element stays
    // The third row is the first with wind, so it is wind level 1 while keeping its id 7.
    EXPECT_EQ(tables->GetFriendStage(1, PROPERTYPE::WIND).ID, 7);
    EXPECT_EQ(tables->stagecount, 8);
}

TEST_F(TablesFromSheets, RateTablesSortByRateAndSkipLevelsOutOfOrder) {
    Build({{"Tarnwick - 확률표",
            "No\tName\tlevel\trate\n"
            "1\t일반\t1\t60\n2\t고급\t1\t30\n3\t레어\t1\t10\n"
            "4\t영웅\t3\t50\n"  // a gap: level 2 has not started
            "5\t일반\t2\t45\n6\t전설\t2\t10\n7\t고급\t2\t45\n"
            "8\t신화\t1\t0\n"}});  // a later row of an earlier level joins it
    // The row of level 3 came while only level 1 had a list. It is dropped and logged, and no
    // empty list is made for the gap.
    ASSERT_EQ(tables->m_kRateTable.size(), 2u);
    const auto& one = tables->m_kRateTable[0];
    ASSERT_EQ(one.size(), 4u);
    // Sorted by rate, level 1 reads 0, 10, 30, 60, with running totals 0, 10, 40, 100. The late
    // row with rate 0 therefore comes first.
    EXPECT_EQ(one[0].grade, 6);
    EXPECT_EQ(one[1].grade, 3);
    EXPECT_FLOAT_EQ(one[1].SumRate, 10);
    EXPECT_EQ(one[2].grade, 2);
    EXPECT_FLOAT_EQ(one[2].SumRate, 40);
    EXPECT_EQ(one[3].grade, 1);
    EXPECT_FLOAT_EQ(one[3].SumRate, 100);
    // equal rates keep their sheet order
    const auto& two = tables->m_kRateTable[1];
    // The two rates of 45 stay as the sheet has them, grade 1 before grade 2. A sort that is not
    // stable could swap them.
    EXPECT_EQ(std::vector<int>({two[0].grade, two[1].grade, two[2].grade}), (std::vector<int>{5, 1, 2}));
    EXPECT_TRUE(engine::Log::Contains("summon level 3"));
}

TEST_F(TablesFromSheets, CritCurvesStageImagesAndCurvesFromSparseRows) {
    Build({{"강화석계산 - 치명타확률", "No\t레벨\t값\n1\t1\t10\n2\t4\t40\n3\t0\t99\n"},
           {"강화석계산 - 회심의 확률", "No\t레벨\t값\n1\t2\t5\n"},
           {"Tarnwick - StageImage",
            "No\tname\tLayer2-1\tColor2-1\tColor1\n1\tMap_A\tdeco\t255,128,0\t255,128\n2\t\tx\t1,1,1\t\n"},
           {"Tarnwick - Rate", "No\t비율1\t비율2\n1\t0.5\t1\n2\t0.7\t\n3\t\t\n4\t0.9\t2\n"},
           {"Tarnwick - 강화계수", "No\tlevel\t계수\n1\t299\t3\n2\t300\t9\n3\t-1\t9\n"}});
    // Levels 2 and 3 have no row and are filled along the line from 10 to 40. The row for level 0
    // is refused and leaves no trace in the curve.
    EXPECT_EQ(tables->m_kCriRate, (std::vector<double>{10, 20, 30, 40}));
    EXPECT_TRUE(engine::Log::Contains("level 0 outside"));
    EXPECT_EQ(tables->m_kCriRate2, (std::vector<double>{0, 5}));  // nothing before the first value to join
    EXPECT_EQ(tables->GetStageImage("Map_A", 1, 1), "deco");
    const engine::Color c = tables->GetStageColor("Map_A", 1, 1);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    // "255,128" has two parts and not three, so the colour counts as missing and reads white.
    EXPECT_EQ(tables->GetStageColor("Map_A", 0, 0), engine::Color::white());
    EXPECT_EQ(tables->m_kStageImageData.size(), 1u);  // a row without name is none
    // The empty cells of rows 2 and 3 leave no zero behind: the first curve takes rows 1, 2 and 4,
    // the second rows 1 and 4.
    EXPECT_EQ(tables->m_kRate[0], (std::vector<double>{0.5, 0.7, 0.9}));
    EXPECT_EQ(tables->m_kRate[1], (std::vector<double>{1, 2}));
    EXPECT_TRUE(tables->m_kRate[5].empty());
    // 299 is the last level the table holds. Levels without a row, such as 0, read 0.
    EXPECT_FLOAT_EQ(tables->GetEnforceData(299), 3.0f);
    EXPECT_EQ(tables->GetEnforceData(0), 0.0f);
}

TEST_F(TablesFromSheets, UpgradeSheetsHoldTwentyRowsAtMost) {
    std::string text = "No\t초기값\t최대값\t비율\n";
    // Each row carries its own number as the start value, so the entry at index 19 tells whether
    // the first twenty rows were kept in order.
    for (int i = 1; i <= 22; ++i) text += std::to_string(i) + "\t" + std::to_string(i) + "\t1,000\t1\n";
    Build({{"Tarnwick - 유저강화", text.c_str()}});
    ASSERT_EQ(tables->m_kEnforce.size(), 20u);
    EXPECT_EQ(tables->m_kEnforce[19].minval, 20);
    EXPECT_DOUBLE_EQ(tables->GetEnforce(ZQEnum::ENFORCE::hp).maxval, 1000);
    EXPECT_TRUE(tables->m_kStats.empty());  // a missing sheet adds no rows
    EXPECT_EQ(tables->GetStats(ZQEnum::STATS::STR).maxval, 0);
}

TEST_F(TablesFromSheets, WithoutSheetsEveryTableIsEmptyAndEveryQueryNeutral) {
    tables->InitData();
    // With no item sheet this adds no records, so the card query further down runs against an
    // empty inventory.
    FillInventory();
    EXPECT_TRUE(tables->m_kGItemdata.empty());
    EXPECT_EQ(tables->GetItemData(1), nullptr);
    EXPECT_EQ(tables->FindItem(1, 1, 0), 0);
    // Endless and not 0: with 0 as the next amount, any balance would pass the level.
    EXPECT_EQ(tables->GetExp(5), std::numeric_limits<double>::infinity());
    EXPECT_EQ(tables->GetWeaponGacha(1), nullptr);
    EXPECT_EQ(tables->GetSkillGacha(), nullptr);
    EXPECT_EQ(tables->GetReliceGacha(), nullptr);
    EXPECT_EQ(tables->GetStageData(1, STAGETYPE::STAGE).ID, 0);
    EXPECT_FALSE(tables->IsAddSkillCard(100));
    // With no banned words stored, nothing can match and every text is allowed.
    EXPECT_TRUE(tables->IsAllowString("anything"));
}

TEST_F(TablesFromSheets, SkillCardsWaitUntilEveryUnlockedCardIsHeldOrLearned) {
    Build({{"Tarnwick - Item", "ID\tname\ttype\ttitle\n1\ta\t스킬\tA\n2\tb\t스킬\tB\n3\tc\t스킬\tC\n"},
           {"Tarnwick - 스킬카드획득", "No\tLevel\tFire\tWater\tWind\tLand\n1\t1\tA\tB\t\t\n2\t5\tC\t\t\t\n"}});
    FillInventory();
    // The empty Wind and Land cells give 0, meaning no card in that place.
    EXPECT_EQ(tables->m_kSkillCardInfo.at(1).Item, (std::array<int, 4>{1, 2, 0, 0}));
    EXPECT_TRUE(tables->IsAddSkillCard(1));
    // Learned and held are two ways for a card to be settled, so one card is tested for each.
    inven->GetItem(1)->NUsed(2);   // learned
    inven->GetItem(2)->NCount(1);  // held
    // At level 4 cards A and B are settled and C is still locked, so nothing is left to give.
    EXPECT_FALSE(tables->IsAddSkillCard(4));
    EXPECT_TRUE(tables->IsAddSkillCard(5));  // C unlocks at 5
    EXPECT_FALSE(tables->IsAddSkillCard(0));
}

TEST(BannedWords, AnyStoredWordRefusesTheTextCaseCounting) {
    ZQArrayManager tables;
    // The second cell of each line is taken, the header's included, which is why WORD is on the
    // list. The empty cell and the line without a tab add nothing, and the carriage return is cut
    // off.
    tables.InitBisokTable("No\tWord\n1\tbad\n2\t\n3\n4\tevil one\r\n");
    EXPECT_EQ(tables.m_kBisok, (std::vector<std::string>{"WORD", "BAD", "EVIL ONE"}));
    EXPECT_FALSE(tables.IsAllowString("xBADx"));
    EXPECT_TRUE(tables.IsAllowString("bad"));     // the words are stored upper case
    EXPECT_TRUE(tables.IsAllowString("a name"));  // an empty cell bans nothing
    // A missing file leaves the stored words as they are, so the list keeps its three entries.
    tables.InitBisokTable(std::shared_ptr<const std::string>());
    EXPECT_EQ(tables.m_kBisok.size(), 3u);
}

TEST(DropText, TheLastWordAndDigitFoundWin) {
    // The words are searched by rank and not by their place in the text. "일반 레어 4 1" gives 3
    // because "레어" ranks above "일반", and 4 because the higher digit is found last. The 9 in "불멸 9"
    // is not searched for, so the grade stays 0.
    struct Case {
        const char* text;
        int group, grade;
    } cases[] = {
        {"영웅 2", 4, 2}, {"신화12", 6, 2}, {"일반 레어 4 1", 3, 4}, {"", 0, 0}, {"불멸 9", 7, 0}, {"전설3", 5, 3},
    };
    for (const auto& c : cases) {
        // Both are set back for every case, so a result left over from the one before cannot pass
        // for a match.
        int group = 0, grade = 0;
        ZQArrayManager::Convertstring(c.text, group, grade);
        EXPECT_EQ(std::pair(group, grade), std::pair(c.group, c.grade)) << c.text;
    }
}

}  // namespace
