/*
 * Parses tab-separated sheets into rows of text cells and answers lookups by row key and column
 * name; numbers are converted only when a getter asks for them. At run time UpdateCSV sends the
 * request and the reply runs through ReceiveCSV, which stores server copies, then adds the packed
 * sheets still absent, then has the game tables built. That order lets a server copy win, because
 * Load skips names already held. The tool side fills the same store from loose files instead.
 * Sheet names are upper-cased both when stored and when looked up, so a new way in has to do the
 * same.
 */
#include "data/ZQTableManager.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>

#include "data/ZQArrayManager.h"
#include "data/ZQFileManager.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "lib/ZQWhole.h"
#include "net/ZQSocketManager.h"

using engine::Json;

namespace {

// Calls fn(line) for every LF-separated line, empty ones included.
template <class F>
void ForEachLine(std::string_view text, F&& fn) {
    // The text "a\n" gives two calls, "a" and an empty line, and an empty text still gives one
    // call, so callers have to drop blank lines themselves.
    std::size_t start = 0;
    while (true) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            fn(text.substr(start));
            return;
        }
        fn(text.substr(start, lf - start));
        start = lf + 1;
    }
}

// Counting CR as a break means a CRLF line ends in one extra empty cell: "7\tSword\r" splits into
// "7", "Sword" and "".
bool IsCellBreak(char c) { return c == '\t' || c == '\r'; }

// Empty cells are kept, so a cell's position equals its column index, and the rest after the last
// break is added even when empty, so the result has at least one cell.
std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (IsCellBreak(line[i])) {
            cells.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.emplace_back(line.substr(start));
    return cells;
}

// Gives the same text as cell 0 of SplitCells without building the row, which lets a key be tested
// before the line is split.
std::string FirstCell(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && !IsCellBreak(line[i])) ++i;
    return std::string(line.substr(0, i));
}

// A line with nothing but white space and cell breaks: the blank lines that
// editors leave at the end of a sheet or between blocks of rows.
bool IsBlankLine(std::string_view line) {
    bool wide = false;
    for (char c : line) {
        // The cast matters where char is signed: a byte of 0x80 or more would be negative there
        // and fail this test.
        if (static_cast<unsigned char>(c) >= 0x80) wide = true;
        else if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') return false;
    }
    // only white space and multi-byte characters: blank when those are white space too
    return !wide || engine::Trim(line).empty();
}

// Turns a grouped number such as "1,250" into "1250".
std::string WithoutCommas(std::string s) {
    std::erase(s, ',');
    return s;
}

// The text a reply member carries; empty for no member or JSON null.
std::string TextOf(const Json& v) {
    if (!v || v->IsNull()) return {};
    if (v->IsText()) return v->AsText();
    if (v->IsBytes()) return engine::SanitizeUtf8(v->AsBytes().data(), v->AsBytes().size());
    return v->ToText();
}

}  // namespace

// ====================================================================== ZQLoadCSV

bool ZQTableManager::ZQLoadCSV::Load(std::string_view text) {
    // The cache holds indexes of the previous header, and -1 for names it lacked, so keeping it
    // could hide a column that this text adds. Rows and columns are not emptied here; the store's
    // load steps parse into a new object every time.
    m_kColumnCache.clear();
    // a byte-order mark would become part of the first column's name
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    bool header = true;
    ForEachLine(text, [&](std::string_view line) {
        if (header) {
            header = false;
            auto cells = SplitCells(line);
            for (std::size_t j = 0; j < cells.size(); ++j) {
                // A nameless column is left out of the map but still uses up its index:
                // "ID\t\tName" puts ID at 0 and NAME at 2.
                if (cells[j].empty()) continue;
                m_mkColumn.Add(engine::ToUpperInvariant(engine::Trim(cells[j])), static_cast<int32_t>(j));
            }
            return;
        }
        if (IsBlankLine(line)) return;
        // The key is read and tested before the split, so a repeated key leaves neither a row nor
        // a name behind.
        const int32_t key = ZQLib::ConvertInt(FirstCell(line));
        if (m_mkData.Contains(key)) return;
        auto cells = SplitCells(line);
        // Has to run before the cells are moved away below. When two rows share a name, m_mkName
        // keeps the earlier row's key, while both rows stay reachable by their own keys.
        if (cells.size() >= 2 && !cells[1].empty()) m_mkName.Add(engine::ToUpperInvariant(cells[1]), key);
        m_mkData.Add(key, std::move(cells));
    });
    return true;
}

bool ZQTableManager::ZQLoadCSV::Load(const std::shared_ptr<const std::string>& textAsset) {
    // A null asset is parsed like an empty text and leaves no columns and no rows; the result is
    // still true.
    return Load(textAsset ? std::string_view(*textAsset) : std::string_view());
}

bool ZQTableManager::ZQLoadCSV::UpdateFile(std::string_view text) {
    // The first line is data here, unlike in Load, and the columns keep the indexes that the
    // loaded header gave them.
    ForEachLine(text, [&](std::string_view line) {
        if (IsBlankLine(line)) return;
        const int32_t key = ZQLib::ConvertInt(FirstCell(line));
        // A header line that came along has no integer in its first cell, converts to 0 and is
        // dropped here.
        if (key == 0) return;
        auto cells = SplitCells(line);
        // The row is exchanged as a whole, not cell by cell, so a shorter line makes the columns
        // past its end read as missing. The row keeps its place in the order that Find and
        // ConvertJson walk.
        if (auto* row = m_mkData.Find(key)) {
            *row = std::move(cells);
            return;
        }
        if (cells.size() >= 2 && !cells[1].empty()) m_mkName.Add(engine::ToUpperInvariant(cells[1]), key);
        m_mkData.Add(key, std::move(cells));
    });
    return true;
}

int32_t ZQTableManager::ZQLoadCSV::GetCount() const { return static_cast<int32_t>(m_mkData.Count()); }

int32_t ZQTableManager::ZQLoadCSV::ColumnIndex(std::string_view column) const {
    // The caller's exact spelling is tried first, so "name" and "Name" get separate cache entries
    // with the same index. Misses are kept as -1, which settles an absent column once. Even a
    // const lookup may write the cache, so reading one sheet from several threads needs a lock.
    std::string spelled(column);
    if (auto it = m_kColumnCache.find(spelled); it != m_kColumnCache.end()) return it->second;
    const int32_t* j = m_mkColumn.Find(engine::ToUpperInvariant(column));
    const int32_t index = j ? *j : -1;
    m_kColumnCache.emplace(std::move(spelled), index);
    return index;
}

const std::string* ZQTableManager::ZQLoadCSV::Cell(int32_t key, std::string_view column) const {
    // The returned pointer leads into the stored row, so it must not be kept past a replacement of
    // that row or the life of the sheet.
    const auto* row = m_mkData.Find(key);
    if (!row) return nullptr;
    const int32_t j = ColumnIndex(column);
    // A row holds only as many cells as its line had, so a valid column can still lie past its
    // end.
    if (j < 0 || static_cast<std::size_t>(j) >= row->size()) return nullptr;
    return &(*row)[static_cast<std::size_t>(j)];
}

std::string ZQTableManager::ZQLoadCSV::GetString(int32_t key, std::string_view column) const {
    // A missing cell and an empty one both come back as empty text; Cell tells them apart by its
    // null.
    const std::string* cell = Cell(key, column);
    return cell ? engine::Trim(*cell) : std::string();
}

std::string ZQTableManager::ZQLoadCSV::Number(int32_t key, std::string_view column) const {
    // The shared step before each numeric conversion. A comma is always dropped as a group mark,
    // so "12,500" reads as 12500 and "1,5" as 15.
    return WithoutCommas(GetString(key, column));
}

int32_t ZQTableManager::ZQLoadCSV::GetInt(int32_t key, std::string_view column) const {
    return ZQLib::ConvertInt(Number(key, column));
}

float ZQTableManager::ZQLoadCSV::GetFloat(int32_t key, std::string_view column) const {
    return ZQLib::ConvertFloat(Number(key, column));
}

int64_t ZQTableManager::ZQLoadCSV::GetLong(int32_t key, std::string_view column) const {
    return ZQLib::ConvertLong(Number(key, column));
}

double ZQTableManager::ZQLoadCSV::GetDouble(int32_t key, std::string_view column) const {
    return ZQLib::ConvertDouble(Number(key, column));
}

ZQDecimal ZQTableManager::ZQLoadCSV::GetDecimal(int32_t key, std::string_view column) const {
    return ZQLib::Convertdecimal(Number(key, column));
}

bool ZQTableManager::ZQLoadCSV::FindColume(std::string_view column) const { return ColumnIndex(column) >= 0; }

int32_t ZQTableManager::ZQLoadCSV::Find(std::string_view column, std::string_view value) const {
    // The length counts UTF-16 units, not bytes: one Hangul syllable takes three bytes in UTF-8
    // but has length 1, so it is turned away.
    if (engine::Utf16Length(value) < 2) return 0;
    const int32_t j = ColumnIndex(column);
    if (j < 0) return 0;
    // Walks the rows in order, so the cost grows with the sheet, while FindKey uses a hash lookup.
    // A match in the row of key 0 cannot be told from no match.
    for (const auto& [key, cells] : m_mkData) {
        if (static_cast<std::size_t>(j) >= cells.size()) continue;
        // Only the cell is trimmed; a value passed with blanks around it matches no row.
        if (engine::EqualsIgnoreCase(engine::Trim(cells[static_cast<std::size_t>(j)]), value)) return key;
    }
    return 0;
}

std::string ZQTableManager::ZQLoadCSV::FindName(int32_t key) const { return GetString(key, "name"); }

// Goes by cell 1 whatever the header calls it, whereas FindName reads the column headed "name", so
// the two are opposites only where that is the second column. The name is not trimmed, just as
// cell 1 was not when stored.
int32_t ZQTableManager::ZQLoadCSV::FindKey(std::string_view name) const {
    if (name.empty()) return 0;
    const int32_t* key = m_mkName.Find(engine::ToUpperInvariant(name));
    return key ? *key : 0;
}

std::optional<std::string> ZQTableManager::ZQLoadCSV::RandomTable(std::string_view column, std::string_view value,
                                                                  std::string_view resultColumn) const {
    const auto j = static_cast<std::size_t>(std::max(ColumnIndex(column), 0));
    const auto r = static_cast<std::size_t>(std::max(ColumnIndex(resultColumn), 0));
    // Pointers avoid copying each match and stay valid because the rows do not change before the
    // pick is copied out. Each matching row counts once, so a result found in three of four
    // matching rows has three chances in four.
    std::vector<const std::string*> hits;
    // Gives a matching row that is too short something to point at, so it keeps its share of the
    // draw and yields empty text.
    static const std::string kEmpty;
    for (const auto& [key, cells] : m_mkData) {
        if (j < cells.size() && cells[j] == value) hits.push_back(r < cells.size() ? &cells[r] : &kEmpty);
    }
    if (hits.empty()) return std::nullopt;
    // The index below relies on the upper end being excluded: with 3 hits the pick has to be 0, 1
    // or 2.
    const int pick = engine::Device::RandomRange(0, static_cast<int>(hits.size()));
    return *hits[static_cast<std::size_t>(pick)];
}

Json ZQTableManager::ZQLoadCSV::ConvertJson() const {
    Json list = engine::MakeArray();
    // One flag for the whole sheet: a bad pattern would otherwise be logged again for every row.
    bool logged = false;
    for (const auto& [key, cells] : m_mkData) {
        if (key == 0) continue;
        Json row = engine::MakeObject();
        for (const auto& [column, j] : m_mkColumn) {
            std::string member = column;
            // Only names with a brace go through Format. A column "ITEM{0}" becomes the member
            // "ITEM12" in the row of key 12.
            if (column.find_first_of("{}") != std::string::npos) {
                try {
                    member = engine::Format(column, key);
                } catch (const engine::FormatError& e) {
                    // a brace the sheet did not mean as a pattern: keep the plain name
                    if (!logged) engine::Log::Warning("sheet column \"" + column + "\" is no name pattern: " + e.what());
                    logged = true;
                }
            }
            // Names that differ in the header can meet once formatted: in the row of key 5, "A{0}"
            // and "A5" both give "A5".
            if (row->Has(member)) continue;  // the first column of a name wins
            const auto idx = static_cast<std::size_t>(j);
            // A short row gets empty text for its absent cells, so the member is present either
            // way.
            row->Add(std::move(member), idx < cells.size() ? engine::Trim(cells[idx]) : std::string());
        }
        list->Push(row);
    }
    return list;
}

// ====================================================================== CSVFile

bool ZQTableManager::CSVFile::Create() {
    auto* files = ZQFileManager::Instance();
    if (!files) {
        engine::Log::Error("ZQTableManager: no data file manager, so no packed sheets");
        return false;
    }
    auto header = files->OpenReadByte("csvfileheader");
    auto file = files->OpenReadByte("csvfile");
    // A missing entry is passed as null, which lets the other overload tell it from an entry of
    // zero bytes.
    return Create(header ? &*header : nullptr, file ? &*file : nullptr);
}

bool ZQTableManager::CSVFile::Create(const engine::Bytes* header, const engine::Bytes* file) {
    // Emptied before the header is checked, so a failed call leaves no old offsets that would
    // point into the new texts.
    m_kData.Clear();
    m_kFile = file ? ZQFile(*file) : ZQFile();
    if (!header) {
        engine::Log::Warning("packed data file has no sheet index \"csvfileheader\"");
        return false;
    }
    ZQFile index(*header);
    // The layout is a 16-bit count, then for each sheet a 16-bit name length, the name bytes and a
    // 32-bit offset.
    const int32_t count = index.GetInt16();
    const auto size = static_cast<int64_t>(header->size());
    for (int32_t i = 0; i < count; ++i) {
        // a length that runs past the index is damage: stop rather than read
        // zeros into the names that follow
        const int32_t n = index.GetInt16();
        // The position is already past the length field, so the name and the 4 offset bytes must
        // fit from there. With size 20 and position 8, a length of 8 ends exactly at 20 and
        // passes, while 9 would need 21 and is refused.
        if (n < 0 || index.GetPosition() + n + 4 > size) {
            engine::Log::Error("sheet index \"csvfileheader\" is damaged at entry " + std::to_string(i) + " of " +
                               std::to_string(count));
            break;
        }
        // Steps back over the 2 length bytes, because GetString reads them itself.
        index.Seek(index.GetPosition() - 2);
        std::string name = index.GetString();
        const int32_t offset = index.GetInt32();
        if (!m_kData.Add(name, offset)) engine::Log::Warning("sheet index names \"" + name + "\" twice; the first stays");
    }
    // The result speaks for the index alone: it is true without the texts, and also when a damaged
    // entry ended the loop early.
    if (!file) engine::Log::Warning("packed data file has no sheet texts \"csvfile\"");
    return true;
}

std::string ZQTableManager::CSVFile::ReadText(int32_t offset, std::string_view sheet) {
    const auto size = static_cast<int64_t>(m_kFile.GetStream()->Length());
    // An offset equal to the size passes this test and ends as empty text at the next one, without
    // an error in the log.
    if (offset < 0 || offset > size) {
        engine::Log::Error("packed sheet \"" + std::string(sheet) + "\" lies outside \"csvfile\" (offset " +
                           std::to_string(offset) + ")");
        return {};
    }
    m_kFile.Seek(offset);
    if (size - offset < 4) return {};  // the length reads as 0
    const int32_t n = m_kFile.GetInt32();
    // What remains after the offset and the 4 length bytes bounds the text: with size 100 and
    // offset 90, a length of up to 6 is accepted.
    if (n < 0 || n > size - offset - 4) {
        engine::Log::Error("packed sheet \"" + std::string(sheet) + "\" has a damaged length " + std::to_string(n));
        return {};
    }
    // Back to the start of the block, because GetStringLong reads the length again.
    m_kFile.Seek(offset);
    return m_kFile.GetStringLong();
}

engine::Bytes ZQTableManager::CSVFile::HeaderBytes() const {
    // The count is stored as a signed 16-bit number. Create would take a larger one, read back as
    // negative, for an index without entries.
    if (m_kData.Count() > 32767) throw ZQFileError("sheet index: too many sheets (" + std::to_string(m_kData.Count()) + ")");
    ZQFile out;
    out.PutInt16(static_cast<int32_t>(m_kData.Count()));
    // Writes the fields in the order in which Create reads them, so the two have to change
    // together.
    for (const auto& [name, offset] : m_kData) {
        out.PutString(name);
        out.PutInt32(offset);
    }
    return out.ToArray();
}

void ZQTableManager::CSVFile::SaveHeader() const {
    auto* files = ZQFileManager::Instance();
    if (!files) {
        engine::Log::Error("ZQTableManager: no data file manager to store the sheet index in");
        return;
    }
    try {
        // HeaderBytes runs before AddFile is entered, so an index that cannot be encoded leaves
        // the stored entry as it was.
        files->AddFile("csvfileheader", HeaderBytes());
    } catch (const ZQFileError& e) {
        engine::Log::Error(std::string("sheet index not written: ") + e.what());
    }
}

// ====================================================================== the store

std::shared_ptr<ZQTableManager::ZQLoadCSV> ZQTableManager::Sheet(std::string_view sheet) const {
    // The named lookups below all pass through here. The caller gets shared ownership, so a sheet
    // in use stays readable even after the store replaces it.
    const auto* t = m_mkTable.Find(engine::ToUpperInvariant(sheet));
    return t ? *t : nullptr;
}

std::shared_ptr<ZQTableManager::ZQLoadCSV> ZQTableManager::GetTable(std::string_view sheet) const { return Sheet(sheet); }

std::string ZQTableManager::GetTable(std::string_view sheet, std::string_view column, int32_t key) const {
    auto t = Sheet(sheet);
    return t ? t->GetString(key, column) : std::string();
}

int32_t ZQTableManager::GetTableInt(std::string_view sheet, std::string_view column, int32_t key) const {
    auto t = Sheet(sheet);
    if (!t) return 0;
    // Read as a float so that a cell like "2.9" gives 2. Floats do not hold every whole number
    // above 16777216: 16777217 comes back as 16777216, while GetTableLong does not pass through a
    // float.
    const float f = t->GetFloat(key, column);
    // saturate past the integers rather than overflow, as the table builders do
    if (std::isnan(f)) return 0;
    // INT32_MAX has no exact float, so the limit is 2147483648 with "or equal"; the next float
    // below is 2147483520, which fits. NaN is handled first because it would fail both comparisons
    // and reach the conversion.
    if (f >= 2147483648.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return ZQWhole::ToInt(f);
}

float ZQTableManager::GetTableFloat(std::string_view sheet, std::string_view column, int32_t key) const {
    auto t = Sheet(sheet);
    return t ? t->GetFloat(key, column) : 0.0f;
}

int64_t ZQTableManager::GetTableLong(std::string_view sheet, std::string_view column, int32_t key) const {
    auto t = Sheet(sheet);
    return t ? t->GetLong(key, column) : 0;
}

bool ZQTableManager::IsTable(std::string_view sheet) const { return Sheet(sheet) != nullptr; }

int32_t ZQTableManager::GetTableCount(std::string_view sheet) const {
    auto t = Sheet(sheet);
    return t ? t->GetCount() : 0;
}

bool ZQTableManager::FindColume(std::string_view sheet, std::string_view column) const {
    auto t = Sheet(sheet);
    return t && t->FindColume(column);
}

int32_t ZQTableManager::Find(std::string_view sheet, std::string_view column, std::string_view value) const {
    auto t = Sheet(sheet);
    return t ? t->Find(column, value) : 0;
}

std::optional<std::string> ZQTableManager::FindName(std::string_view sheet, int32_t key) const {
    auto t = Sheet(sheet);
    // Nothing means that the sheet is missing; a known sheet with an unknown key gives empty text
    // instead.
    if (!t) return std::nullopt;
    return t->FindName(key);
}

int32_t ZQTableManager::FindKey(std::string_view sheet, std::string_view name) const {
    auto t = Sheet(sheet);
    return t ? t->FindKey(name) : 0;
}

std::optional<std::string> ZQTableManager::GetString(std::string_view sheet, std::string_view name,
                                                     std::string_view column) const {
    auto t = Sheet(sheet);
    if (!t) return std::nullopt;
    return t->GetString(t->FindKey(name), column);
}

std::optional<std::string> ZQTableManager::RandomTable(std::string_view sheet, std::string_view column,
                                                       std::string_view value, std::string_view resultColumn) const {
    auto t = Sheet(sheet);
    if (!t) return std::nullopt;
    return t->RandomTable(column, value, resultColumn);
}

Json ZQTableManager::ConvertJson(std::string_view sheet) const {
    auto t = Sheet(sheet);
    // A missing sheet gives null, a sheet without exportable rows an empty array.
    return t ? t->ConvertJson() : nullptr;
}

std::string ZQTableManager::GetExtString(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // "Item.7" gives "7" and "A.B.7" also "7", while "Item" and ".7" come back whole.
    if (dot == std::string::npos || dot == 0) return path;
    return path.substr(dot + 1);
}

// ---------------------------------------------------------------- update and load

bool ZQTableManager::CheckVersion(const std::string& name) const {
    const std::string base = ZQLib::DelExtString(name);
    const int32_t version = ZQLib::ConvertInt(GetExtString(name));
    // With a built-in version of 3, a name ending in ".3" is refused and one ending in ".4"
    // passes. A sheet that is not listed passes at whatever version it names.
    for (const auto& v : VerionArray)
        if (v.szFile == base && v.Ver >= version) return false;
    return true;
}

bool ZQTableManager::UpdateFile(const std::string& name, const std::string& text) {
    // Each refusal comes before the first write, so a rejected update leaves both the store and
    // the noted versions unchanged.
    if (name.empty()) {
        engine::Log::Warning("sheet update without a name ignored");
        return false;
    }
    if (engine::Trim(text).empty()) {
        // an empty copy would hide the packed sheet and leave its tables empty
        engine::Log::Warning("sheet update \"" + name + "\" has no Filedata; the packed copy stays");
        return false;
    }
    if (!CheckVersion(name)) {
        engine::Log::Info("sheet update \"" + name + "\" is not newer than the built-in version");
        return false;
    }
    std::string key = engine::ToUpperInvariant(ZQLib::DelExtString(name));
    const int32_t version = ZQLib::ConvertInt(GetExtString(name));
    // the same sheet twice in one reply: the higher version wins, the later of equals
    if (auto it = m_mkServerVer.find(key); it != m_mkServerVer.end() && it->second > version) {
        engine::Log::Warning("sheet update \"" + name + "\" is older than the copy already taken");
        return false;
    }
    // Parsed into a new object rather than into the held one, so holders of the earlier sheet keep
    // consistent rows.
    auto sheet = std::make_shared<ZQLoadCSV>();
    sheet->Load(text);
    // Has to come before the next line, which moves the key away.
    m_mkServerVer[key] = version;
    m_mkTable.Set(std::move(key), std::move(sheet));
    return true;
}

void ZQTableManager::Load() {
    CSVFile file;
    // The result can be ignored: without an index the file lists no sheets and the load adds
    // nothing.
    file.Create();
    Load(file);
}

void ZQTableManager::Load(CSVFile& file) {
    for (const auto& [name, offset] : file.m_kData) {
        std::string key = engine::ToUpperInvariant(name);
        // Tested before the text is read, so a sheet already replaced by the server costs no
        // parsing and a repeated load adds nothing twice.
        if (m_mkTable.Contains(key)) continue;  // a server copy wins
        auto sheet = std::make_shared<ZQLoadCSV>();
        // A damaged block reads as empty text and is still stored, so IsTable is true for it while
        // its count is 0.
        sheet->Load(file.ReadText(offset, name));
        m_mkTable.Add(std::move(key), std::move(sheet));
    }
}

void ZQTableManager::ReceiveCSV(const Json& reply) {
    // A reply of the wrong shape only leaves the list null. The packed sheets are loaded and the
    // tables built all the same.
    Json list = reply && reply->IsObject() ? reply->Get("CSVFile") : nullptr;
    if (!reply || !reply->IsObject()) engine::Log::Warning("sheet update reply is no object; packed sheets only");
    if (list && list->IsArray()) {
        for (const Json& item : list->Items()) {
            if (!item || !item->IsObject()) {
                engine::Log::Warning("sheet update entry is no object; ignored");
                continue;
            }
            // The result is not checked, so one refused entry does not stop those after it.
            UpdateFile(TextOf(item->Get("Name")), TextOf(item->Get("Filedata")));
        }
    } else if (list && !list->IsNull()) {
        engine::Log::Warning("sheet update \"CSVFile\" is no array; ignored");
    }
    // Must follow the loop above: packed sheets loaded first would keep their names in the store
    // while the versions were still being settled.
    Load();
    if (auto* tables = ZQArrayManager::Instance()) tables->InitData();  // once per table manager
    else engine::Log::Error("ZQTableManager: no table manager to build the game tables");
}

RECEIVEFUCION ZQTableManager::ReplyUpdateCSV(CallBackFunction callback) {
    // The reply can arrive after this object is gone, so the lambda holds a handle and asks it
    // again instead of keeping a raw pointer.
    return [self = engine::Handle<ZQTableManager>(this), callback = std::move(callback)](const Json& reply) {
        ZQTableManager* store = self.Get();
        if (!store) return;  // the scene went away while the request was out
        store->ReceiveCSV(reply);
        // Runs last so that it finds the sheets stored and the table build already requested; an
        // empty callback is allowed.
        if (callback) callback();
    };
}

void ZQTableManager::UpdateCSV(CallBackFunction callback) {
    if (m_bUpdateCSV) return;
    // Set before the request goes out, so a second call made while the reply is pending is turned
    // away too, and its callback is dropped.
    m_bUpdateCSV = true;
    auto* socket = ZQSocketManager::Instance();
    if (!socket) {
        engine::Log::Error("ZQTableManager.UpdateCSV: no socket manager to ask for sheet updates");
        return;
    }
    socket->UpdateCSV(ReplyUpdateCSV(std::move(callback)));  // "./file/updatecsv"
}

// ---------------------------------------------------------------- tool side

void ZQTableManager::ToolLoad() {
    // The noted versions go together with the sheets; a version left behind would make UpdateFile
    // refuse an older copy of a sheet no longer held.
    m_mkTable.Clear();
    m_mkServerVer.clear();
    const std::string folder = ZQLib::pathForDocumentsPath() + "/CSV";
    try {
        // LoadFile handles its own read errors, so one unreadable file does not end the walk. If
        // the walk itself fails, the sheets loaded up to then stay.
        ZQLib::DirectoryFuction(folder, [this](const std::string& path, const std::string& fileName) {
            LoadFile(path, fileName);
        });
    } catch (const std::exception& e) {
        engine::Log::Warning("ZQTableManager.ToolLoad: " + folder + ": " + e.what());
    }
}

void ZQTableManager::LoadFile(const std::string& path, const std::string& fileName) {
    std::optional<engine::Bytes> bytes;
    try {
        bytes = engine::DataFolder::ReadFile(path);
    } catch (const std::exception& e) {
        engine::Log::Warning("sheet file " + path + " unreadable: " + e.what());
        return;
    }
    if (!bytes) return;
    auto sheet = std::make_shared<ZQLoadCSV>();
    sheet->Load(engine::SanitizeUtf8(bytes->data(), bytes->size()));
    // Set rather than Add, so when names differ only in case or extension, as "Item.txt" and
    // "ITEM.csv" do, the file visited later replaces the earlier one.
    m_mkTable.Set(engine::ToUpperInvariant(ZQLib::DelExtString(fileName)), std::move(sheet));
}

ENGINE_NO_METHODS(ZQTableManager)
