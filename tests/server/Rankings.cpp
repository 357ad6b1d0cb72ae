// The score dungeon's rankings of the loopback test server. The ranking now
// ranks the "DScore" of every player row that has one (the stage loop writes
// it after every score-dungeon run); the previous ranking is the ranking as
// it stood when the last ranking period closed: the server's day moving on,
// or a test closing the period. It is kept in the store, so a server on a
// file answers it again after a restart.
#include <algorithm>
#include <cmath>
#include <optional>

#include "tests/server/ServerImpl.h"

namespace zqserver {

using engine::Json;
using engine::MakeArray;
using engine::MakeObject;

namespace {

// Where the previous ranking is kept: one document, no collection a request can name.
constexpr const char* kPrevious = "DgRankingPrevious";
constexpr std::size_t kRows = 50;
// Inventory records of the hero's level and the hunting progress (currency records are 283 + the coin).
constexpr int64_t kLevelItem = 293;
constexpr int64_t kStageItem = 290;

// A score as a player row or a write holds it: a number, or decimal text.
std::optional<double> Score(const Json& v) {
    if (!v) return std::nullopt;
    double d = 0;
    if (v->IsNumber()) {
        d = v->AsReal();
    } else if (v->IsText()) {
        const std::string& t = v->AsText();
        std::size_t used = 0;
        try {
            d = std::stod(t, &used);
        } catch (...) {
            return std::nullopt;
        }
        if (used != t.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d) || d < 0) return std::nullopt;
    return d;
}

// A whole number from a player's own value, kept in the range the game reads.
int64_t Whole(const Json& v) {
    double d = 0;
    if (v && v->IsNumber()) d = v->AsReal();
    else if (v && v->IsText()) d = Score(v).value_or(0);
    if (!std::isfinite(d)) return 0;
    return static_cast<int64_t>(std::clamp(d, -2147483648.0, 2147483647.0));
}

Json Number(double d) {
    // scores are whole; a whole one goes out as a whole number
    if (d == std::floor(d) && d < 9e15) return engine::MakeValue(static_cast<int64_t>(d));
    return engine::MakeValue(d);
}

Json Text(const Json& row, const char* key) {
    Json v = row->Get(key);
    return v && v->IsText() ? v->Clone() : engine::MakeValue("");
}

Json ListReply(Json list) {
    Json r = MakeObject();
    r->Add("Result", "ok");
    r->Add("List", std::move(list));
    return r;
}

}  // namespace

std::string ScoreWriteRefusal(const Json& data) {
    Json v = data ? data->Get("DScore") : nullptr;
    if (!v || Score(v)) return {};
    return "a \"DScore\" of " + v->ToText() + ", no finite number of 0 or more";
}

Json TestServer::Impl::Ranking() { return RankBy(false); }

Json TestServer::Impl::StageRanking() { return RankBy(true); }

// Ranks the score dungeon's "DScore" (players who have one), or the hunting
// progress of every player.
Json TestServer::Impl::RankBy(bool byStage) {
    struct Entry {
        StoredAccount account;
        double score;
        int64_t level;
        int64_t stage;
    };
    std::vector<Entry> all;
    for (auto& a : store->Accounts()) {
        // a score ranking reads the records of ranked players only
        std::optional<double> score = byStage ? std::optional<double>(0) : Score(a.row->Get("DScore"));
        if (!score) continue;
        int64_t level = 0, stage = 0;
        for (const auto& [slot, rec] : store->Inventory(a.idx)) {
            Json item = rec->Get("Item");
            if (!item || !item->IsInt()) continue;
            if (item->AsInt() == kLevelItem) level = Whole(rec->Get("NCount"));
            if (item->AsInt() == kStageItem) stage = Whole(rec->Get("NCount"));
        }
        all.push_back({std::move(a), byStage ? static_cast<double>(stage) : *score, level, stage});
    }
    // the higher score first; equal scores by account number
    std::stable_sort(all.begin(), all.end(), [](const Entry& x, const Entry& y) { return x.score > y.score; });
    Json list = MakeArray();
    int64_t rank = 0;
    for (std::size_t i = 0; i < all.size() && i < kRows; ++i) {
        const Entry& e = all[i];
        // equal scores share a rank; "Chai" is the gap to the row above
        if (i == 0 || e.score < all[i - 1].score) rank = static_cast<int64_t>(i + 1);
        const Json& row = e.account.row;
        Json out = MakeObject();
        out->Add("_id", e.account.idx);
        out->Add("Rank", rank);
        out->Add("Name", Text(row, "Name"));
        out->Add("weapon", Whole(row->Get("SelectWeapon")));
        out->Add("Acessary", Whole(row->Get("SelectAccess")));
        out->Add("Grade", Whole(row->Get("Grade")));
        out->Add("Level", e.level);
        out->Add("Stage", e.stage);
        if (!byStage) {
            out->Add("DScore", Number(e.score));
            out->Add("Chai", Number(i == 0 ? 0 : all[i - 1].score - e.score));
        }
        list->Push(out);
    }
    return ListReply(list);
}

Json TestServer::Impl::PreviousRanking() {
    std::vector<Json> kept = store->Documents(kPrevious);
    Json list = kept.empty() ? nullptr : kept.back()->Get("List");
    return ListReply(list && list->IsArray() ? list->Clone() : MakeArray());
}

void TestServer::Impl::CloseRankingPeriod() {
    std::vector<Json> kept = store->Documents(kPrevious);
    Json doc = MakeObject();
    doc->Add("_id", kept.empty() ? store->NextDocument() : kept.back()->Get("_id")->AsInt());
    doc->Add("Day", static_cast<int64_t>(day));
    doc->Add("List", Ranking()->Get("List"));
    store->Begin();
    try {
        store->SetDocument(kPrevious, doc);
        store->Commit();
        // replies held for the group commit make it durable with theirs
        if (held.empty()) store->Flush();
        Log("ranking period of day " + std::to_string(day) + " closed");
    } catch (const StoreError& e) {
        store->Rollback();
        Refused(std::string("the previous ranking not kept: ") + e.what());
    }
}

}  // namespace zqserver
