// The player store in memory. A transaction keeps a copy of the state as it
// was before its first write and puts it back on Rollback; the stored values
// are never changed in place, so that copy shares them safely.
#include <algorithm>

#include "tests/server/Store.h"

namespace zqserver {

using engine::Json;

namespace {

struct Player {
    std::vector<std::string> loginIds;
    Json row;
    bool firstLogin = true;
    std::map<int64_t, Json> inven;
    PlayerSettings settings;
};

struct State {
    std::map<int64_t, Player> players;
    std::map<std::string, std::map<int64_t, Json>> documents;
    int64_t nextDocument = 1;
};

Json Copy(const Json& v) { return v ? v->Clone() : nullptr; }

class MemoryStore final : public Store {
public:
    void Begin() override {
        open_ = true;
        before_.reset();
    }
    void Commit() override {
        open_ = false;
        before_.reset();
    }
    void Rollback() override {
        if (before_) state_ = std::move(*before_);
        before_.reset();
        open_ = false;
    }

    std::optional<StoredAccount> Account(int64_t idx) override {
        auto it = state_.players.find(idx);
        if (it == state_.players.end()) return std::nullopt;
        return StoredAccount{idx, Copy(it->second.row), it->second.firstLogin};
    }

    int64_t AccountOfLogin(const std::string& loginId) override {
        for (auto& [idx, p] : state_.players)
            if (std::find(p.loginIds.begin(), p.loginIds.end(), loginId) != p.loginIds.end()) return idx;
        return 0;
    }

    std::vector<StoredAccount> Accounts() override {
        std::vector<StoredAccount> out;
        for (auto& [idx, p] : state_.players) out.push_back({idx, Copy(p.row), p.firstLogin});
        return out;
    }

    int64_t NextAccount() override { return state_.players.empty() ? 1001 : state_.players.rbegin()->first + 1; }

    void AddAccount(int64_t idx, const std::string& loginId, const Json& row) override {
        Write();
        if (state_.players.count(idx)) throw StoreError("account " + std::to_string(idx) + " exists already");
        Player p;
        p.loginIds.push_back(loginId);
        p.row = Copy(row);
        state_.players.emplace(idx, std::move(p));
    }

    void AddLogin(int64_t idx, const std::string& loginId) override {
        Write();
        Of(idx).loginIds.push_back(loginId);
    }

    void SetRow(int64_t idx, const Json& row) override {
        Write();
        Of(idx).row = Copy(row);
    }

    void SetFirstLogin(int64_t idx, bool first) override {
        Write();
        Of(idx).firstLogin = first;
    }

    std::map<int64_t, Json> Inventory(int64_t idx) override {
        std::map<int64_t, Json> out;
        auto it = state_.players.find(idx);
        if (it != state_.players.end())
            for (auto& [slot, rec] : it->second.inven) out.emplace(slot, Copy(rec));
        return out;
    }

    void SetRecord(int64_t idx, int64_t slot, const Json& record) override {
        Write();
        Of(idx).inven[slot] = Copy(record);
    }

    PlayerSettings Settings(int64_t idx) override {
        auto it = state_.players.find(idx);
        return it == state_.players.end() ? PlayerSettings{} : it->second.settings;
    }

    void SetSetting(int64_t idx, const std::string& key, const std::string& value) override {
        Write();
        auto& settings = Of(idx).settings;
        auto it = std::find_if(settings.begin(), settings.end(), [&](auto& kv) { return kv.first == key; });
        if (it != settings.end()) it->second = value;
        else settings.emplace_back(key, value);
    }

    std::vector<Json> Documents(const std::string& collection) override {
        std::vector<Json> out;
        auto it = state_.documents.find(collection);
        if (it != state_.documents.end())
            for (auto& [id, doc] : it->second) out.push_back(Copy(doc));
        return out;
    }

    int64_t NextDocument() override { return state_.nextDocument; }

    void SetDocument(const std::string& collection, const Json& doc) override {
        Write();
        Json id = doc ? doc->Get("_id") : nullptr;
        if (!id || !id->IsInt()) throw StoreError("a " + collection + " document without a whole-number _id");
        state_.documents[collection][id->AsInt()] = Copy(doc);
        state_.nextDocument = std::max(state_.nextDocument, id->AsInt() + 1);
    }

private:
    void Write() {
        Writing();
        if (open_ && !before_) before_ = state_;
    }

    Player& Of(int64_t idx) {
        auto it = state_.players.find(idx);
        if (it == state_.players.end()) throw StoreError("no account " + std::to_string(idx));
        return it->second;
    }

    State state_;
    bool open_ = false;
    std::optional<State> before_;
};

}  // namespace

std::unique_ptr<Store> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace zqserver
