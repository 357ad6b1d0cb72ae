#pragma once
// Where the loopback server keeps its players: the accounts (login ids, the
// "UserDB" row, whether the first login is still to come), inventories by
// slot, the server-kept settings and the "Mail", "AllMail" and "DayGem"
// documents. In memory (what the tests use) or in a SQLite file that a
// restarted server continues.
//
// Each request's writes are one unit: Begin, then Commit once the request is
// handled, or Rollback, so a request either keeps all its writes or none.
// A file store commits the requests handled since its last Flush together
// (one sync for all): their replies wait for Flush. Values handed out are
// the caller's own copies; values handed in are copied.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"

namespace zqserver {

// A store that cannot read or keep something; the message names the file.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StoredAccount {
    int64_t idx = 0;
    engine::Json row;  // the "UserDB" row, "_id" first
    bool firstLogin = true;
};

using PlayerSettings = std::vector<std::pair<std::string, std::string>>;

class Store {
public:
    virtual ~Store() = default;

    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;  // never throws
    // Requests committed since the last Flush that are not durable yet.
    virtual bool Unflushed() { return false; }
    // Makes them durable; a StoreError means none of them is kept.
    virtual void Flush() {}

    // ---- accounts ----
    virtual std::optional<StoredAccount> Account(int64_t idx) = 0;
    virtual int64_t AccountOfLogin(const std::string& loginId) = 0;  // 0: none
    virtual std::vector<StoredAccount> Accounts() = 0;               // by number
    virtual int64_t NextAccount() = 0;                               // the number a new account gets
    virtual void AddAccount(int64_t idx, const std::string& loginId, const engine::Json& row) = 0;
    virtual void AddLogin(int64_t idx, const std::string& loginId) = 0;
    virtual void SetRow(int64_t idx, const engine::Json& row) = 0;
    virtual void SetFirstLogin(int64_t idx, bool first) = 0;

    // ---- inventories: one record per slot ----
    virtual std::map<int64_t, engine::Json> Inventory(int64_t idx) = 0;
    virtual void SetRecord(int64_t idx, int64_t slot, const engine::Json& record) = 0;

    // ---- settings, in the order their keys first came ----
    virtual PlayerSettings Settings(int64_t idx) = 0;
    virtual void SetSetting(int64_t idx, const std::string& key, const std::string& value) = 0;

    // ---- documents by collection, in "_id" order; ids are unique over all collections ----
    virtual std::vector<engine::Json> Documents(const std::string& collection) = 0;
    virtual int64_t NextDocument() = 0;
    // Inserts, or replaces the document with the same whole-number "_id".
    virtual void SetDocument(const std::string& collection, const engine::Json& doc) = 0;

    // For the tests: the next `n` writes go through and the one after fails
    // with a StoreError, as a full disk would; -1: none fails.
    void FailAfterWrites(int n) { writesBeforeFailure_ = n; }

protected:
    // Every write calls this first.
    void Writing() {
        if (writesBeforeFailure_ < 0) return;
        if (writesBeforeFailure_-- == 0) throw StoreError("a write failed on purpose");
    }

private:
    int writesBeforeFailure_ = -1;
};

std::unique_ptr<Store> MakeMemoryStore();
// Opens the file, or creates it with the current schema; a file that is no
// player store of this server, is damaged, is of a newer schema or cannot be
// written is a StoreError naming it.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path);

}  // namespace zqserver
