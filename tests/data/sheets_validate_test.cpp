// Invariants of the sample data set in assets/sheets/ that the game tables
// rely on.  The sheets are written by tools/sheetgen/gen_sheets.py; this test
// reads the TSV files directly with its own small reader, so it checks the
// data independently of the game's sheet store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// An absolute path built from the compile-time source directory, so the tests do not depend on the
// directory they are started in.
const std::string kSheetDir = std::string(ZQ_SOURCE_DIR) + "/assets/sheets/";

// Strips blanks, tabs, CR and LF from both ends. A text of nothing else returns early, so
// find_last_not_of below has a character to find.
std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n";
  const auto b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Changes ASCII letters only. The bytes of Korean UTF-8 text lie outside 'a' to 'z' and pass
// through, so mixed column names can be compared this way.
std::string Upper(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Accepts an optional sign followed by digits and nothing else: " 42 " gives 42, while "", "+",
// "1,000" and "12a" give no value.
std::optional<long long> ParseInt(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return std::nullopt;
  return std::stoll(t);
}

// A number as the typed sheet readers see it: "," thousands separators removed.
std::optional<double> ParseNumber(const std::string& text) {
  std::string t;
  for (char c : Trim(text))
    if (c != ',') t += c;
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod stops at the first character it cannot use, so the whole text must have been consumed:
  // "1,234.5" gives 1234.5, but "12px" gives no value instead of 12.
  if (end != t.c_str() + t.size()) return std::nullopt;
  return v;
}

// Checks the bit patterns of lead and continuation bytes. `n` is the number of continuation bytes
// the lead announces: 0xEA, for instance, starts with the bits 1110, so n is 2 and the character
// takes three bytes.
bool IsValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    if (c >= 0x80) {
      if ((c >> 5) == 0x6) n = 1;
      else if ((c >> 4) == 0xE) n = 2;
      else if ((c >> 3) == 0x1E) n = 3;
      else return false;
    }
    // The last byte of the character must still lie in the text. In a text of 5 bytes, a
    // three-byte character at index 3 would need index 5 and is refused before the loop reads it.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n + 1;
  }
  return true;
}

// `key` is the number in the first cell, at least 1 for a row that was accepted. The cells are
// kept as split; trimming happens in Sheet::Cell.
struct Row {
  int key = 0;
  std::vector<std::string> cells;
};

// One sheet file: header, rows in file order, and the format faults found.
struct Sheet {
  std::string name;
  std::vector<std::string> header;
  std::map<std::string, size_t> column;  // upper-cased, trimmed; first wins
  std::vector<Row> rows;
  // Maps a key to a position in `rows` rather than to a pointer, because the vector may move its
  // elements while the sheet is being filled.
  std::map<int, size_t> by_key;
  std::vector<std::string> faults;

  // Normalises the name as LoadSheet does for the header, so case and outer blanks make no
  // difference.
  bool Has(const std::string& col) const { return column.count(Upper(Trim(col))) != 0; }

  // An unknown column and a row too short for it both read as an empty cell. Tests that must tell
  // a missing column from an empty one use Has().
  std::string Cell(const Row& r, const std::string& col) const {
    const auto it = column.find(Upper(Trim(col)));
    if (it == column.end() || it->second >= r.cells.size()) return {};
    return Trim(r.cells[it->second]);
  }
  // Blank or unreadable text counts as 0. Where 0 is itself a valid value, a check has to call
  // ParseNumber directly, as the one for the value curves does.
  double Num(const Row& r, const std::string& col) const {
    return ParseNumber(Cell(r, col)).value_or(0.0);
  }
  // Rounds to the nearest integer, halves away from zero, so a cell "2.5" reads as 3.
  int Int(const Row& r, const std::string& col) const {
    return static_cast<int>(std::lround(Num(r, col)));
  }
  // Returns a pointer into `rows`, or null for an unknown key; it holds as long as the rows are
  // not changed.
  const Row* Find(int key) const {
    const auto it = by_key.find(key);
    return it == by_key.end() ? nullptr : &rows[it->second];
  }
};

// Collects faults instead of failing, so one run can report everything wrong with a sheet. Only a
// missing or empty file ends the reading early; a bad row is noted and the next one is read.
Sheet LoadSheet(const std::string& name) {
  Sheet s;
  s.name = name;
  // Binary mode keeps line ends as stored; a text mode that translates CR LF would hide the CR
  // looked for below.
  std::ifstream in(kSheetDir + name + ".tsv", std::ios::binary);
  if (!in) {
    s.faults.push_back("file missing");
    return s;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  // rfind with position 0 compares just the start of the text, without searching the rest.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) s.faults.push_back("starts with a byte order mark");
  if (!IsValidUtf8(text)) s.faults.push_back("not valid UTF-8");
  if (text.find('\r') != std::string::npos) s.faults.push_back("holds a CR");
  if (text.empty() || text.back() != '\n') s.faults.push_back("does not end with LF");

  std::vector<std::string> lines;
  std::string line;
  // getline yields no extra line after the final LF, so an empty entry in `lines` is a real blank
  // line in the file.
  std::istringstream ls(text);
  while (std::getline(ls, line, '\n')) lines.push_back(line);
  if (lines.empty()) {
    s.faults.push_back("empty");
    return s;
  }
  // A CR ends a cell just as a tab does, so "a\tb\r" gives three cells, the last one empty, and
  // fails the width check. At least one cell comes back for any line, which makes cells[0] below
  // valid.
  auto split = [](const std::string& l) {
    std::vector<std::string> cells;
    std::string c;
    for (char ch : l) {
      if (ch == '\t' || ch == '\r') {
        cells.push_back(c);
        c.clear();
      } else {
        c += ch;
      }
    }
    cells.push_back(c);
    return cells;
  };
  s.header = split(lines[0]);
  for (size_t j = 0; j < s.header.size(); ++j) {
    const std::string c = Upper(Trim(s.header[j]));
    // A header cell without a name cannot be looked up but still counts towards the width each row
    // must have.
    if (c.empty()) continue;
    // emplace leaves an existing entry alone, so the first of two equal names keeps its column.
    if (!s.column.emplace(c, j).second) s.faults.push_back("column named twice: " + c);
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 1);
    if (lines[i].empty()) {
      s.faults.push_back(where + " is empty");
      continue;
    }
    Row r;
    r.cells = split(lines[i]);
    if (r.cells.size() != s.header.size())
      s.faults.push_back(where + " has " + std::to_string(r.cells.size()) + " cells, header " +
                         std::to_string(s.header.size()));
    const auto key = ParseInt(r.cells[0]);
    // The range is checked on the wide value, before the cast to int below could cut it.
    // 0x7fffffff is the largest 32-bit int.
    if (!key || *key <= 0 || *key > 0x7fffffff) {
      s.faults.push_back(where + " has no positive integer key: '" + r.cells[0] + "'");
      continue;
    }
    r.key = static_cast<int>(*key);
    // rows.size() is the position the row will take in the push_back below, so nothing may be
    // added in between. A repeated key drops the later row and keeps the first.
    if (!s.by_key.emplace(r.key, s.rows.size()).second) {
      s.faults.push_back(where + " repeats key " + std::to_string(r.key));
      continue;
    }
    s.rows.push_back(std::move(r));
  }
  return s;
}

// Has to stay above kExpectedSheets, which copies it during static initialisation: within one
// file, objects are initialised in the order they are defined.
const std::vector<std::string> kStageColumns = {
    "Stage", "title", "subtitle", "filename", "iconname", "HP", "Damage", "Cooltime", "골드",
    "경험치", "강화큐브", "드랍장비", "아이템종류", "드랍확률", "몬스터1", "몬스터2", "몬스터3",
    "몬스터1크기", "몬스터2크기", "몬스터3크기", "회피율", "몬스터그룹수", "그룹내몬스터수",
    "보스몬스터", "보스크기", "보스드랍골드", "보스경험치", "보스드랍큐브", "보스HP", "보스공격력",
    "보스쿨타임", "배경효과", "Reward1", "Reward2", "Icon", "분당골드획득", "분당경험치획득", "동료",
    "그룹간격", "몹간격", "속성", "IconTresure", "GageBar", "확대", "금지속성"};

// The eight stage sheets in ZQEnum.STAGETYPE order.
const std::vector<std::string> kStageSheets = {
    "Tarnwick - Stage",    "Tarnwick - BossStage", "Tarnwick - 모험",          "Tarnwick - 승급",
    "Tarnwick - 수련동굴", "Tarnwick - Friend",    "Tarnwick - 폐쇄된대광산", "Tarnwick - 시공의균열"};

// Gives "name" and then, for each of six layers, four pairs: Layer1, Color1, Layer1-1, Color1-1
// and so on to Layer6-3, Color6-3. That makes 1 + 6 * 4 * 2 = 49 columns.
std::vector<std::string> StageImageColumns() {
  std::vector<std::string> cols = {"name"};
  for (int i = 1; i <= 6; ++i)
    for (int j = 0; j < 4; ++j) {
      const std::string sfx = j == 0 ? std::to_string(i) : std::to_string(i) + "-" + std::to_string(j);
      cols.push_back("Layer" + sfx);
      cols.push_back("Color" + sfx);
    }
  return cols;
}

// The level column followed by 강화1 to 강화25, 26 names in all.
std::vector<std::string> StoneColumns() {
  std::vector<std::string> cols = {"레벨"};
  for (int g = 1; g <= 25; ++g) cols.push_back("강화" + std::to_string(g));
  return cols;
}

// Every sheet the table builders and the localisation read, with the columns read.
const std::vector<std::pair<std::string, std::vector<std::string>>> kExpectedSheets = {
    {"Tarnwick - Item",
     {"ID", "name", "type", "iconname", "backImage", "group", "title", "info", "info2", "Grade",
      "장착효과", "보유효과1", "보유효과2", "보유효과3", "최대레벨", "유물능력치", "초기지급", "초기레벨",
      "Count", "CoinType", "Price", "자료표현", "비율", "최대값", "파티클이름", "높이값", "Value",
      "Value2", "포멧"}},
    {"Tarnwick - 상점",
     {"ID", "BuyLimit", "DayMail", "지속기간", "Item1", "Item1Count", "Item1Text", "Item1Icon",
      "Item2", "Item2Count", "Item2Text", "Item2Icon", "Coin1", "Coin1Count", "Coin1Text",
      "Coin1Icon", "Coin2", "Coin2Count", "Coin2Text", "Coin2Icon", "Coin3", "Coin3Count",
      "Coin3Text", "Coin3Icon", "Price", "CoinType", "GoldKey", "Item3", "Item3Count", "Item4",
      "Item4Count"}},
    {"Tarnwick - Mob", {"Name", "FileName", "스킨이름", "HitEffect", "DieEffect", "AttackEffect", "미사일"}},
    {"Tarnwick - Stage", kStageColumns},
    {"Tarnwick - BossStage", kStageColumns},
    {"Tarnwick - 모험", kStageColumns},
    {"Tarnwick - 승급", kStageColumns},
    {"Tarnwick - 수련동굴", kStageColumns},
    {"Tarnwick - Friend", kStageColumns},
    {"Tarnwick - 폐쇄된대광산", kStageColumns},
    {"Tarnwick - 시공의균열", kStageColumns},
    {"Tarnwick - Exp", {"경험치"}},
    {"Tarnwick - Rate", {"비율1", "비율2", "비율3", "비율4", "비율5", "비율6"}},
    {"Tarnwick - 스킬",
     {"ID", "속성", "범위", "타입", "버프", "특수효과", "흔들림강도", "지속시간", "쿨타임", "필요공격수",
      "마나", "돌진", "회수", "발동타입", "이펙트", "이펙트2", "충돌이펙트", "사운드", "설명", "발동타임",
      "종료타임", "발사체속도", "발사체위치", "발사체위치높이", "충돌후종료", "필요아이템", "필요개수",
      "필요아이템2", "필요개수2", "중앙값", "개별타임", "배우기등급", "몹개수", "공격회수", "스택",
      "충돌대상", "애니메이션", "위치"}},
    {"Tarnwick - 유저강화", {"초기값", "최대값", "비율"}},
    {"Tarnwick - 유저스탯", {"초기값", "최대값", "비율"}},
    {"Tarnwick - 스킬자동해제", {"레벨", "가격"}},
    {"Tarnwick - 확률표", {"Name", "level", "rate"}},
    {"Tarnwick - 소환레벨보상", {"Type", "Level", "Item", "count"}},
    {"Tarnwick - 강화계수", {"level", "계수"}},
    {"Tarnwick - 스킬카드획득", {"Level", "Fire", "Water", "Wind", "Land"}},
    {"Tarnwick - StageImage", StageImageColumns()},
    {"Tarnwick - 추가능력",
     {"최소1", "최소2", "최소3", "최소4", "최소5", "최소6", "최대", "동료1", "동료2", "동료3", "동료4",
      "동료5", "동료6"}},
    {"Tarnwick - 데미지속성", {"값"}},
    {"Tarnwick - 언어", {"name", "Korea", "English", "중국어", "Japanese", "인도네시아"}},
    {"강화석계산 - 강화석", StoneColumns()},
    {"강화석계산 - 치명타확률", {"레벨", "값"}},
    {"강화석계산 - 회심의 확률", {"레벨", "값"}},
};

// The order matters: RarityOf turns the position into a number, from 일반 = 1 to 불멸 = 7.
const std::vector<std::string> kRarity = {"일반", "고급", "레어", "영웅", "전설", "신화", "불멸"};

// Takes either a rarity word or a plain number: "레어" gives 3, "5" gives 5. Any other text gives 0,
// which the callers treat as no rarity.
int RarityOf(const std::string& word) {
  for (size_t i = 0; i < kRarity.size(); ++i)
    if (kRarity[i] == word) return static_cast<int>(i) + 1;
  return ParseInt(word).value_or(0);
}

class SampleSheets : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the first test of the suite, so the files are read a single
  // time and shared. The tests only read the sheets, which keeps them independent of their order.
  static void SetUpTestSuite() {
    sheets_ = new std::map<std::string, Sheet>();
    for (const auto& [name, cols] : kExpectedSheets) (*sheets_)[name] = LoadSheet(name);
  }
  static void TearDownTestSuite() {
    delete sheets_;
    sheets_ = nullptr;
  }

  // at() throws for a name that is not listed in kExpectedSheets, so a sheet used by a new test
  // has to be added to that list first.
  static const Sheet& S(const std::string& name) { return sheets_->at(name); }
  static const Sheet& Items() { return S("Tarnwick - Item"); }
  static const Row* ItemRow(int id) { return Items().Find(id); }
  // A missing item reads as 0, the same as an empty cell. Tests that depend on the item being
  // there check ItemRow first.
  static int ItemInt(int id, const std::string& col) {
    const Row* r = ItemRow(id);
    return r ? Items().Int(*r, col) : 0;
  }
  static std::string Kind(int id) {
    const Row* r = ItemRow(id);
    return r ? Items().Cell(*r, "type") : std::string();
  }

  static std::map<std::string, Sheet>* sheets_;
};

std::map<std::string, Sheet>* SampleSheets::sheets_ = nullptr;

TEST_F(SampleSheets, EverySheetIsPresentWellFormedAndNamesItsColumns) {
  for (const auto& [name, cols] : kExpectedSheets) {
    SCOPED_TRACE(name);
    const Sheet& s = S(name);
    // The faults gathered while loading are reported here, one failure each and without stopping,
    // so a single run lists them for all sheets.
    for (const auto& f : s.faults) ADD_FAILURE() << f;
    for (const auto& c : cols) EXPECT_TRUE(s.Has(c)) << "missing column " << c;
    EXPECT_FALSE(s.rows.empty());
  }
}

TEST_F(SampleSheets, ItemIdsRunFromOneWithoutGapAndStayInTheArray) {
  const Sheet& s = Items();
  ASSERT_GE(s.rows.size(), 381u);
  // Row i must hold id i + 1, both in the "ID" column and as the key taken from the first cell. A
  // gap, a swap or a dropped row therefore shows up at the first id it shifts.
  for (size_t i = 0; i < s.rows.size(); ++i) {
    const Row& r = s.rows[i];
    const int id = s.Int(r, "ID");
    EXPECT_EQ(id, static_cast<int>(i) + 1) << "row " << i + 1 << " (key " << r.key << ")";
    EXPECT_EQ(id, r.key);
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 2047);
    EXPECT_FALSE(s.Cell(r, "name").empty()) << "item " << id << " has no name";
  }
  // Names are compared in upper case, so two items that differ only in the case of ASCII letters
  // count as a repeat.
  std::set<std::string> names;
  for (const auto& r : s.rows)
    EXPECT_TRUE(names.insert(Upper(s.Cell(r, "name"))).second) << "name repeated: " << s.Cell(r, "name");
}

// Both ends belong to the range. A kind may have several ranges, such as 스킬 with 63 to 87 and 218
// to 236.
struct KindRange {
  int lo, hi;
  const char* word;
};

// The ranges the rules address by item id, and the kind word each needs.
const KindRange kKindRanges[] = {
    {1, 25, "무기"},          {26, 50, "엑세사리"},      {51, 62, "유물"},       {63, 87, "스킬"},
    {88, 94, "강화"},         {95, 101, "스탯"},         {102, 106, "승급"},     {107, 110, "동료"},
    {111, 114, "속성데미지"}, {115, 138, "전직"},        {139, 150, "동료파워"}, {151, 159, "모험"},
    {160, 162, "던전"},       {169, 217, "승급능력"},    {218, 236, "스킬"},     {237, 242, "DayQuest"},
    {243, 252, "LoofQuest"},  {253, 258, "Quest"},       {259, 260, "Rate"},     {261, 266, "승급"},
    {271, 271, "상품"},       {283, 301, "Coin"},        {305, 356, "TutoQuest"}, {376, 379, "상품"},
};

TEST_F(SampleSheets, FixedRangesCarryTheirKindWordAndNoOtherIdDoes) {
  // Works in two passes: the first checks that each id in a range has the kind word and collects
  // the ids per word, the second walks all items to find the word on an id outside them.
  std::map<std::string, std::set<int>> expected;
  for (const auto& k : kKindRanges)
    for (int id = k.lo; id <= k.hi; ++id) {
      EXPECT_EQ(Kind(id), k.word) << "item " << id;
      expected[k.word].insert(id);
    }
  // The typed inventory lists are indexed by position, so a kind word that
  // selects one may not appear outside its ranges.  Goods and the dungeon
  // list word are looked up by id only.
  for (const auto& r : Items().rows) {
    const std::string kind = Items().Cell(r, "type");
    // Kind words that appear in no range are free to use anywhere. The count test also keeps the
    // lookup below from inserting an empty set for them.
    if (kind == "상품" || kind == "던전" || !expected.count(kind)) continue;
    EXPECT_TRUE(expected[kind].count(r.key)) << "item " << r.key << " has the kind word " << kind;
  }
}

TEST_F(SampleSheets, CurrenciesFollowCoinOrder) {
  // ZQEnum.COIN c is item 283 + c: (item name, icon name of the currency)
  const std::pair<const char*, const char*> coins[] = {
      {"EXP", "exp"},        {"GOLD", "gold"},         {"GEM", "dia"},        {"EMERALD", "Emerald"},
      {"CUBE", "Cube"},      {"TICKET", "TICKET"},     {"STATSPOINT", "STATSPOINT"},
      {"STAGE", "STAGE"},    {"ADVENTURE", "ADVENTURE"}, {"DUNJUN", "DUNJUN"}, {"LEVEL", "LEVEL"},
      {"DICE", "DICE"},      {"WIND", "WIND"},         {"WATER", "WATER"},    {"LAND", "LAND"},
      {"FIRE", "FIRE"},      {"PROPERTY5", "OPTION"},  {"GoldKey", "GoldKey"}, {"AD", "Icon_Ad_03"}};
  std::vector<int> coin_ids;
  for (const auto& r : Items().rows)
    if (Items().Cell(r, "type") == "Coin") coin_ids.push_back(r.key);
  // Fatal, because the loop uses the position in coin_ids as an index into `coins`. The 19 entries
  // take up ids 283 to 301.
  ASSERT_EQ(coin_ids.size(), std::size(coins));
  for (size_t c = 0; c < coin_ids.size(); ++c) {
    SCOPED_TRACE("COIN " + std::to_string(c));
    EXPECT_EQ(coin_ids[c], 283 + static_cast<int>(c));
    const Row* r = ItemRow(283 + static_cast<int>(c));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Items().Cell(*r, "name"), coins[c].first);
    EXPECT_EQ(Items().Cell(*r, "iconname"), coins[c].second);
  }
}

TEST_F(SampleSheets, SummonRatesSumToHundredForEveryReachableLevel) {
  const Sheet& s = S("Tarnwick - 확률표");
  std::map<int, double> sum;
  int last_level = 0;
  for (const auto& r : s.rows) {
    const int level = s.Int(r, "level");
    // levels must appear in ascending order from 1 without gaps
    EXPECT_TRUE(level == last_level || level == last_level + 1) << "row " << r.key << " level " << level;
    // Taking the maximum keeps one misplaced row from causing a string of failures: for levels 1,
    // 2, 1, 2 only the third row is reported.
    last_level = std::max(last_level, level);
    const int grade = RarityOf(s.Cell(r, "Name"));
    EXPECT_GE(grade, 1) << "row " << r.key;
    EXPECT_LE(grade, 6) << "row " << r.key << ": the summon grade reader knows 일반 to 신화";
    const double rate = s.Num(r, "rate");
    EXPECT_GT(rate, 0.0) << "row " << r.key;
    sum[level] += rate;
  }
  // The rates are decimals added as doubles, so the sum is compared with a small tolerance rather
  // than for equality.
  for (const auto& [level, total] : sum) EXPECT_NEAR(total, 100.0, 1e-4) << "level " << level;
  // These two items hold the summon levels: each level from the starting one up to the cap must
  // have rows in the rate sheet, or a summon at that level would have nothing to draw from.
  for (int id : {259, 260}) {
    const Row* r = ItemRow(id);
    ASSERT_NE(r, nullptr);
    const int first = Items().Int(*r, "초기레벨");
    const int cap = Items().Int(*r, "최대레벨");
    EXPECT_GE(first, 1) << "item " << id;
    EXPECT_GE(cap, first) << "item " << id;
    for (int level = first; level <= cap; ++level) EXPECT_TRUE(sum.count(level)) << "no rates for summon level " << level;
  }
}

TEST_F(SampleSheets, EveryDrawableRarityAndGradeHasAWeaponAndAnAccessory) {
  // The rarities are taken from the rate sheet rather than fixed here, so a rarity newly added
  // there at once needs its items. With six rarities, 2 * 6 * 4 = 48 combinations must exist.
  std::set<int> groups;
  const Sheet& rates = S("Tarnwick - 확률표");
  for (const auto& r : rates.rows) groups.insert(RarityOf(rates.Cell(r, "Name")));
  std::set<std::tuple<std::string, int, int>> have;
  for (const auto& r : Items().rows)
    have.insert({Items().Cell(r, "type"), RarityOf(Items().Cell(r, "group")), Items().Int(r, "Grade")});
  for (const char* kind : {"무기", "엑세사리"})
    for (int g : groups)
      for (int grade = 1; grade <= 4; ++grade)
        EXPECT_TRUE(have.count({kind, g, grade})) << kind << " rarity " << g << " grade " << grade;
}

TEST_F(SampleSheets, EveryStageKindHasFiveStagesNumberedInOrder) {
  for (const auto& name : kStageSheets) {
    SCOPED_TRACE(name);
    const Sheet& s = S(name);
    EXPECT_GE(s.rows.size(), 5u);
    // Screens pass the "Stage" number back to the 1-based stage lookup.
    for (size_t i = 0; i < s.rows.size(); ++i) EXPECT_EQ(s.Int(s.rows[i], "Stage"), static_cast<int>(i) + 1);
  }
}

TEST_F(SampleSheets, EveryStageMobAndBackgroundExists) {
  const Sheet& mobs = S("Tarnwick - Mob");
  std::set<std::string> mob_names;
  for (const auto& r : mobs.rows) {
    EXPECT_TRUE(mob_names.insert(mobs.Cell(r, "Name")).second) << "mob named twice: " << mobs.Cell(r, "Name");
    EXPECT_FALSE(mobs.Cell(r, "FileName").empty()) << "mob " << mobs.Cell(r, "Name");
  }
  const Sheet& images = S("Tarnwick - StageImage");
  std::set<std::string> maps;
  for (const auto& r : images.rows) maps.insert(images.Cell(r, "name"));
  for (const auto& name : kStageSheets) {
    const Sheet& s = S(name);
    for (const auto& r : s.rows) {
      SCOPED_TRACE(name + " stage " + std::to_string(r.key));
      // An empty name is an unused slot and passes; a name that is given must match a mob exactly,
      // including case.
      for (const char* col : {"몬스터1", "몬스터2", "몬스터3", "보스몬스터"}) {
        const std::string mob = s.Cell(r, col);
        if (!mob.empty()) {
          EXPECT_TRUE(mob_names.count(mob)) << col << " names unknown mob " << mob;
        }
      }
      // Both the number of groups and the mobs per group must be positive. If either is 0 no
      // ordinary mob appears, and the stage needs a boss.
      const bool has_mobs = s.Int(r, "몬스터그룹수") > 0 && s.Int(r, "그룹내몬스터수") > 0;
      EXPECT_TRUE(has_mobs || !s.Cell(r, "보스몬스터").empty()) << "a stage without opponents is won at once";
      if (has_mobs) {
        EXPECT_FALSE(s.Cell(r, "몬스터1").empty());
      }
      EXPECT_TRUE(maps.count(s.Cell(r, "filename"))) << "no background row " << s.Cell(r, "filename");
    }
  }
}

TEST_F(SampleSheets, StageDropsNameAnExistingItem) {
  for (const auto& name : kStageSheets) {
    const Sheet& s = S(name);
    for (const auto& r : s.rows) {
      // A row without a drop chance never uses its drop text, so that text is not checked.
      if (s.Num(r, "드랍확률") <= 0) continue;
      SCOPED_TRACE(name + " stage " + std::to_string(r.key));
      // the drop text parser: the last rarity word and the last digit 1-4 it contains
      const std::string text = s.Cell(r, "드랍장비");
      int group = 0, grade = 0;
      // Neither loop stops at the first hit, which is what makes the last match win. "레어 3" gives
      // group 3 and grade 3; a text holding both 1 and 4 gives grade 4.
      for (size_t g = 0; g < kRarity.size(); ++g)
        if (text.find(kRarity[g]) != std::string::npos) group = static_cast<int>(g) + 1;
      for (int d = 1; d <= 4; ++d)
        if (text.find(std::to_string(d)) != std::string::npos) grade = d;
      // Every other word, an empty cell included, counts as an accessory.
      const std::string kind = s.Cell(r, "아이템종류") == "무기" ? "무기" : "엑세사리";
      bool found = false;
      for (const auto& it : Items().rows)
        found = found || (Items().Cell(it, "type") == kind && RarityOf(Items().Cell(it, "group")) == group &&
                          Items().Int(it, "Grade") == grade);
      EXPECT_TRUE(found) << "drop '" << text << "' of kind " << kind << " names no item";
    }
  }
}

TEST_F(SampleSheets, SpecialStagesCoverWhatTheScreensCanAskFor) {
  // adventure area of Grade g plays stages (g - 1) * 10 + 1 .. g * 10
  const Sheet& adv = S("Tarnwick - 모험");
  // An area of Grade 9 plays stages 81 to 90, so the sheet must have at least 90 rows.
  for (int id = 151; id <= 159; ++id) {
    const int g = ItemInt(id, "Grade");
    EXPECT_GE(static_cast<int>(adv.rows.size()), g * 10) << "area " << id;
  }
  // a companion promotion from grade n (1..6) plays row n of its element's list
  const Sheet& friends = S("Tarnwick - Friend");
  std::map<std::string, int> per_element;
  // Counts rows per element. An element without rows is created as 0 by the lookup below and fails
  // the comparison there.
  for (const auto& r : friends.rows) ++per_element[friends.Cell(r, "속성")];
  for (const char* e : {"바람", "땅", "불", "물"}) EXPECT_GE(per_element[e], 6) << e;
  // companion awards of adventure stages name companions
  for (const auto& r : adv.rows) {
    const int companion = adv.Int(r, "동료");
    // 0 or an empty cell means the stage awards no companion.
    if (companion) {
      EXPECT_EQ(Kind(companion), "동료") << "adventure stage " << r.key;
    }
  }
  // the promotion fight at grade n plays row n; grades run up to the last "승급" record
  int grades = 0;
  for (const auto& r : Items().rows) grades += Items().Cell(r, "type") == "승급";
  // The last grade has no fight after it, so n records need n - 1 rows. The ranges 102 to 106 and
  // 261 to 266 hold 11 records, which makes 10 rows.
  EXPECT_GE(static_cast<int>(S("Tarnwick - 승급").rows.size()), grades - 1);
}

TEST_F(SampleSheets, SkillRowsMatchSkillItemsAndCardTitlesResolve) {
  const Sheet& skills = S("Tarnwick - 스킬");
  // emplace keeps the first item with a title. If an item of another kind has the same title and a
  // lower id, it wins the lookup and the card check below fails.
  std::map<std::string, int> by_title;  // the title lookup: first item in id order
  std::set<std::string> skill_titles;
  std::map<int, int> per_group;
  for (const auto& r : Items().rows) {
    by_title.emplace(Items().Cell(r, "title"), r.key);
    if (Items().Cell(r, "type") != "스킬") continue;
    // This direction finds skill items without a row; the loop over the skill sheet finds rows
    // without a skill item. Together they tie both sides by the same id.
    EXPECT_NE(skills.Find(r.key), nullptr) << "skill item " << r.key << " has no skill row";
    EXPECT_TRUE(skill_titles.insert(Items().Cell(r, "title")).second)
        << "skill title repeated: " << Items().Cell(r, "title");
    ++per_group[RarityOf(Items().Cell(r, "group"))];
  }
  for (int g = 1; g <= 4; ++g) EXPECT_GT(per_group[g], 0) << "the skill summon draws group " << g;
  for (const auto& r : skills.rows) {
    SCOPED_TRACE("skill " + std::to_string(r.key));
    EXPECT_EQ(skills.Int(r, "ID"), r.key);
    EXPECT_EQ(Kind(r.key), "스킬");
    for (const char* col : {"필요아이템", "필요아이템2"}) {
      const int need = skills.Int(r, col);
      if (need > 0) {
        EXPECT_EQ(Kind(need), "스킬") << col;
      }
    }
    EXPECT_EQ(skills.Cell(r, "공격회수").find(','), std::string::npos) << "read without the comma strip";
  }
  const Sheet& cards = S("Tarnwick - 스킬카드획득");
  std::set<int> levels;
  for (const auto& r : cards.rows) {
    EXPECT_TRUE(levels.insert(cards.Int(r, "Level")).second) << "card level repeated";
    for (const char* col : {"Fire", "Water", "Wind", "Land"}) {
      const std::string title = cards.Cell(r, col);
      // An empty cell is allowed: that element gives no card at this level.
      if (!title.empty()) {
        const auto it = by_title.find(title);
        EXPECT_TRUE(it != by_title.end() && Kind(it->second) == "스킬") << "card '" << title << "' names no skill";
      }
    }
  }
}

// The skill summon draws a group 1-4 and then one of the first eight skills of
// that group in id order; the card window fuses five cards of groups 1-4 into
// one of the next group.  Skills past the summon's reach therefore live in
// group 5 and are learned through cards only.
TEST_F(SampleSheets, EverySkillCanBeObtainedAndLearned) {
  const Sheet& skills = S("Tarnwick - 스킬");
  std::map<int, int> group_of, per_group;
  for (const auto& r : Items().rows)
    if (Items().Cell(r, "type") == "스킬") {
      group_of[r.key] = RarityOf(Items().Cell(r, "group"));
      ++per_group[group_of[r.key]];
    }
  for (const auto& [g, n] : per_group) {
    if (g >= 1 && g <= 4) {
      // With nine skills in a group, the ninth in id order would be out of the summon's reach.
      EXPECT_LE(n, 8) << "group " << g << ": the summon never gives a skill past the eighth";
    } else {
      EXPECT_EQ(g, 5) << n << " skills of group " << g
                      << ": no summon draws it and no fusion makes its cards again and again";
    }
  }
  EXPECT_TRUE(per_group.count(5) == 0 || per_group.count(4) != 0) << "group 5 cards are fused from group 4";

  const std::set<std::string> learn_types = {"일반", "상급", "각성"};
  const std::set<std::string> elements = {"바람", "땅", "불", "물"};
  int plain_summonable = 0;  // learned from the summoned card alone
  for (const auto& r : skills.rows) {
    SCOPED_TRACE("skill " + std::to_string(r.key));
    // A row without a skill item gets group 0 and so does not count as summonable below.
    const int group = group_of.count(r.key) ? group_of[r.key] : 0;
    EXPECT_TRUE(learn_types.count(skills.Cell(r, "배우기등급"))) << "learn type '" << skills.Cell(r, "배우기등급") << "'";
    const int need = skills.Int(r, "필요아이템");
    if (need > 0) {
      // the material is spent, so it must be a card the summon keeps giving
      const int need_group = group_of.count(need) ? group_of[need] : 0;
      EXPECT_TRUE(need_group >= 1 && need_group <= 4) << "material " << need << " of group " << need_group;
      // The material must be of a strictly lower group than the skill it teaches. Groups fall with
      // each step, so chains of materials come to an end and cannot form a circle.
      EXPECT_LT(need_group, group) << "material " << need;
      EXPECT_GE(skills.Int(r, "필요개수"), 1);
    } else if (group >= 1 && group <= 4) {
      ++plain_summonable;
    }
    // the stones are counted in the currency of the skill's element
    if (skills.Int(r, "필요개수2") > 0) {
      EXPECT_TRUE(elements.count(skills.Cell(r, "속성"))) << "stones of element '" << skills.Cell(r, "속성") << "'";
    }
  }
  // the tutorial's "learn n skills" goals need no material
  for (int id = 305; id <= 356; ++id)
    if (const Row* r = ItemRow(id); r && Items().Cell(*r, "group") == "스킬") {
      // A goal asking for more skills than can be learned without material could block the
      // tutorial, so the count found above is its upper limit.
      EXPECT_LE(Items().Int(*r, "Count"), plain_summonable) << "tutorial " << id;
    }
  // a card row opens at a hero level that can be reached
  const Sheet& cards = S("Tarnwick - 스킬카드획득");
  // The experience sheet has one row per hero level, so its row count is the highest level.
  const int last_level = static_cast<int>(S("Tarnwick - Exp").rows.size());
  for (const auto& r : cards.rows) {
    const int level = cards.Int(r, "Level");
    EXPECT_TRUE(level >= 1 && level <= last_level) << "card row " << r.key << " opens at level " << level;
  }
}

TEST_F(SampleSheets, ProgressionTablesCoverTheLevelCaps) {
  // The highest level cap over a range of item ids; an id without an item counts as 0 and does not
  // affect the result.
  auto max_level = [&](int lo, int hi) {
    int m = 0;
    for (int id = lo; id <= hi; ++id) m = std::max(m, ItemInt(id, "최대레벨"));
    return m;
  };
  // enhancement stones: row r is level r, for every level below the equipment cap
  const Sheet& stones = S("강화석계산 - 강화석");
  // Rows start at level 0, so n rows cover levels 0 to n - 1. A cap of 100 needs levels up to 99,
  // which is 100 rows.
  EXPECT_GE(static_cast<int>(stones.rows.size()), max_level(1, 50));
  for (size_t i = 0; i < stones.rows.size(); ++i) EXPECT_EQ(stones.Int(stones.rows[i], "레벨"), static_cast<int>(i));
  // element damage: level L is read while L is below the table length
  EXPECT_GT(static_cast<int>(S("Tarnwick - 데미지속성").rows.size()), max_level(111, 114));
  // crit price tables: item 92 reads levels 1..cap-1, item 94 levels below its length
  auto max_row_level = [&](const std::string& name) {
    int m = 0;
    for (const auto& r : S(name).rows) m = std::max(m, S(name).Int(r, "레벨"));
    return m;
  };
  // The two tables differ by one level. For a cap of 1000, the first must reach level 999 and the
  // second level 1000.
  EXPECT_GE(max_row_level("강화석계산 - 치명타확률"), max_level(92, 92) - 1);
  EXPECT_GT(max_row_level("강화석계산 - 회심의 확률"), max_level(94, 94) - 1);
  // enhancement factor: levels 0..299, growing; weapons read level + 1
  const Sheet& factor = S("Tarnwick - 강화계수");
  EXPECT_EQ(factor.rows.size(), 300u);
  double prev = 0;
  for (size_t i = 0; i < factor.rows.size(); ++i) {
    EXPECT_EQ(factor.Int(factor.rows[i], "level"), static_cast<int>(i));
    // `prev` starts at 0, so the first factor must already be positive and each later one larger
    // than the one before.
    EXPECT_GT(factor.Num(factor.rows[i], "계수"), prev);
    prev = factor.Num(factor.rows[i], "계수");
  }
  // A weapon at its cap reads the row one above it, and the last row is level 299, so the cap may
  // be at most 298.
  EXPECT_GT(300, max_level(1, 50) + 1);
  // experience: growing from level 2 on
  const Sheet& exp = S("Tarnwick - Exp");
  // Starts at the third row, which is compared with the second. The first row is left out of the
  // rising order.
  for (size_t i = 2; i < exp.rows.size(); ++i)
    EXPECT_GT(exp.Num(exp.rows[i], "경험치"), exp.Num(exp.rows[i - 1], "경험치")) << "level " << i + 1;
  // value curves: six curves of at least 101 points in 0..1, no "," (read without the strip)
  const Sheet& rate = S("Tarnwick - Rate");
  EXPECT_GE(rate.rows.size(), 101u);
  for (int c = 1; c <= 6; ++c)
    for (const auto& r : rate.rows) {
      const std::string cellText = rate.Cell(r, "비율" + std::to_string(c));
      EXPECT_EQ(cellText.find(','), std::string::npos);
      // Unreadable text becomes -1 and fails the range check; Num() would turn it into 0, which is
      // a valid point on the curve.
      const double v = ParseNumber(cellText).value_or(-1);
      EXPECT_TRUE(v >= 0 && v <= 1) << "비율" << c << " row " << r.key;
    }
  // option ranges: kinds 1..11, minimums rising to the maximum
  const Sheet& opt = S("Tarnwick - 추가능력");
  for (int kind = 1; kind <= 11; ++kind) {
    const Row* r = opt.Find(kind);
    ASSERT_NE(r, nullptr) << "option kind " << kind;
    for (int g = 1; g <= 6; ++g) {
      // The sixth minimum is compared with the maximum and the others with the next minimum, so
      // the seven values must rise strictly from 최소1 to 최대.
      const std::string next = g == 6 ? "최대" : "최소" + std::to_string(g + 1);
      EXPECT_LT(opt.Num(*r, "최소" + std::to_string(g)), opt.Num(*r, next)) << "kind " << kind;
    }
  }
  // skill slots: one price per step from 1 to 10 open slots
  EXPECT_GE(S("Tarnwick - 스킬자동해제").rows.size(), 9u);
  EXPECT_LE(S("Tarnwick - 유저강화").rows.size(), 20u);
  EXPECT_LE(S("Tarnwick - 유저스탯").rows.size(), 20u);
}

TEST_F(SampleSheets, ShopRowsNameExistingItems) {
  const Sheet& shop = S("Tarnwick - 상점");
  for (const auto& r : shop.rows) {
    SCOPED_TRACE("shop " + std::to_string(r.key));
    EXPECT_EQ(shop.Int(r, "ID"), r.key);
    // A shop row's key is also the id of the item that is sold, so that item has to exist too.
    EXPECT_NE(ItemRow(r.key), nullptr);
    const int limit = shop.Int(r, "BuyLimit");
    EXPECT_TRUE(limit >= 0 && limit <= 11);
    const int coin = shop.Int(r, "CoinType");
    // The currency numbers 0 to 18 correspond to the 19 currency items 283 to 301.
    EXPECT_TRUE(coin >= 0 && coin <= 18);
    for (int k = 1; k <= 4; ++k) {
      const int good = shop.Int(r, "Item" + std::to_string(k));
      // 0 or an empty cell is an unused slot of the offer.
      if (good > 0) {
        EXPECT_NE(ItemRow(good), nullptr) << "Item" << k;
      }
    }
  }
}

TEST_F(SampleSheets, TutorialChainUsesKnownGoalsAndLoops) {
  const std::set<std::string> goals = {"몬스터", "공격력", "체력", "체력 회복량", "치명타", "치명타확률", "레벨업", "스테이지",
                                       "모험",   "무기소환", "무기장착", "스킬", "승급", "슬롯", "광고"};
  for (int id = 305; id <= 356; ++id) {
    SCOPED_TRACE("tutorial " + std::to_string(id));
    // Fatal, since the next line dereferences the row.
    ASSERT_NE(ItemRow(id), nullptr);
    const Row& r = *ItemRow(id);
    EXPECT_TRUE(goals.count(Items().Cell(r, "group"))) << Items().Cell(r, "group");
    EXPECT_GE(Items().Int(r, "초기레벨"), 1);
    // one claim raises the level by 2; the loop records (353-356) must survive it
    EXPECT_GE(Items().Int(r, "최대레벨"), id >= 353 ? 4 : 1);
    // The last three records, 354 to 356, may have no target count.
    if (id < 354) {
      EXPECT_GT(Items().Int(r, "Count"), 0);
    }
  }
  EXPECT_LT(ItemInt(310, "초기레벨"), 2) << "the tutorial gate starts open";
}

TEST_F(SampleSheets, LanguageSheetTranslatesTheTitleRoad) {
  const Sheet& lang = S("Tarnwick - 언어");
  // Texts are looked up by their exact wording, so punctuation, inner spaces and placeholders such
  // as {0} must match the list at the end character by character.
  std::set<std::string> names;
  for (const auto& r : lang.rows) {
    const std::string name = lang.Cell(r, "name");
    EXPECT_FALSE(name.empty()) << "row " << r.key;
    EXPECT_TRUE(names.insert(name).second) << "text repeated: " << name;
    for (const char* col : {"Korea", "English", "중국어", "Japanese", "인도네시아"})
      EXPECT_FALSE(lang.Cell(r, col).empty()) << name << " has no " << col;
  }
  EXPECT_LT(lang.rows.size(), 2000u);
  // texts of the start-up, title and login road, its message boxes and notices
  for (const char* text : {"확인", "재접속", "다시 접속하시겠습니까?", "저장후 종료", "종료하시겠습니까", "게임을 다시 전개합니다.",
                           "죄송합니다. 서버 점검 중입니다. 잠시 뒤에 접속해 주세요.",
                           "새버전이 있습니다. 업데이트 해주세요", "접속 에러입니다", "차단된 유저입니다!",
                           "광고제거효과가 적용 되었습니다.", "광고가 모두 소진되었습니다", "광고몬스터 등장",
                           "구글 연동이 되었습니다", "같은 이름이 존재합니다!", "저장을 하였습니다!",
                           "상대방이 거절하였습니다!", "해킹이 발생하였습니다. 강퇴조치합니다!",
                           "접속이 차단된 유저입니다!", "같은 유저로 접속이 되었습니다!", "주변에 적이 없습니다!",
                           "강화 : 공격력", "성장 : 공격력", "공격력 증가!", "[{0}] 부족합니다!", "골드", "다이아"})
    EXPECT_TRUE(names.count(text)) << "no translation of " << text;
}

}  // namespace
