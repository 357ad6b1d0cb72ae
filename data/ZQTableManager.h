#pragma once
// The data sheet store: every sheet of the game, packed with the app or sent
// by the server, parsed into rows of cells and read by row key and column name.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/MemoryStream.h"
#include "lib/ZQCallbacks.h"
#include "lib/ZQFile.h"
#include "lib/ZQLib.h"
#include "ui/ZQManager.h"

// Hash of texts that also looks up string_views without a copy.
struct ZQTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// A map that walks its keys in the order they were first added.
template <class K, class V>
class ZQOrderedMap {
public:
    using Entry = std::pair<K, V>;

    template <class Q>
    V* Find(const Q& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    template <class Q>
    const V* Find(const Q& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    template <class Q>
    bool Contains(const Q& key) const {
        return m_index.find(key) != m_index.end();
    }
    // False, and nothing changes, when the key is there already.
    bool Add(K key, V value) {
        if (Contains(key)) return false;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Replaces the value in its place, or appends.
    void Set(K key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        Add(std::move(key), std::move(value));
    }
    void Clear() {
        m_entries.clear();
        m_index.clear();
    }
    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    const Entry& At(std::size_t i) const { return m_entries.at(i); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    using Hash = std::conditional_t<std::is_same_v<K, std::string>, ZQTextHash, std::hash<K>>;
    using Eq = std::conditional_t<std::is_same_v<K, std::string>, std::equal_to<>, std::equal_to<K>>;
    std::vector<Entry> m_entries;
    std::unordered_map<K, std::size_t, Hash, Eq> m_index;
};

class ZQTableManager : public ZQManager<ZQTableManager> {
    ENGINE_COMPONENT(ZQTableManager, ZQManager<ZQTableManager>)
public:
    // A built-in sheet version that the server may only replace with a higher one.
    struct CSVVERSION {
        int Ver = 0;
        std::string szFile;  // the sheet name without version
        CSVVERSION(int ver, std::string file) : Ver(ver), szFile(std::move(file)) {}
    };

    // One parsed sheet. Lines split on LF, cells on CR and TAB; line 1 names
    // the columns; every later line is a row keyed by the integer in cell 0.
    class ZQLoadCSV {
    public:
        // row key -> the row's cells exactly as split (untrimmed)
        ZQOrderedMap<int32_t, std::vector<std::string>> m_mkData;
        // header cell trimmed and upper-cased -> column index (the first wins)
        ZQOrderedMap<std::string, int32_t> m_mkColumn;
        // cell 1 upper-cased (untrimmed) -> row key (the first wins)
        ZQOrderedMap<std::string, int32_t> m_mkName;

        // Always true. Lines without any text are skipped; the first row of a
        // key wins, and every line whose cell 0 is no integer shares key 0.
        bool Load(std::string_view text);
        bool Load(const std::shared_ptr<const std::string>& textAsset);
        int32_t GetCount() const;

        // The cell trimmed; "" when the row, the column or the cell is missing.
        std::string GetString(int32_t key, std::string_view column) const;
        // The cell with every "," removed, converted; 0 when unreadable.
        int32_t GetInt(int32_t key, std::string_view column) const;
        float GetFloat(int32_t key, std::string_view column) const;
        int64_t GetLong(int32_t key, std::string_view column) const;
        double GetDouble(int32_t key, std::string_view column) const;
        ZQDecimal GetDecimal(int32_t key, std::string_view column) const;

        bool FindColume(std::string_view column) const;
        // Key of the first row whose cell equals the value ignoring case; 0 when
        // none does, the column is missing or the value is under 2 characters.
        int32_t Find(std::string_view column, std::string_view value) const;
        // The row's cell in the column "name".
        std::string FindName(int32_t key) const;
        // The row key of a name (upper-cased); 0 when empty or unknown.
        int32_t FindKey(std::string_view name) const;
        // One cell of the result column, chosen uniformly (engine generator)
        // among the rows whose cell equals the value exactly; nothing when no
        // row does. A column the header lacks means column 0.
        std::optional<std::string> RandomTable(std::string_view column, std::string_view value,
                                               std::string_view resultColumn) const;
        // Rows of key other than 0 as objects of text members named by the
        // upper-cased column names, "{0}" in a name standing for the row key.
        engine::Json ConvertJson() const;
        // Merges header-less rows: a row of a known key is replaced in place,
        // a new key appended; key 0 is skipped. Always true.
        bool UpdateFile(std::string_view text);

        // Cell of the row at the column index, untrimmed; null when missing.
        const std::string* Cell(int32_t key, std::string_view column) const;

    private:
        int32_t ColumnIndex(std::string_view column) const;  // -1 when missing
        // Column names as callers spell them, so a lookup upper-cases each name once.
        mutable std::unordered_map<std::string, int32_t> m_kColumnCache;
        std::string Number(int32_t key, std::string_view column) const;
    };

    // The index of the packed sheets over the entries "csvfileheader" and "csvfile".
    class CSVFile {
    public:
        ZQOrderedMap<std::string, int32_t> m_kData;  // sheet name -> offset in "csvfile"
        ZQFile m_kFile;                               // over the entry "csvfile"

        // Reads the index and opens the texts from the packed data file.
        // False when there is no index.
        bool Create();
        // The same over given entries (a null entry is a missing one). A
        // damaged index keeps the entries read before the damage.
        bool Create(const engine::Bytes* header, const engine::Bytes* file);
        // The sheet text of the block at the offset; "" (logged) for an offset
        // or length outside the entry.
        std::string ReadText(int32_t offset, std::string_view sheet);
        // The index in its packed layout; ZQFileError when it cannot be encoded
        // (over 32767 sheets or a name over 32767 bytes).
        engine::Bytes HeaderBytes() const;
        // Stores the index as the packed data file's entry "csvfileheader".
        void SaveHeader() const;
        void Packing() {}
    };

    // Only the weapon-upgrade sheet carries a built-in version.
    std::vector<CSVVERSION> VerionArray{CSVVERSION(3, "무기업그레이드 - 시트1")};
    std::vector<std::shared_ptr<const std::string>> m_TextAsset;  // set on the scene; unread
    ZQOrderedMap<std::string, std::shared_ptr<ZQLoadCSV>> m_mkTable;  // upper-cased name -> sheet
    bool m_bUpdateCSV = false;

    // Creation does nothing for the sheet store: it stays uncreated.
    void Create() override {}

    // The one start of the store: asks the server for its sheet copies once
    // per scene; the reply stores them, loads the packed sheets, builds the
    // game tables and then runs the callback. A second call does nothing.
    void UpdateCSV(CallBackFunction callback);
    // Takes the reply of the sheet update ({"CSVFile": [{"Name", "Filedata"}]}),
    // loads the packed sheets and builds the game tables (no callback).
    void ReceiveCSV(const engine::Json& reply);
    // The reply callback of the update request: ReceiveCSV, then the callback
    // (neither when the store is gone by then).
    RECEIVEFUCION ReplyUpdateCSV(CallBackFunction callback);

    // ---- lookups (sheet names compared ignoring case) ----
    std::shared_ptr<ZQLoadCSV> GetTable(std::string_view sheet) const;
    std::string GetTable(std::string_view sheet, std::string_view column, int32_t key) const;
    // The cell as a single real, cut toward zero.
    int32_t GetTableInt(std::string_view sheet, std::string_view column, int32_t key) const;
    float GetTableFloat(std::string_view sheet, std::string_view column, int32_t key) const;
    int64_t GetTableLong(std::string_view sheet, std::string_view column, int32_t key) const;
    bool IsTable(std::string_view sheet) const;
    int32_t GetTableCount(std::string_view sheet) const;  // key 0 included
    bool FindColume(std::string_view sheet, std::string_view column) const;
    int32_t Find(std::string_view sheet, std::string_view column, std::string_view value) const;
    std::optional<std::string> FindName(std::string_view sheet, int32_t key) const;
    int32_t FindKey(std::string_view sheet, std::string_view name) const;
    // The cell of the row that FindKey gives (key 0 when the name is unknown).
    std::optional<std::string> GetString(std::string_view sheet, std::string_view name,
                                         std::string_view column) const;
    std::optional<std::string> RandomTable(std::string_view sheet, std::string_view column,
                                           std::string_view value, std::string_view resultColumn) const;
    engine::Json ConvertJson(std::string_view sheet) const;

    // The text after the last "." (the whole text when none follows its first character).
    static std::string GetExtString(const std::string& path);

    // ---- the update and load steps ----
    // False when the built-in version list holds the sheet at the named
    // version or higher ("Tarnwick - Item.7" is sheet "Tarnwick - Item", version 7).
    bool CheckVersion(const std::string& name) const;
    // Stores a server copy under its name without version; true when taken.
    // An empty text is refused: it would shadow the packed copy with nothing.
    bool UpdateFile(const std::string& name, const std::string& text);
    // Adds every packed sheet the store does not hold yet, in index order.
    void Load();
    void Load(CSVFile& file);

    // ---- tool side ----
    // Replaces the store by the files of the folder "CSV" beside the data folder.
    void ToolLoad();
    void LoadFile(const std::string& path, const std::string& fileName);
    void Packing() {}

private:
    std::shared_ptr<ZQLoadCSV> Sheet(std::string_view sheet) const;
    // version of each server copy taken in this scene, by upper-cased name
    std::unordered_map<std::string, int32_t, ZQTextHash, std::equal_to<>> m_mkServerVer;
};
