// The player store in a SQLite file, for a zqserver that is restarted between
// runs. Rows, records and documents are kept as BSON, so every value comes
// back with the kind it was stored with (whole number, real, date...).
//
// The journal is a write-ahead log with synchronous=FULL. Every commit has
// written its transaction into the log before the replies leave; NORMAL
// would already keep it through a killed server (the operating system holds
// the bytes), but could lose the last answered requests to a power cut. FULL
// syncs the log at each commit, so an answer means kept either way; the
// requests that arrive together share one commit, so a crowd pays one sync
// for all of them.
#include <sqlite3.h>

#include <algorithm>
#include <unordered_map>

#include "engine/Bson.h"
#include "tests/server/Store.h"

namespace zqserver {

using engine::Json;

namespace {

constexpr int kSchema = 1;

const char* const kCreate = R"(
CREATE TABLE account (
  idx INTEGER PRIMARY KEY,
  first_login INTEGER NOT NULL,
  row BLOB NOT NULL
);
CREATE TABLE login (
  id TEXT PRIMARY KEY,
  idx INTEGER NOT NULL REFERENCES account(idx)
);
CREATE TABLE inven (
  idx INTEGER NOT NULL REFERENCES account(idx),
  slot INTEGER NOT NULL,
  record BLOB NOT NULL,
  PRIMARY KEY (idx, slot)
);
CREATE TABLE setting (
  idx INTEGER NOT NULL REFERENCES account(idx),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  UNIQUE (idx, key)
);
CREATE TABLE document (
  id INTEGER PRIMARY KEY,
  collection TEXT NOT NULL,
  doc BLOB NOT NULL
);
CREATE INDEX document_by_collection ON document (collection, id);
)";

class SqliteStore final : public Store {
public:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {
        try {
            Open();
        } catch (...) {
            Close();
            throw;
        }
    }

    ~SqliteStore() override { Close(); }

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // The requests since the last Flush share one transaction, each inside
    // its own savepoint.
    void Begin() override {
        if (sqlite3_get_autocommit(db_)) Run(Prepare("BEGIN IMMEDIATE"));
        Run(Prepare("SAVEPOINT request"));
    }
    void Commit() override { Run(Prepare("RELEASE request")); }
    void Rollback() override {
        // a failed statement may have ended the whole transaction already,
        // and with it the requests before this one
        if (sqlite3_get_autocommit(db_)) {
            lost_ = true;
            return;
        }
        sqlite3_exec(db_, "ROLLBACK TO request", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE request", nullptr, nullptr, nullptr);
    }
    bool Unflushed() override { return lost_ || !sqlite3_get_autocommit(db_); }
    void Flush() override {
        if (lost_) {
            lost_ = false;
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw StoreError(Where() + "lost a transaction to a failed write");
        }
        if (sqlite3_get_autocommit(db_)) return;
        try {
            Run(Prepare("COMMIT"));
        } catch (const StoreError&) {
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    std::optional<StoredAccount> Account(int64_t idx) override {
        auto* st = Prepare("SELECT idx, first_login, row FROM account WHERE idx = ?1");
        Bind(st, 1, idx);
        std::optional<StoredAccount> out;
        while (Step(st)) out = AccountAt(st);
        return out;
    }

    int64_t AccountOfLogin(const std::string& loginId) override {
        auto* st = Prepare("SELECT idx FROM login WHERE id = ?1");
        Bind(st, 1, loginId);
        int64_t idx = 0;
        while (Step(st)) idx = sqlite3_column_int64(st, 0);
        return idx;
    }

    std::vector<StoredAccount> Accounts() override {
        auto* st = Prepare("SELECT idx, first_login, row FROM account ORDER BY idx");
        std::vector<StoredAccount> out;
        while (Step(st)) out.push_back(AccountAt(st));
        return out;
    }

    int64_t NextAccount() override {
        auto* st = Prepare("SELECT coalesce(max(idx) + 1, 1001) FROM account");
        int64_t idx = 1001;
        while (Step(st)) idx = sqlite3_column_int64(st, 0);
        return idx;
    }

    void AddAccount(int64_t idx, const std::string& loginId, const Json& row) override {
        Writing();
        auto* st = Prepare("INSERT INTO account (idx, first_login, row) VALUES (?1, 1, ?2)");
        Bind(st, 1, idx);
        Bind(st, 2, Encode(row));
        Run(st);
        InsertLogin(idx, loginId);
    }

    void AddLogin(int64_t idx, const std::string& loginId) override {
        Writing();
        InsertLogin(idx, loginId);
    }

    void InsertLogin(int64_t idx, const std::string& loginId) {
        auto* st = Prepare("INSERT INTO login (id, idx) VALUES (?1, ?2)");
        Bind(st, 1, loginId);
        Bind(st, 2, idx);
        Run(st);
    }

    void SetRow(int64_t idx, const Json& row) override {
        Writing();
        auto* st = Prepare("UPDATE account SET row = ?2 WHERE idx = ?1");
        Bind(st, 1, idx);
        Bind(st, 2, Encode(row));
        RunOnOne(st, idx);
    }

    void SetFirstLogin(int64_t idx, bool first) override {
        Writing();
        auto* st = Prepare("UPDATE account SET first_login = ?2 WHERE idx = ?1");
        Bind(st, 1, idx);
        Bind(st, 2, int64_t{first ? 1 : 0});
        RunOnOne(st, idx);
    }

    std::map<int64_t, Json> Inventory(int64_t idx) override {
        auto* st = Prepare("SELECT slot, record FROM inven WHERE idx = ?1 ORDER BY slot");
        Bind(st, 1, idx);
        std::map<int64_t, Json> out;
        while (Step(st)) out.emplace(sqlite3_column_int64(st, 0), Decode(st, 1));
        return out;
    }

    void SetRecord(int64_t idx, int64_t slot, const Json& record) override {
        Writing();
        auto* st = Prepare(
            "INSERT INTO inven (idx, slot, record) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (idx, slot) DO UPDATE SET record = excluded.record");
        Bind(st, 1, idx);
        Bind(st, 2, slot);
        Bind(st, 3, Encode(record));
        Run(st);
    }

    PlayerSettings Settings(int64_t idx) override {
        // the rowid of a setting stays that of its first upload
        auto* st = Prepare("SELECT key, value FROM setting WHERE idx = ?1 ORDER BY rowid");
        Bind(st, 1, idx);
        PlayerSettings out;
        while (Step(st)) out.emplace_back(Column(st, 0), Column(st, 1));
        return out;
    }

    void SetSetting(int64_t idx, const std::string& key, const std::string& value) override {
        Writing();
        auto* st = Prepare(
            "INSERT INTO setting (idx, key, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (idx, key) DO UPDATE SET value = excluded.value");
        Bind(st, 1, idx);
        Bind(st, 2, key);
        Bind(st, 3, value);
        Run(st);
    }

    std::vector<Json> Documents(const std::string& collection) override {
        auto* st = Prepare("SELECT doc FROM document WHERE collection = ?1 ORDER BY id");
        Bind(st, 1, collection);
        std::vector<Json> out;
        while (Step(st)) out.push_back(Decode(st, 0));
        return out;
    }

    int64_t NextDocument() override {
        auto* st = Prepare("SELECT coalesce(max(id) + 1, 1) FROM document");
        int64_t id = 1;
        while (Step(st)) id = sqlite3_column_int64(st, 0);
        return id;
    }

    void SetDocument(const std::string& collection, const Json& doc) override {
        Writing();
        Json id = doc ? doc->Get("_id") : nullptr;
        if (!id || !id->IsInt()) throw StoreError(Where() + "takes no " + collection + " document without a whole-number _id");
        auto* st = Prepare(
            "INSERT INTO document (id, collection, doc) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (id) DO UPDATE SET doc = excluded.doc WHERE collection = excluded.collection");
        Bind(st, 1, id->AsInt());
        Bind(st, 2, collection);
        Bind(st, 3, Encode(doc));
        RunOnOne(st, id->AsInt());
    }

private:
    void Open() {
        int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) Fail("cannot be opened", rc);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        if (sqlite3_db_readonly(db_, "main") == 1) throw StoreError(Where() + "cannot be written");
        // the first read of a file that is no database fails here
        std::string check = Text("PRAGMA quick_check");
        if (check != "ok") {
            std::replace(check.begin(), check.end(), '\n', ' ');
            throw StoreError(Where() + "is damaged (" + check + ")");
        }
        int version = static_cast<int>(Whole("PRAGMA user_version"));
        if (version == 0) {
            if (Whole("SELECT count(*) FROM sqlite_master") != 0)
                throw StoreError(Where() + "is a SQLite database of another program (no schema version)");
            Exec("BEGIN IMMEDIATE");
            Exec(kCreate);
            Exec("PRAGMA user_version = " + std::to_string(kSchema));
            Exec("COMMIT");
        } else if (version != kSchema) {
            throw StoreError(Where() + "has schema version " + std::to_string(version) + "; this server knows " +
                             std::to_string(kSchema));
        }
        if (Text("PRAGMA journal_mode = WAL") != "wal") throw StoreError(Where() + "cannot take a write-ahead log");
        Exec("PRAGMA synchronous = FULL");
        Exec("PRAGMA foreign_keys = ON");
        ready_ = true;
    }

    void Close() {
        // what the last requests wrote is kept
        if (db_ && ready_ && !lost_ && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        statements_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
    }

    std::string Where() const { return "the player store " + path_ + " "; }

    [[noreturn]] void Fail(const std::string& what, int rc) const {
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        throw StoreError(Where() + what + ": " + why);
    }

    // Statements are prepared once and kept; each use starts from a reset.
    sqlite3_stmt* Prepare(const char* sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) {
            sqlite3_reset(it->second);
            sqlite3_clear_bindings(it->second);
            return it->second;
        }
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) Fail("cannot be read", rc);
        statements_.emplace(sql, st);
        return st;
    }

    void Bind(sqlite3_stmt* st, int i, int64_t v) { Check(sqlite3_bind_int64(st, i, v)); }
    void Bind(sqlite3_stmt* st, int i, const std::string& v) {
        Check(sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    void Bind(sqlite3_stmt* st, int i, const engine::Bytes& v) {
        Check(sqlite3_bind_blob(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail("cannot be used", rc);
    }

    // True while there is a row to read.
    bool Step(sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) {
            sqlite3_reset(st);
            Fail("failed", rc);
        }
        return false;
    }
    void Run(sqlite3_stmt* st) {
        while (Step(st)) {
        }
    }
    void RunOnOne(sqlite3_stmt* st, int64_t key) {
        Run(st);
        if (sqlite3_changes(db_) != 1) throw StoreError(Where() + "has nothing to change at " + std::to_string(key));
    }

    // One-off statements of the start-up, fixed texts only.
    void Exec(const std::string& sql) {
        char* message = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            std::string why = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            throw StoreError(Where() + "cannot be read: " + why);
        }
    }
    std::string Text(const char* sql) {
        auto* st = Prepare(sql);
        std::string out;
        if (Step(st)) out = Column(st, 0);
        sqlite3_reset(st);
        return out;
    }
    int64_t Whole(const char* sql) {
        auto* st = Prepare(sql);
        int64_t out = 0;
        if (Step(st)) out = sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
        return out;
    }

    static std::string Column(sqlite3_stmt* st, int i) {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, i))) : std::string();
    }

    engine::Bytes Encode(const Json& doc) const {
        try {
            if (!doc || !doc->IsObject()) throw engine::BsonError("not a document");
            return engine::BsonEncode(*doc);
        } catch (const engine::BsonError& e) {
            throw StoreError(Where() + "cannot keep a document: " + e.what());
        }
    }

    Json Decode(sqlite3_stmt* st, int i) const {
        auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(st, i));
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(st, i));
        try {
            std::size_t used = 0;
            Json doc = p ? engine::BsonDecode(p, size, &used) : nullptr;
            if (!doc || used != size) throw engine::BsonError("not one whole document");
            return doc;
        } catch (const engine::BsonError& e) {
            throw StoreError(Where() + "holds a damaged document: " + e.what());
        }
    }

    StoredAccount AccountAt(sqlite3_stmt* st) const {
        return StoredAccount{sqlite3_column_int64(st, 0), Decode(st, 2), sqlite3_column_int64(st, 1) != 0};
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    bool ready_ = false;  // opened whole
    bool lost_ = false;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path) { return std::make_unique<SqliteStore>(path); }

}  // namespace zqserver
