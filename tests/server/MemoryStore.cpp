// The player store in memory. A request's writes note how to undo each
// one, so Rollback puts back only what the request changed; the stored
// values are never changed in place.
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "tests/server/Store.h"

namespace zqserver {

using engine::Json;

namespace {

// Keeps accounts, logins and documents in maps and lets a request be taken back. A write first
// announces itself, checks its input, notes an undo step that restores the old value, and then
// changes the maps; Rollback runs the steps and Commit drops them. Json values are cloned on the
// way in and out, so callers never hold a stored value. Undo steps look their target up again by
// key, because a reference or iterator might no longer hold when they run.
struct Player {
    std::vector<std::string> loginIds;
    Json row;
    bool firstLogin = true;
    std::map<int64_t, Json> inven;
    PlayerSettings settings;
};

Json Copy(const Json& v) { return v ? v->Clone() : nullptr; }

class MemoryStore final : public Store {
public:
    void Begin() override {
        open_ = true;
        undo_.clear();
    }
    void Commit() override {
        open_ = false;
        undo_.clear();
    }
    void Rollback() override {
        // Newest first, since a later step may build on an earlier one. If a row went from A to B
        // to C, the steps restore B and then A; in the other order the row would end as B.
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
        undo_.clear();
        open_ = false;
    }

    std::optional<StoredAccount> Account(int64_t idx) override {
        auto it = players_.find(idx);
        if (it == players_.end()) return std::nullopt;
        return StoredAccount{idx, Copy(it->second.row), it->second.firstLogin};
    }

    int64_t AccountOfLogin(const std::string& loginId) override {
        // 0 means that no account has this login; the numbers NextAccount hands out start at 1001.
        auto it = logins_.find(loginId);
        return it == logins_.end() ? 0 : it->second;
    }

    std::vector<StoredAccount> Accounts() override {
        std::vector<StoredAccount> out;
        for (auto& [idx, p] : players_) out.push_back({idx, Copy(p.row), p.firstLogin});
        return out;
    }

    // Works because the map is sorted, so the last key is the highest. The number is not reserved:
    // two calls without an AddAccount between them return the same one.
    int64_t NextAccount() override { return players_.empty() ? 1001 : players_.rbegin()->first + 1; }

    void AddAccount(int64_t idx, const std::string& loginId, const Json& row) override {
        Write();
        // Both checks come before the first change, so a refused account leaves neither map half
        // written.
        if (players_.count(idx)) throw StoreError("account " + std::to_string(idx) + " exists already");
        if (logins_.count(loginId)) throw StoreError("the login id belongs to an account already");
        Player p;
        p.loginIds.push_back(loginId);
        p.row = Copy(row);
        players_.emplace(idx, std::move(p));
        logins_.emplace(loginId, idx);
        Undo([this, idx, loginId] {
            players_.erase(idx);
            logins_.erase(loginId);
        });
    }

    void AddLogin(int64_t idx, const std::string& loginId) override {
        Write();
        if (logins_.count(loginId)) throw StoreError("the login id belongs to an account already");
        // Of throws for an unknown account, so it runs before the login is entered in the index.
        Of(idx).loginIds.push_back(loginId);
        logins_.emplace(loginId, idx);
        Undo([this, idx, loginId] {
            // Steps run in reverse, so by now the last login in the list is the one this write
            // added.
            Of(idx).loginIds.pop_back();
            logins_.erase(loginId);
        });
    }

    void SetRow(int64_t idx, const Json& row) override {
        Write();
        Player& p = Of(idx);
        // Must be noted before the assignment below, as it captures the old row. Keeping the
        // pointer without a clone is enough, because a stored row is replaced and never edited.
        Undo([this, idx, old = p.row] { Of(idx).row = old; });
        p.row = Copy(row);
    }

    void SetFirstLogin(int64_t idx, bool first) override {
        Write();
        Player& p = Of(idx);
        Undo([this, idx, old = p.firstLogin] { Of(idx).firstLogin = old; });
        p.firstLogin = first;
    }

    std::map<int64_t, Json> Inventory(int64_t idx) override {
        std::map<int64_t, Json> out;
        auto it = players_.find(idx);
        if (it != players_.end())
            for (auto& [slot, rec] : it->second.inven) out.emplace(slot, Copy(rec));
        return out;
    }

    void SetRecord(int64_t idx, int64_t slot, const Json& record) override {
        Write();
        auto& inven = Of(idx).inven;
        auto it = inven.find(slot);
        // Null marks a slot that was empty, and the undo then erases it instead of leaving a null
        // record behind.
        Json old = it == inven.end() ? nullptr : it->second;
        Undo([this, idx, slot, old] {
            if (old) Of(idx).inven[slot] = old;
            else Of(idx).inven.erase(slot);
        });
        inven[slot] = Copy(record);
    }

    PlayerSettings Settings(int64_t idx) override {
        auto it = players_.find(idx);
        return it == players_.end() ? PlayerSettings{} : it->second.settings;
    }

    void SetSetting(int64_t idx, const std::string& key, const std::string& value) override {
        Write();
        auto& settings = Of(idx).settings;
        auto it = std::find_if(settings.begin(), settings.end(), [&](auto& kv) { return kv.first == key; });
        if (it != settings.end()) {
            // Keeps the position and not the iterator: a later setting may be appended, and the
            // vector may then move its elements.
            Undo([this, idx, at = it - settings.begin(), old = it->second] { Of(idx).settings[static_cast<std::size_t>(at)].second = old; });
            it->second = value;
        } else {
            Undo([this, idx] { Of(idx).settings.pop_back(); });
            settings.emplace_back(key, value);
        }
    }

    std::vector<Json> Documents(const std::string& collection) override {
        std::vector<Json> out;
        auto it = documents_.find(collection);
        if (it != documents_.end())
            for (auto& [id, doc] : it->second) out.push_back(Copy(doc));
        return out;
    }

    int64_t NextDocument() override { return nextDocument_; }

    void SetDocument(const std::string& collection, const Json& doc) override {
        Write();
        // Checked before documents_[collection] is touched, since that access would create an
        // empty collection for a refused document.
        Json id = doc ? doc->Get("_id") : nullptr;
        if (!id || !id->IsInt()) throw StoreError("a " + collection + " document without a whole-number _id");
        auto& docs = documents_[collection];
        const int64_t key = id->AsInt();
        auto it = docs.find(key);
        Json old = it == docs.end() ? nullptr : it->second;
        // The counter is restored along with the document, so a request that was rolled back uses
        // up no id.
        Undo([this, collection, key, old, next = nextDocument_] {
            if (old) documents_[collection][key] = old;
            else documents_[collection].erase(key);
            nextDocument_ = next;
        });
        docs[key] = Copy(doc);
        // Stays above every id stored: saving _id 7 while the counter is 1 makes it 8, and saving
        // _id 3 after that leaves it at 8.
        nextDocument_ = std::max(nextDocument_, key + 1);
    }

private:
    void Write() { Writing(); }
    // How to put back a write of the open request.
    void Undo(std::function<void()> step) {
        // Outside a request the step is dropped, so such a write is final at once.
        if (open_) undo_.push_back(std::move(step));
    }

    // Throws for an unknown account instead of creating one, as players_[idx] would. Reads that
    // accept a missing account use find themselves.
    Player& Of(int64_t idx) {
        auto it = players_.find(idx);
        if (it == players_.end()) throw StoreError("no account " + std::to_string(idx));
        return it->second;
    }

    std::map<int64_t, Player> players_;
    std::unordered_map<std::string, int64_t> logins_;
    std::map<std::string, std::map<int64_t, Json>> documents_;
    int64_t nextDocument_ = 1;
    bool open_ = false;
    std::vector<std::function<void()>> undo_;
};

}  // namespace

std::unique_ptr<Store> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace zqserver
