// The sheet store: sheet text parsing and cell reads, the packed sheet index,
// the server sheet update, and the real packed data file as the build makes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/ZQArrayManager.h"
#include "data/ZQFileManager.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "lib/ZQFile.h"
#include "lib/ZQJSon.h"
#include "tests/support/GameFixture.h"
#include "tests/support/NetFixture.h"

using Sheet = ZQTableManager::ZQLoadCSV;
using engine::Json;

namespace {

// Load is checked with a non-fatal expectation, so a failed load marks the test as failed but
// still returns the sheet and lets the remaining checks run. Empty text is expected to load
// successfully too.
Sheet Parse(std::string_view text) {
    Sheet s;
    EXPECT_TRUE(s.Load(text));
    return s;
}

// Walks the rows in the order the store keeps them, so comparing the result checks order as well
// as content. The expected list {5, 0, -7, 3, 9} further down shows that this is the order of
// first appearance, not numeric order.
std::vector<int32_t> Keys(const Sheet& s) {
    std::vector<int32_t> keys;
    for (const auto& [k, cells] : s.m_mkData) keys.push_back(k);
    return keys;
}

// The packed layout written by hand, byte by byte, independently of the
// store's own index writer.
struct Pack {
    // The header holds the index (names and offsets) and the file holds the text blocks those
    // offsets point into. The two are only meaningful as a pair.
    engine::Bytes header, file;
};

// Writes the bytes alone, with no length in front. Callers that need a length must put it first,
// as MakePack does for both names and texts.
void PutRaw(ZQFile& f, const std::string& s) {
    f.PutBuffer(engine::Bytes(s.begin(), s.end()), 0, static_cast<int32_t>(s.size()));
}

// The index is an int16 count, then for each sheet an int16 name length in bytes, the name and an
// int32 offset. Each text block is an int32 length followed by the text. For sheets A and B with
// the 5-byte text "ID\n1\n" in A, A's block starts at 0 and takes 4 + 5 bytes, so B's offset is 9.
Pack MakePack(const std::vector<std::pair<std::string, std::string>>& sheets) {
    ZQFile h, f;
    h.PutInt16(static_cast<int32_t>(sheets.size()));
    for (const auto& [name, text] : sheets) {
        h.PutInt16(static_cast<int32_t>(name.size()));
        PutRaw(h, name);
        // The position is taken before the block's length is written, so the offset points at the
        // length field and not at the text. Swapping this with the next line would shift each
        // offset by four bytes.
        h.PutInt32(static_cast<int32_t>(f.GetPosition()));
        f.PutInt32(static_cast<int32_t>(text.size()));
        PutRaw(f, text);
    }
    return {h.ToArray(), f.ToArray()};
}

// Builds the shape that ReceiveCSV reads: a "CSVFile" array of objects, each with a "Name" that
// may end in a version such as ".7" and the sheet text in "Filedata". An empty argument still
// gives a reply with an empty array.
Json Reply(const std::vector<std::pair<std::string, std::string>>& files) {
    Json list = engine::MakeArray();
    for (const auto& [name, data] : files) {
        Json e = engine::MakeObject();
        e->Add("Name", name);
        e->Add("Filedata", data);
        list->Push(e);
    }
    Json reply = engine::MakeObject();
    reply->Add("Result", "ok");
    reply->Add("CSVFile", list);
    return reply;
}

}  // namespace

// ====================================================================== sheet text

TEST(SheetText, HeaderCellsAreTrimmedUpperCasedAndTheFirstColumnOfANameWins) {
    // The header splits into five cells at indexes 0 to 4. The second "name" and the empty cell
    // add no column, which leaves three, but both keep their positions, so Icon{0} stays at index
    // 4 and lines up with the "x" in the row.
    Sheet s = Parse("id\tName \tname\t\tIcon{0}\n1\tsword\tshadow\t\tx\n");
    ASSERT_EQ(s.m_mkColumn.Count(), 3u);
    EXPECT_EQ(*s.m_mkColumn.Find("ID"), 0);
    EXPECT_EQ(*s.m_mkColumn.Find("NAME"), 1);
    EXPECT_EQ(*s.m_mkColumn.Find("ICON{0}"), 4);
    EXPECT_EQ(s.GetString(1, "name"), "sword");
    EXPECT_EQ(s.FindName(1), "sword");
}

TEST(SheetText, LinesSplitOnLfAndCellsOnCrAndTab) {
    // Row 1 splits into "1", "sword", "10" and "", the last one coming from the CR before the LF.
    // In row 3 the CR between a and b makes b the third cell, which is the Value column.
    Sheet s = Parse("ID\tName\tValue\r\n1\tsword\t10\r\n2\t shield \t 20 \r\n3\ta\rb\r\n");
    EXPECT_EQ(Keys(s), (std::vector<int32_t>{1, 2, 3}));
    // the CR of a CR LF line end makes one more, empty, last cell
    EXPECT_EQ(s.m_mkData.Find(1)->size(), 4u);
    EXPECT_EQ(s.m_mkData.Find(1)->back(), "");
    EXPECT_EQ(s.GetString(1, "Value"), "10");
    // reads trim; the stored cells stay as split
    EXPECT_EQ(s.GetString(2, "Name"), "shield");
    EXPECT_EQ((*s.m_mkData.Find(2))[1], " shield ");
    EXPECT_EQ(s.GetInt(2, "value"), 20);
    // a lone CR inside a line separates cells like a TAB
    EXPECT_EQ(s.GetString(3, "Value"), "b");
}

TEST(SheetText, RowKeysBlankLinesAndKeyZero) {
    // Keys are trimmed and accept a sign, so " -7 " becomes -7 and "+3" becomes 3. Text that is no
    // number becomes key 0, so the "x" row takes key 0 and the "y" row is dropped as a duplicate,
    // just as the second row 5 is.
    Sheet s = Parse(
        "ID\tName\n"
        "\n"
        "5\ta\n"
        "\t\t\r\n"
        "5\tb\n"
        "x\tfirst text key\n"
        " -7 \tneg\n"
        "   \n"
        "y\tsecond text key\n"
        "+3\tplus\n"
        "9\n"
        "\xC2\xA0\r\n"
        "\n");
    // blank lines (LF only, CR, TABs, spaces, U+00A0) never become rows
    EXPECT_EQ(Keys(s), (std::vector<int32_t>{5, 0, -7, 3, 9}));
    EXPECT_EQ(s.GetCount(), 5);
    EXPECT_EQ(s.GetString(5, "name"), "a");  // the first row of a key wins
    EXPECT_EQ(s.GetString(0, "name"), "first text key");
    EXPECT_EQ(s.GetString(-7, "name"), "neg");
    EXPECT_EQ(s.FindKey("SECOND TEXT KEY"), 0);  // the dropped row left no name
    // a row without a name cell loads and reads as empty
    EXPECT_EQ(s.GetString(9, "name"), "");
    EXPECT_EQ(s.GetString(9, "id"), "9");
    // key 0 rows are left out of the JSON rows
    Json rows = s.ConvertJson();
    // Five rows are stored, but the one with key 0 is skipped, which leaves 5, -7, 3 and 9 in that
    // order. Row 5 is therefore the first element.
    ASSERT_EQ(rows->Count(), 4u);
    EXPECT_EQ(rows->At(0)->Get("NAME")->AsText(), "a");
}

TEST(SheetText, MissingRowColumnOrCellReadsEmptyAndZero) {
    // Row 1 has two cells, so Price at index 2 lies past its end. Row 2 has four, with an empty
    // one at Price and 7 at Extra. Both cases have to read the same as a missing row or column:
    // empty text, or zero for the number reads.
    Sheet s = Parse("ID\tName\tPrice\tExtra\n1\tsword\n2\tbow\t\t7\n");
    EXPECT_EQ(s.GetString(1, "Price"), "");  // row shorter than the column index
    EXPECT_EQ(s.GetInt(1, "Price"), 0);
    EXPECT_EQ(s.GetString(2, "Price"), "");  // empty cell
    EXPECT_EQ(s.GetString(2, "NoSuchColumn"), "");
    EXPECT_EQ(s.GetDouble(2, "NoSuchColumn"), 0.0);
    EXPECT_EQ(s.GetString(99, "Name"), "");  // no row
    EXPECT_EQ(s.GetInt(2, "extra"), 7);
    EXPECT_FALSE(s.FindColume("NoSuchColumn"));
    EXPECT_TRUE(s.FindColume("price"));
    // empty text: nothing at all, and nothing breaks
    Sheet e = Parse("");
    EXPECT_EQ(e.GetCount(), 0);
    EXPECT_EQ(e.GetString(0, ""), "");
    EXPECT_EQ(e.ConvertJson()->Count(), 0u);
}

// Commas are removed before parsing and the whole remaining text must then suit the requested
// type. "1,234.5" becomes 1234.5, which is a valid double and decimal but no integer, so GetInt
// and GetLong give 0 instead of 1234.
TEST(SheetText, TypedReadsDropThousandsCommas) {
    struct Case {
        const char* cell;
        int32_t i;
        int64_t l;
        double d;
        ZQDecimal m;
    };
    // The fractional decimals are built by dividing an integer, for example 12345 / 10 for 1234.5,
    // so that the expected value is exact and never passes through a binary double. That matters
    // because GetDecimal is compared for strict equality.
    const Case cases[] = {
        {"1,500", 1500, 1500, 1500.0, 1500},
        {"1,234.5", 0, 0, 1234.5, ZQDecimal(12345) / 10},  // no integer: GetInt gives 0
        {" -2,000 ", -2000, -2000, -2000.0, -2000},
        {"9,000,000,000", 0, 9000000000LL, 9e9, ZQDecimal(9000000000LL)},  // past int32
        {"12,345,678,901,234.56", 0, 0, 12345678901234.56, ZQDecimal(1234567890123456LL) / 100},
        {"abc", 0, 0, 0.0, 0},
        {"", 0, 0, 0.0, 0},
        {"1.5e3", 0, 0, 1500.0, 0},  // the decimal reader takes no exponent
    };
    for (const auto& c : cases) {
        // Each case becomes a sheet with a single row of key 1. For the empty cell the row is
        // still "1" followed by a TAB, so it counts as a row and the reads test an empty cell
        // instead of a missing row.
        Sheet s = Parse(std::string("ID\tV\n1\t") + c.cell + "\n");
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(s.GetInt(1, "V"), c.i);
        EXPECT_EQ(s.GetLong(1, "V"), c.l);
        EXPECT_DOUBLE_EQ(s.GetDouble(1, "V"), c.d);
        EXPECT_FLOAT_EQ(s.GetFloat(1, "V"), static_cast<float>(c.d));
        EXPECT_EQ(s.GetDecimal(1, "V"), c.m);
    }
}

// FindKey looks in the name column and Find in a given column. Both return a row key, with 0
// meaning no match. "Weapon" matches rows 2 and 3 when case is ignored, and the earlier row is
// returned.
TEST(SheetText, NamesAndValuesCompareIgnoringCase) {
    Sheet s = Parse("ID\tName\tType\n1\tSword\t무기\n2\tÉpée\tweapon\n3\tx\tWEAPON\n4\tA\tq\n");
    EXPECT_EQ(s.FindKey("sword"), 1);
    EXPECT_EQ(s.FindKey("SWORD"), 1);
    EXPECT_EQ(s.FindKey("épée"), 2);  // invariant case beyond ASCII
    EXPECT_EQ(s.FindKey(""), 0);
    EXPECT_EQ(s.FindKey("shield"), 0);
    EXPECT_EQ(s.Find("type", "Weapon"), 2);  // the first row in row order
    EXPECT_EQ(s.Find("TYPE", "무기"), 1);    // two characters: long enough
    EXPECT_EQ(s.Find("type", "q"), 0);       // one character: never found
    EXPECT_EQ(s.Find("nosuch", "weapon"), 0);
    EXPECT_EQ(s.Find("type", "armour"), 0);
}

TEST(SheetText, ConvertJsonNamesMembersByColumnWithTheKeyPattern) {
    // The row key is the single format argument. With key 3, Item{0} becomes ITEM3 and Count{0:00}
    // is padded to COUNT03. Bad{1} asks for a second argument that does not exist and Odd{ is
    // never closed, so both stay as they are.
    Sheet s = Parse("ID\tItem{0}\tCount{0:00}\tBad{1}\tOdd{\n3\tsword\t5\tb\to\n");
    Json rows = s.ConvertJson();
    ASSERT_EQ(rows->Count(), 1u);
    Json row = rows->At(0);
    EXPECT_EQ(row->Get("ID")->AsText(), "3");
    EXPECT_EQ(row->Get("ITEM3")->AsText(), "sword");
    EXPECT_EQ(row->Get("COUNT03")->AsText(), "5");
    // names that are no valid pattern keep their plain name
    EXPECT_EQ(row->Get("BAD{1}")->AsText(), "b");
    EXPECT_EQ(row->Get("ODD{")->AsText(), "o");
}

TEST(SheetText, RandomTableDrawsOnlyMatchingRowsWithTheEngineGenerator) {
    Sheet s = Parse("ID\tGroup\tResult\n1\ta\tr1\n2\ta\tr2\n3\tb\tr3\n4\t a\tr4\n5\ta\n");
    // The fixed seed makes the draws repeatable. With three rows to choose from, 200 draws make it
    // practically certain that each one turns up, so the set can be compared exactly instead of
    // merely checked for stray values.
    engine::Device::Seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        auto r = s.RandomTable("group", "a", "result");
        ASSERT_TRUE(r.has_value());
        seen.insert(*r);
    }
    // exact, untrimmed match; a row without the result cell draws empty text
    EXPECT_EQ(seen, (std::set<std::string>{"r1", "r2", ""}));
    EXPECT_FALSE(s.RandomTable("group", "c", "result").has_value());
    // an unknown column means column 0
    EXPECT_EQ(s.RandomTable("nosuch", "3", "result"), "r3");
    EXPECT_EQ(s.RandomTable("group", "b", "nosuch"), "3");
}

TEST(SheetText, UpdateFileReplacesKnownRowsAndAppendsNewOnes) {
    // The update text has no header line, so its cells are placed by the columns the sheet already
    // has. Row 2 is replaced where it stands, row 3 goes to the end, and the text key "z", which
    // converts to 0, adds neither a row nor a name.
    Sheet s = Parse("ID\tName\tV\n1\ta\t10\n2\tb\t20\n");
    s.UpdateFile("2\tB2\t21\n3\tc\t30\nz\tkey zero\t0\n\n");
    EXPECT_EQ(Keys(s), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(s.GetInt(2, "V"), 21);
    EXPECT_EQ(s.FindKey("c"), 3);
    EXPECT_EQ(s.FindKey("key zero"), 0);
}

// ====================================================================== packed index

TEST(PackedIndex, ReadsNamesAndTextsInIndexOrder) {
    // The Hangul name checks that name lengths are counted in bytes, since each syllable takes
    // three bytes in UTF-8. Counting characters would misplace the offset after it and every later
    // entry. The empty sheet checks that a block of length 0 is still an entry.
    Pack p = MakePack({{"Tarnwick - 스킬", "ID\tName\n1\tfire\n"}, {"Tarnwick - Item", "ID\n"}, {"Empty", ""}});
    ZQTableManager::CSVFile f;
    ASSERT_TRUE(f.Create(&p.header, &p.file));
    ASSERT_EQ(f.m_kData.Count(), 3u);
    EXPECT_EQ(f.m_kData.At(0).first, "Tarnwick - 스킬");
    EXPECT_EQ(f.m_kData.At(1).first, "Tarnwick - Item");
    EXPECT_EQ(f.ReadText(f.m_kData.At(0).second, "a"), "ID\tName\n1\tfire\n");
    EXPECT_EQ(f.ReadText(f.m_kData.At(1).second, "b"), "ID\n");
    EXPECT_EQ(f.ReadText(f.m_kData.At(2).second, "c"), "");
    // the store's own index writer gives the same bytes
    EXPECT_EQ(f.HeaderBytes(), p.header);
}

// A damaged index is no failure: Create still returns true and keeps the entries read in full
// before the damage. It returns false only when there is no index at all. Damage inside a text
// block shows up later, as empty text from ReadText.
TEST(PackedIndex, DamagedIndexOrBlocksNeverReadOutside) {
    Pack good = MakePack({{"A", "ID\n1\n"}, {"B", "ID\n2\n"}});
    // Writes the given int16 values and then the raw tail, so that a case can state a count and
    // name length that disagree with the bytes that follow.
    auto header = [](std::initializer_list<int> shorts, const std::string& tail = {}) {
        ZQFile h;
        for (int v : shorts) h.PutInt16(v);
        PutRaw(h, tail);
        return h.ToArray();
    };
    struct Case {
        const char* what;
        engine::Bytes header;
        std::size_t entries;
    };
    // The last entry ends with its 4-byte offset, so cutting three bytes leaves only one byte of
    // it. Entry A is still complete and is kept, while B is dropped, hence one entry.
    engine::Bytes shortened(good.header.begin(), good.header.end() - 3);
    const Case cases[] = {
        {"negative count", header({-1}), 0},
        {"empty index", {}, 0},
        {"count past the entries", [&] { auto b = good.header; b[0] = 9; return b; }(), 2},
        {"negative name length", header({1, -5}, "abcdefgh"), 0},
        {"name length past the end", header({1, 30000}, "abc"), 0},
        {"offset cut off", shortened, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZQTableManager::CSVFile f;
        EXPECT_TRUE(f.Create(&c.header, &good.file));
        EXPECT_EQ(f.m_kData.Count(), c.entries);
    }

    // blocks: offsets and lengths outside "csvfile" give empty text
    ZQFile body;
    // The texts are ten bytes: a length of -4 at 0, a length of 1000 at 4, and "xy" at 8. Offset 0
    // therefore meets a negative length, 4 meets one far larger than the two bytes left, 9 has no
    // room for a length, and 10 is exactly the end. The others lie outside altogether.
    body.PutInt32(-4);
    body.PutInt32(1000);
    PutRaw(body, "xy");
    engine::Bytes file = body.ToArray();
    ZQTableManager::CSVFile f;
    engine::Bytes none = header({0});
    ASSERT_TRUE(f.Create(&none, &file));
    for (int32_t offset : {-1, 0, 4, 9, 10, 1 << 30}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(f.ReadText(offset, "S"), "");
    }
    // no index at all, or no texts
    ZQTableManager::CSVFile missing;
    EXPECT_FALSE(missing.Create(nullptr, &file));
    ZQTableManager::CSVFile noTexts;
    ASSERT_TRUE(noTexts.Create(&good.header, nullptr));
    EXPECT_EQ(noTexts.ReadText(noTexts.m_kData.At(0).second, "A"), "");
}

// ====================================================================== the store

class SheetStore : public zqtest::GameFixture {
protected:
    // The store's Load takes no arguments and finds its packed bytes through the file manager, so
    // both have to exist before a test starts. A failed assertion here keeps the test body from
    // running with the wrong instances.
    void SetUp() override {
        GameFixture::SetUp();
        auto* g = engine::GameObject::Create("Managers");
        files = g->AddComponent<ZQFileManager>();
        store = g->AddComponent<ZQTableManager>();
        ASSERT_EQ(ZQFileManager::Instance(), files);
        ASSERT_EQ(ZQTableManager::Instance(), store);
    }
    // Places the two halves under the keys the store looks up. It loads nothing by itself: a test
    // has to call Load or ReceiveCSV afterwards for the sheets to appear.
    void Install(const Pack& p) {
        files->AddFile("csvfileheader", p.header);
        files->AddFile("csvfile", p.file);
    }
    // Three packed sheets are the baseline for the counts below. The third is the one with a
    // built-in version of 3, so a server copy of it is held to a stricter rule than copies of the
    // other two.
    void InstallDefault() {
        Install(MakePack({
            {"Tarnwick - Item", "ID\tName\n1\tpacked sword\n"},
            {"Tarnwick - Mob", "ID\tName\n1\tslime\n"},
            {"무기업그레이드 - 시트1", "ID\tName\n1\tpacked upgrade\n"},
        }));
    }
    ZQFileManager* files = nullptr;
    ZQTableManager* store = nullptr;
};

TEST_F(SheetStore, SheetNamesCompareIgnoringCase) {
    InstallDefault();
    store->Load();
    EXPECT_TRUE(store->IsTable("tarnwick - item"));
    EXPECT_TRUE(store->IsTable("TARNWICK - MOB"));
    // Both spellings must give the same sheet object, not merely equal contents. If case made a
    // difference in the table, a server copy could sit beside a packed one instead of replacing
    // it.
    EXPECT_EQ(store->GetTable("TARNWICK - ITEM"), store->GetTable("Tarnwick - Item"));
    EXPECT_EQ(store->GetTable("tarnwick - item", "NAME", 1), "packed sword");
    EXPECT_EQ(store->FindKey("TARNWICK - MOB", "SLIME"), 1);
    EXPECT_EQ(store->GetString("tarnwick - mob", "slime", "name"), "slime");
    EXPECT_EQ(store->GetTableCount("Tarnwick - Mob"), 1);
    EXPECT_TRUE(store->FindColume("tarnwick - mob", "id"));
    // a missing sheet: nothing, empty text and zeros
    EXPECT_EQ(store->GetTable("Tarnwick - Nope"), nullptr);
    EXPECT_EQ(store->GetTable("Tarnwick - Nope", "name", 1), "");
    EXPECT_EQ(store->GetTableInt("Tarnwick - Nope", "name", 1), 0);
    EXPECT_FALSE(store->FindName("Tarnwick - Nope", 1).has_value());
    EXPECT_FALSE(store->GetString("Tarnwick - Nope", "x", "name").has_value());
    EXPECT_FALSE(store->RandomTable("Tarnwick - Nope", "id", "1", "name").has_value());
    EXPECT_EQ(store->ConvertJson("Tarnwick - Nope"), nullptr);
    EXPECT_EQ(store->Find("Tarnwick - Nope", "name", "slime"), 0);
}

// This store-level read goes through a real number, unlike GetInt on the sheet itself. "1,500.5"
// gives 1500 here, whereas GetInt would give 0 because the text is no integer. Out-of-range values
// clamp to the int32 limits, where GetInt also gives 0.
TEST_F(SheetStore, GetTableIntCutsTheRealTowardZero) {
    Install(MakePack({{"S", "ID\tV\n1\t2.9\n2\t-2.9\n3\t1,500.5\n4\t1e20\n6\t-1e20\n5\tnope\n"}}));
    store->Load();
    EXPECT_EQ(store->GetTableInt("s", "v", 1), 2);
    EXPECT_EQ(store->GetTableInt("s", "v", 2), -2);
    EXPECT_EQ(store->GetTableInt("s", "v", 3), 1500);
    EXPECT_EQ(store->GetTableInt("s", "v", 4), INT32_MAX);  // saturates, never overflows
    EXPECT_EQ(store->GetTableInt("s", "v", 6), INT32_MIN);
    EXPECT_EQ(store->GetTableInt("s", "v", 5), 0);
    EXPECT_EQ(store->GetTableLong("s", "v", 5), 0);
    EXPECT_FLOAT_EQ(store->GetTableFloat("s", "v", 1), 2.9f);
}

TEST_F(SheetStore, UpdateReplyReplacesAddsAndKeepsTheVersionRule) {
    InstallDefault();
    // The part after the dot is the version and is removed before the sheet is stored, so
    // "Tarnwick - Item.7" takes the place of "Tarnwick - Item". Packed sheets fill only the names
    // still missing, which gives four tables: three known names and the new one.
    store->ReceiveCSV(Reply({
        {"Tarnwick - Item.7", "ID\tName\n1\tserver sword\n"},       // replaces the packed copy
        {"Tarnwick - New.1", "ID\tName\n4\tnew row\n"},             // missing from the pack: added
        {"무기업그레이드 - 시트1.3", "ID\tName\n1\tserver v3\n"},    // not above the built-in 3
    }));
    EXPECT_EQ(store->GetTable("Tarnwick - Item", "name", 1), "server sword");
    EXPECT_TRUE(store->m_mkTable.Contains("TARNWICK - ITEM"));
    EXPECT_FALSE(store->IsTable("Tarnwick - Item.7"));
    EXPECT_EQ(store->GetTable("Tarnwick - New", "name", 4), "new row");
    EXPECT_EQ(store->GetTable("무기업그레이드 - 시트1", "name", 1), "packed upgrade");
    EXPECT_EQ(store->GetTable("Tarnwick - Mob", "name", 1), "slime");  // untouched packed sheet
    EXPECT_EQ(store->m_mkTable.Count(), 4u);
}

TEST_F(SheetStore, AServerSheetThatStartsWithAByteOrderMarkKeepsItsFirstColumn) {
    InstallDefault();
    // If the mark were left on the text, it would become part of the first header cell and the
    // column would no longer be found as "ID". The later columns would still read correctly, which
    // makes this easy to overlook.
    store->ReceiveCSV(Reply({{"Tarnwick - Item.8", "\xEF\xBB\xBFID\tName\r\n3\tserver sword\r\n"}}));
    EXPECT_TRUE(store->FindColume("Tarnwick - Item", "ID"));
    EXPECT_EQ(store->GetTableInt("Tarnwick - Item", "ID", 3), 3);
    EXPECT_EQ(store->GetTable("Tarnwick - Item", "name", 3), "server sword");
}

TEST_F(SheetStore, VersionListTakesOnlyHigherVersions) {
    struct Case {
        const char* name;
        bool taken;
    };
    // The first sheet has the built-in version 3, so 2, 3, no version and a version that is no
    // number are all refused, and 4 is the first one taken. A sheet without a built-in version is
    // taken with any suffix or none, even ".0".
    const Case cases[] = {
        {"무기업그레이드 - 시트1.2", false}, {"무기업그레이드 - 시트1.3", false},
        {"무기업그레이드 - 시트1", false},   {"무기업그레이드 - 시트1.x", false},
        {"무기업그레이드 - 시트1.4", true},  {"Tarnwick - Item.1", true},
        {"Tarnwick - Item", true},           {"tarnwick - item.0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store->CheckVersion(c.name), c.taken);
    }
    // Without a dot the whole name comes back instead of an empty string, so a caller cannot tell
    // a missing version by testing for emptiness. A dot in the first position does not count as a
    // separator either.
    EXPECT_EQ(ZQTableManager::GetExtString("Tarnwick - Item.3"), "3");
    EXPECT_EQ(ZQTableManager::GetExtString("Tarnwick - Item"), "Tarnwick - Item");
    EXPECT_EQ(ZQTableManager::GetExtString(".hidden"), ".hidden");

    InstallDefault();
    store->ReceiveCSV(Reply({{"무기업그레이드 - 시트1.4", "ID\tName\n1\tserver v4\n"}}));
    EXPECT_EQ(store->GetTable("무기업그레이드 - 시트1", "name", 1), "server v4");
}

TEST_F(SheetStore, EmptyFiledataIsLoggedAndLeavesThePackedSheet) {
    InstallDefault();
    // Each entry fails in its own way: empty text, text of white space only, no name, no
    // "Filedata" member, and an element that is not an object. Each must be skipped on its own,
    // without stopping the loop or replacing a packed sheet, so the count stays at three.
    Json reply = Reply({{"Tarnwick - Item.9", ""}, {"Tarnwick - Mob.2", " \r\n"}, {"", "ID\n1\n"}});
    Json noData = engine::MakeObject();
    noData->Add("Name", "Tarnwick - New.1");
    reply->Get("CSVFile")->Push(noData);  // no "Filedata" at all
    reply->Get("CSVFile")->Push("not an object");
    store->ReceiveCSV(reply);
    EXPECT_EQ(store->GetTable("Tarnwick - Item", "name", 1), "packed sword");
    EXPECT_EQ(store->GetTable("Tarnwick - Mob", "name", 1), "slime");
    EXPECT_FALSE(store->IsTable("Tarnwick - New"));
    EXPECT_EQ(store->m_mkTable.Count(), 3u);
    EXPECT_TRUE(engine::Log::Contains("Tarnwick - Item.9"));
    EXPECT_TRUE(engine::Log::Contains("Tarnwick - New.1"));
}

TEST_F(SheetStore, TheSameSheetTwiceInOneReplyKeepsTheHigherVersion) {
    InstallDefault();
    // The two pairs come in opposite orders, with the higher version first for Item and last for
    // Mob, so neither a first-wins nor a last-wins rule would pass. The Mob pair also differs in
    // case and must still be treated as one sheet.
    store->ReceiveCSV(Reply({
        {"Tarnwick - Item.5", "ID\tName\n1\tv5\n"},
        {"Tarnwick - Item.4", "ID\tName\n1\tv4\n"},
        {"Tarnwick - Mob.1", "ID\tName\n1\tm1\n"},
        {"TARNWICK - MOB.2", "ID\tName\n1\tm2\n"},
    }));
    EXPECT_EQ(store->GetTable("Tarnwick - Item", "name", 1), "v5");
    EXPECT_EQ(store->GetTable("Tarnwick - Mob", "name", 1), "m2");
}

TEST_F(SheetStore, RepliesWithoutSheetsStillLoadThePack) {
    InstallDefault();
    Json noList = engine::MakeObject();
    noList->Add("Result", "ok");
    store->ReceiveCSV(noList);
    EXPECT_EQ(store->m_mkTable.Count(), 3u);

    // A new store is used for each kind of reply because the first one is already full. Starting
    // empty, its sheets can only have come from this call. All of the stores read the same packed
    // bytes from the file manager.
    ZQTableManager* other = engine::GameObject::Create("Other")->AddComponent<ZQTableManager>();
    Json wrongKind = engine::MakeObject();
    wrongKind->Add("CSVFile", "Tarnwick - Item.9");
    other->ReceiveCSV(wrongKind);
    EXPECT_EQ(other->GetTable("Tarnwick - Item", "name", 1), "packed sword");
    EXPECT_TRUE(engine::Log::Contains("no array"));

    ZQTableManager* third = engine::GameObject::Create("Third")->AddComponent<ZQTableManager>();
    third->ReceiveCSV(nullptr);
    EXPECT_EQ(third->m_mkTable.Count(), 3u);
}

TEST_F(SheetStore, TheReplyCallbackLoadsThenContinuesUnlessTheStoreIsGone) {
    InstallDefault();
    int continued = 0;
    // ReplyUpdateCSV sends nothing; it returns the handler that is to run when a reply arrives.
    // The test can therefore call the handler directly and decide whether the store still exists
    // at that moment.
    RECEIVEFUCION reply = store->ReplyUpdateCSV([&] {
        // the sheets are in place when the title goes on
        EXPECT_EQ(ZQTableManager::Instance()->GetTable("Tarnwick - Item", "name", 1), "server");
        ++continued;
    });
    reply(Reply({{"Tarnwick - Item.2", "ID\tName\n1\tserver\n"}}));
    EXPECT_EQ(continued, 1);

    auto* gone = engine::GameObject::Create("Gone")->AddComponent<ZQTableManager>();
    RECEIVEFUCION late = gone->ReplyUpdateCSV([&] { ++continued; });
    // The handler outlives its store here, as happens when a reply arrives after the scene has
    // changed. It has to notice this and neither touch the store nor call the continuation, so the
    // count stays at 1.
    engine::Destroy(gone->gameObject());
    late(Reply({}));
    EXPECT_EQ(continued, 1);
}

TEST_F(SheetStore, PackedSheetsWithoutAnIndexOrDamagedLeaveTheStoreEmpty) {
    store->Load();  // nothing packed at all
    EXPECT_EQ(store->m_mkTable.Count(), 0u);

    Pack p = MakePack({{"A", "ID\tName\n1\ta\n"}});
    files->AddFile("csvfileheader", p.header);
    // The index still names sheet A at offset 0, but there are no bytes to read there. ReadText
    // gives empty text, which loads as a sheet without rows, so IsTable is true while the count is
    // 0.
    files->AddFile("csvfile", {});
    store->Load();  // an index pointing past the texts gives an empty sheet
    ASSERT_TRUE(store->IsTable("A"));
    EXPECT_EQ(store->GetTableCount("A"), 0);

    // Create without arguments takes its bytes from the file manager. A value of another kind
    // under the index key has to count as no index, so the result is false, the same as for a null
    // header.
    files->m_kJSonData.SetString("csvfileheader", 12);  // no byte array
    ZQTableManager::CSVFile f;
    EXPECT_FALSE(f.Create());
}

class PackedDataFile : public zqtest::GameFixture {};

TEST_F(PackedDataFile, MissingOrDamagedFileLeavesAnEmptyDocument) {
    auto root = dataDir / "assets";
    std::filesystem::create_directories(root / "Gamedata");
    engine::Resources::SetRoot(root);
    auto* files = engine::GameObject::Create("F")->AddComponent<ZQFileManager>();
    files->Create();
    EXPECT_FALSE(files->m_kJSonData.IsLoad());
    EXPECT_FALSE(files->m_bCreated);

    // The explicit length of 8 is needed because the second string contains zero bytes. Without it
    // the string would end at the first of them and only three bytes would be written.
    for (std::string junk : {std::string("not zlib at all"), std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)}) {
        std::ofstream(root / "Gamedata" / "zqgame", std::ios::binary) << junk;
        // Without this the second round could be given the file contents cached in the first, and
        // the new bytes would never be tested. The output stream is a temporary, so the file is
        // already closed and complete by now.
        engine::Resources::ClearCache();
        files->Create();
        EXPECT_FALSE(files->m_kJSonData.IsLoad());
        EXPECT_EQ(files->OpenRead("csvfile"), nullptr);
    }
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Error), 1);
}

// ====================================================================== the built file

namespace {

struct TsvSheet {
    std::vector<std::string> header;
    std::vector<std::pair<int32_t, std::vector<std::string>>> rows;  // first row of each key
};

// The sample sheets are plain: LF or CR LF lines, TAB cells, integer keys.
TsvSheet ReadTsv(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    TsvSheet t;
    std::set<int32_t> keys;
    std::istringstream lines(ss.str());
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // Removing the CR here means that this reader has no extra last cell, while the store
        // keeps one. The comparison below is not affected, since it walks the header's columns and
        // not the raw cells.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::size_t start = 0;
        // The loop runs one step past the last character so that the final cell is pushed as well.
        // For "1\tsword" it cuts at index 1 and at the end, index 7. An empty line still gives one
        // empty cell, so cells[0] always exists.
        for (std::size_t i = 0; i <= line.size(); ++i)
            if (i == line.size() || line[i] == '\t') {
                cells.push_back(line.substr(start, i - start));
                start = i + 1;
            }
        if (first) {
            t.header = cells;
            first = false;
        } else if (line.find_first_not_of(" \t") != std::string::npos) {
            const int32_t key = ZQLib::ConvertInt(cells[0]);
            // The second member of the insert result is true only when the key was new. Later rows
            // with a repeated key are dropped, which matches the store's rule that the first row
            // wins and keeps the two row counts comparable.
            if (keys.insert(key).second) t.rows.emplace_back(key, cells);
        }
    }
    return t;
}

}  // namespace

TEST_F(PackedDataFile, TheBuiltFileLoadsAtStartUpWithEverySheetCellForCell) {
    const auto sheetDir = std::filesystem::path(ZQ_SOURCE_DIR) / "assets" / "sheets";
    ASSERT_TRUE(std::filesystem::exists(sheetDir));
    BootToGame();
    engine::Runtime::Step();  // the root's start step sends "Create"
    auto* files = ZQFileManager::Instance();
    auto* store = ZQTableManager::Instance();
    ASSERT_NE(files, nullptr);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(files->m_kJSonData.HasKey("csvfileheader"));
    ASSERT_TRUE(files->m_kJSonData.HasKey("csvfile"));
    EXPECT_FALSE(files->m_bCreated);

    // One entry replaces a packed sheet and the other adds a sheet that has no TSV file. Both
    // matter at the end: Exp is left out of the cell comparison, and the pair accounts for the two
    // extra tables in the final count.
    store->ReceiveCSV(Reply({
        {"Tarnwick - Exp.2", "ID\tExp\n1\t12,345\n"},
        {"Tarnwick - Server Only.1", "ID\tName\n1\tadded\n"},
    }));
    EXPECT_EQ(store->GetTable("Tarnwick - Exp")->GetCount(), 1);
    EXPECT_EQ(store->GetTable("Tarnwick - Exp")->GetInt(1, "exp"), 12345);
    EXPECT_EQ(store->GetTable("Tarnwick - Server Only", "name", 1), "added");
    // the reply also built the game tables from the store
    auto* tables = ZQArrayManager::Instance();
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->IsInit());
    EXPECT_NE(tables->GetItemData(1), nullptr);

    // every sheet the readers ask for is there by the name they use
    for (const char* name :
         {"Tarnwick - Item", "Tarnwick - 스킬", "Tarnwick - 상점", "Tarnwick - Mob", "Tarnwick - Stage",
          "Tarnwick - BossStage", "Tarnwick - 모험", "Tarnwick - 승급", "Tarnwick - 수련동굴", "Tarnwick - Friend",
          "Tarnwick - 폐쇄된대광산", "Tarnwick - 시공의균열", "Tarnwick - Exp", "Tarnwick - Rate", "Tarnwick - 유저강화",
          "Tarnwick - 유저스탯", "Tarnwick - 스킬자동해제", "Tarnwick - 확률표", "Tarnwick - 강화계수",
          "Tarnwick - 스킬카드획득", "Tarnwick - StageImage", "Tarnwick - 추가능력", "Tarnwick - 데미지속성",
          "Tarnwick - 언어", "강화석계산 - 강화석", "강화석계산 - 치명타확률", "강화석계산 - 회심의 확률"})
        EXPECT_TRUE(store->IsTable(name)) << name;

    // every packed sheet reads back cell for cell as its TSV file has it
    int sheets = 0;
    for (const auto& e : std::filesystem::directory_iterator(sheetDir)) {
        if (e.path().extension() != ".tsv") continue;
        const std::string name = e.path().stem().string();
        if (name == "Tarnwick - Exp") continue;  // replaced by the update above
        ++sheets;
        SCOPED_TRACE(name);
        auto sheet = store->GetTable(name);
        ASSERT_NE(sheet, nullptr);
        TsvSheet tsv = ReadTsv(e.path());
        // Rows with text keys are counted on both sides, since they share key 0 and only the first
        // is kept. Comparing the counts first means that surplus rows in the store are noticed
        // too, as the loop below visits only the keys found in the TSV file.
        ASSERT_EQ(sheet->GetCount(), static_cast<int32_t>(tsv.rows.size()));
        for (const auto& [key, cells] : tsv.rows) {
            for (std::size_t j = 0; j < tsv.header.size(); ++j) {
                const std::string& column = tsv.header[j];
                if (column.empty()) continue;
                // Columns are stored trimmed and in upper case, so the raw header text has to be
                // changed the same way before this direct lookup. GetString below takes the raw
                // name because it does that itself.
                if (*sheet->m_mkColumn.Find(engine::ToUpperInvariant(engine::Trim(column))) != static_cast<int32_t>(j))
                    continue;  // a repeated column name reads the first
                // A row shorter than the header is expected to read as empty. The cell is trimmed
                // because GetString trims what it returns, so comparing the raw cell would fail on
                // harmless spaces.
                const std::string want = j < cells.size() ? engine::Trim(cells[j]) : std::string();
                ASSERT_EQ(sheet->GetString(key, column), want) << "row " << key << " column " << column;
            }
        }
    }
    // Guards against a comparison that passes because it compared nothing: with an empty or wrong
    // folder the loop would simply find no sheets.
    EXPECT_GE(sheets, 26);
    EXPECT_EQ(store->m_mkTable.Count(), static_cast<std::size_t>(sheets + 2));
}

// ====================================================================== the packer

namespace {

// Runs the real packer program as a separate process. The paths are quoted so that spaces do not
// split them, and its output is discarded. How std::system encodes a failure depends on the
// platform, so callers should only compare the result with zero.
int RunPacker(const std::filesystem::path& source, const std::filesystem::path& out) {
    const auto packer = std::filesystem::path(ZQ_TEST_ASSETS).parent_path() / "app" / "zqpack";
    const std::string cmd = "\"" + packer.string() + "\" --source \"" + source.string() + "\" --out \"" +
                            out.string() + "\" >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

// Creates the folders on the way and writes in binary mode, so that line ends, byte order marks
// and invalid bytes reach the packer exactly as the test spells them.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST_F(PackedDataFile, PackerNamesSheetsByFileComposedAndReadsThemBack) {
    const auto src = dataDir / "src", out = dataDir / "out";
    WriteFile(src / "config.json", "{\"ServerIP\": \"127.0.0.1\"}");
    // a name stored decomposed (jamo), as some file systems keep Hangul
    const std::string nfd = "Tarnwick - " + engine::Utf32ToUtf8(U"\u1109\u1173\u110F\u1175\u11AF");
    // The five jamo in the file name compose to two syllables, so the packer has to store the name
    // as "Tarnwick - 스킬". The lookup below uses that composed spelling and would miss a name
    // packed byte for byte.
    WriteFile(src / "sheets" / (nfd + ".tsv"), "ID\tName\n1\tfire\n");
    WriteFile(src / "sheets" / "강화석계산 - 회심의 확률.tsv", "\xEF\xBB\xBFID\tRate\r\n1\t1,5\r\n");
    WriteFile(src / "sheets" / "notes.txt", "not a sheet");
    WriteFile(src / "sheets" / ".~lock.Item.tsv#", "editor lock");
    ASSERT_EQ(RunPacker(src, out), 0);

    engine::Resources::SetRoot(out);
    auto* files = engine::GameObject::Create("F")->AddComponent<ZQFileManager>();
    auto* store = engine::GameObject::Create("T")->AddComponent<ZQTableManager>();
    // The order matters: Create reads the packed file into the file manager, and Load then takes
    // the index and texts from there. Loading first would find nothing and leave the store empty.
    files->Create();
    store->Load();
    EXPECT_EQ(store->m_mkTable.Count(), 2u);
    EXPECT_EQ(store->GetTable("Tarnwick - 스킬", "name", 1), "fire");
    // the byte order mark does not stick to the first column name
    EXPECT_EQ(store->GetTable("강화석계산 - 회심의 확률", "ID", 1), "1");
    // The comma is dropped as a thousands separator and never read as a decimal point, so "1,5"
    // becomes 15.
    EXPECT_EQ(store->GetTable("강화석계산 - 회심의 확률")->GetInt(1, "rate"), 15);

    // two sheets that differ only in case would hide one another: refused
    WriteFile(src / "sheets" / "TARNWICK - 스킬.tsv", "ID\n");
    EXPECT_NE(RunPacker(src, dataDir / "out2"), 0);
    // The clashing sheet has to go before the next run. Otherwise the packer would still refuse
    // because of the names, and the result would say nothing about the invalid bytes.
    std::filesystem::remove(src / "sheets" / "TARNWICK - 스킬.tsv");
    WriteFile(src / "sheets" / "Bad.tsv", "ID\xFF\n");
    EXPECT_NE(RunPacker(src, dataDir / "out3"), 0);  // no UTF-8 text
}

// ====================================================================== the whole road

class SheetUpdateRoad : public zqtest::NetFixture {};

TEST_F(SheetUpdateRoad, ServerCopiesThenPackedSheetsThenTablesOnceThenTheCallback) {
    const auto itemFile = std::filesystem::path(ZQ_SOURCE_DIR) / "assets" / "sheets" / "Tarnwick - Item.tsv";
    ASSERT_TRUE(std::filesystem::exists(itemFile));
    std::stringstream ss;
    ss << std::ifstream(itemFile, std::ios::binary).rdbuf();
    std::string items = ss.str();
    // Including the line feed ties the match to the start of a line, so the end of a key such as
    // 11 or 21 is not taken for row 1. The match is three characters long, so row1 + 3 is the
    // start of the second cell, and the next TAB ends it.
    const auto row1 = items.find("\n1\t");
    ASSERT_NE(row1, std::string::npos);
    const auto nameEnd = items.find('\t', row1 + 3);
    items.replace(row1 + 3, nameEnd - (row1 + 3), "serversword");

    Boot();
    // Only the array is needed here, so the outer object that Reply builds is dropped. The test
    // server is given the list and answers the update request itself.
    Json list = Reply({
                          {"Tarnwick - Item.7", items},
                          {"무기업그레이드 - 시트1.2", "ID\tName\n1\told\n"},
                          {"Tarnwick - Extra.1", "ID\tName\n1\textra\n"},
                      })
                    ->Get("CSVFile");
    server->SetCsvFiles(list);

    auto* store = ZQTableManager::Instance();
    auto* tables = ZQArrayManager::Instance();
    int continued = 0;
    bool builtFirst = false;
    store->UpdateCSV([&] {
        ++continued;
        // The state is recorded inside the callback because checking it after the pump would not
        // show the order: the tables could have been built later and still pass.
        builtFirst = tables->IsInit();
    });
    ASSERT_TRUE(Pump([&] { return continued == 1; })) << "no sheet update reply";
    EXPECT_TRUE(builtFirst);
    EXPECT_EQ(store->GetTable("Tarnwick - Item", "name", 1), "serversword");
    ASSERT_NE(tables->GetItemData(1), nullptr);
    EXPECT_EQ(tables->GetItemData(1)->szname, "serversword");  // the tables read the server copy
    EXPECT_FALSE(store->IsTable("무기업그레이드 - 시트1"));          // not above the built-in version
    EXPECT_EQ(store->GetTable("Tarnwick - Extra", "name", 1), "extra");
    EXPECT_TRUE(store->IsTable("Tarnwick - 언어"));                  // packed sheets filled in

    // once per scene: a second call asks nothing and never continues
    store->UpdateCSV([&] { ++continued; });
    // The condition is never true, so the pump runs to its limit instead of stopping early. This
    // gives a wrongly sent second request the time to reach the server and be answered before the
    // counts are checked.
    Pump([] { return false; }, 30);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(server->RequestsOf("updatecsv").size(), 1u);
}
