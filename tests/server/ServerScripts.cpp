// The server scripts of the loopback test server over its player store. It
// checks what a real game server checks: who is logged in on the
// connection, whose row or save a request touches, what only an operator may
// write, and query keys that would be database operators.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Device.h"
#include "tests/server/ServerImpl.h"

namespace zqserver {

using engine::Json;
using engine::MakeArray;
using engine::MakeObject;

namespace {

// One player setting, key and value, at most.
constexpr std::size_t kMaxSetting = 64 * 1024;

// Gives a new object on each call, so the caller can go on adding its own fields after "Result"
// without touching another reply.
Json Ok() {
    Json r = MakeObject();
    r->Add("Result", "ok");
    return r;
}

// For the answers other than "ok", such as "vision", "system", "block" or "none". It logs nothing
// itself; a refusal that must show in the log goes through Refused or Refuse.
Json Result(const std::string& value) {
    Json r = MakeObject();
    r->Add("Result", value);
    return r;
}

// A null document, a missing key and a value that is not text all come back as the empty string,
// so callers need a single empty() test for the three.
std::string Text(const Json& doc, const std::string& key) {
    Json v = doc ? doc->Get(key) : nullptr;
    return v && v->IsText() ? v->AsText() : std::string();
}

// The null test is part of it, so AsInt() may follow directly on a true result.
bool Whole(const Json& v) { return v && v->IsInt(); }

// Walks objects and arrays to any depth, because an operator key can sit below a plain one, as in
// {"Grade": {"$gt": 0}}. Only keys count: a text value that starts with "$" passes. Null is false,
// so an optional query can be handed in unchecked.
bool HasDollarKey(const Json& v) {
    if (!v) return false;
    if (v->IsObject()) {
        for (const auto& [k, child] : v->Members())
            if ((!k.empty() && k[0] == '$') || HasDollarKey(child)) return true;
    } else if (v->IsArray()) {
        for (const auto& child : v->Items())
            if (HasDollarKey(child)) return true;
    }
    return false;
}

// Reads v without a null test, so the caller must know the value is there. NaN and the infinities
// fail, and 0 passes.
bool Count(const Json& v) { return v->IsNumber() && std::isfinite(v->AsReal()) && v->AsReal() >= 0; }

// Numbers compare by value whatever their kind, so a stored 1 equals a queried 1.0. Every other
// pairing is left to JsonEquals.
bool SameValue(const Json& a, const Json& b) {
    if (a->IsNumber() && b->IsNumber()) return a->AsReal() == b->AsReal();
    return engine::JsonEquals(a, b);
}

// Every query member equals the row's; a field the row lacks counts as the
// whole number 0 (an unread mail has no "Use").
bool Matches(const Json& row, const Json& query) {
    // No query means every row matches, as does a query without members. Callers that must not
    // touch all rows have to check the query first.
    if (!query) return true;
    for (const auto& [k, want] : query->Members()) {
        Json have = row->Get(k);
        if (!have) {
            if (!(want->IsInt() && want->AsInt() == 0)) return false;
        } else if (!SameValue(have, want)) {
            return false;
        }
    }
    return true;
}

// Replaces the named top-level fields and leaves the row's others alone; a nested object is
// replaced whole, not merged. The clone keeps the row from sharing values with the request.
void Merge(const Json& row, const Json& data) {
    for (const auto& [k, v] : data->Members()) row->Set(k, v->Clone());
}

// The key names the field that holds the owner: "_id" for a player row, "ReceiveId" for a mail,
// "UserID" for a DayGem. A row whose owner is missing or no whole number belongs to nobody.
bool IsMine(const Session& s, const Json& row, const char* key) {
    Json owner = row->Get(key);
    return Whole(owner) && owner->AsInt() == s.idx;
}

// Lenient reading for ranking: text counts by its leading number, so "12abc" gives 12, while text
// without a number or beyond a double's range throws in stod and gives 0.
double Number(const Json& v) {
    if (!v) return 0;
    if (v->IsNumber()) return v->AsReal();
    if (v->IsText()) {
        try {
            return std::stod(v->AsText());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

// The log line is written in any case; the list in memory grows only with keepRecords, so a
// long-running server does not collect refusals.
void TestServer::Impl::Refused(const std::string& why) {
    if (options.keepRecords) refusals.push_back(why);
    Log("refused: " + why);
}

// Returns an ordinary reply and does not throw, so Handle still commits what the script wrote
// before it. Scripts therefore make all their checks before their first write, and throw when
// something has to be undone.
Json TestServer::Impl::Refuse(const std::string& why) {
    Refused(why);
    Json r = Result("fail");
    r->Add("Error", why);
    return r;
}

// The duration cast drops the fraction, so times are compared in whole seconds.
int64_t TestServer::Impl::SecondsOf(engine::DateTime t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A clock set in place of the device's moves save times and mail expiry together, since both read
// the time here.
engine::DateTime TestServer::Impl::Now() const { return clock ? clock() : engine::Device::LocalNow(); }

Json TestServer::Impl::Handle(Session& s, const std::string& script, const Json& doc) {
    // a request that fails midway keeps nothing, and the session stays as
    // it was; whatever a request throws is its refusal, never the server's end
    Session before = s;
    std::string why;
    // Audit lines belong to one request; the list starts empty so that none is credited to the
    // wrong one.
    pendingAudit.clear();
    try {
        store->Begin();
        Json reply = Dispatch(s, script, doc);
        // The audit lines are published after this succeeds. If the commit throws, they are
        // dropped with the writes they describe.
        store->Commit();
        for (auto& line : pendingAudit) {
            Log("audit: " + line);
            if (options.keepRecords) audit.push_back(std::move(line));
        }
        pendingAudit.clear();
        return reply;
    } catch (const StoreError& e) {
        why = script + " not kept: " + e.what();
    } catch (const std::exception& e) {
        why = script + " failed: " + e.what();
    } catch (...) {
        why = script + " failed";
    }
    // Every kind of failure ends here, and the writes made since Begin are undone before the
    // refusal is built.
    store->Rollback();
    pendingAudit.clear();
    // Login may have filled the session before something later threw. Without this the connection
    // would stay logged in, perhaps as an account whose creation was just rolled back.
    s = before;
    return Refuse(why);
}

// The order of the tests matters: the scripts above the session check answer without a login, and
// those below it can rely on a nonzero s.idx.
Json TestServer::Impl::Dispatch(Session& s, const std::string& script, const Json& doc) {
    if (script == "updatecsv") {
        Json r = Ok();
        r->Add("CSVFile", csvFiles ? csvFiles->Clone() : MakeArray());
        return r;
    }
    if (script == "login") return Login(s, doc);
    if (script == "ping") return Ok();
    if (script == "GetTopRanking") return TopRanking();
    // everything else belongs to the player logged in on this connection
    if (!s.idx) return Refuse(script + " before a login on this connection");
    if (script == "UpdateGameData") return UpdateGameData(s, doc);
    if (script == "GetPlayerData") return GetPlayerData(s, doc);
    if (script == "UpdatePlayerData") return UpdatePlayerData(s, doc);
    if (script == "UpdateDB") return UpdateDB(s, doc);
    if (script == "GetDBFile") return GetDBFile(s, doc);
    if (script == "ListDBData") return ListDBData(s, doc);
    if (script == "ChangeLogin") return ChangeLogin(s, doc);
    // Comes before the live list scripts, so rows chosen by a test replace their answers, the user
    // search under "dlgreceive" included. An empty chosen list still counts as chosen.
    if (Json rows = ChosenRows(script)) {
        Json r = Ok();
        r->Add("List", rows);
        return r;
    }
    if (script == "dlgreceive") {
        // one list script for every server-fed list: the collection decides
        if (Text(doc, "DBFile") == "UserDB") return UserSearch(s, doc);
        // Any other "DBFile", or none at all, gets the player's mails.
        return MailList(s, doc);
    }
    if (script == "DgRankinglist") return Ranking();
    if (script == "Dg2Rankinglist") return PreviousRanking();
    // the players' ranking of the game page's menu, by stage progress
    if (script == "Rankinglist") return StageRanking();
    return Refuse("unknown script \"" + script + "\"");
}

// ---------------------------------------------------------------- login

Json TestServer::Impl::Login(Session& s, const Json& doc) {
    Json version = doc->Get("Version");
    // Tested before maintenance, so a client of another version is told "vision" even while the
    // server is closed. A missing or non-whole version gets the same answer.
    if (!Whole(version) || version->AsInt() != clientVersion) return Result("vision");
    if (maintenance) return Result("system");
    std::string id = Text(doc, "ID");
    std::string type = Text(doc, "Type");
    if (id.empty() || (type != "Guest" && type != "Google")) {
        Refused("login without an id or login type");
        return Result("fail");
    }
    // 0 means that no account has this login id, and the first login then creates one. Several ids
    // can lead to one account once ChangeLogin has linked them.
    int64_t idx = store->AccountOfLogin(id);
    if (!idx) {
        idx = store->NextAccount();
        // The starting row has no "SaveTime" and no "LoginDay". The code below reads their absence
        // as no time away and as a new day.
        Json row = MakeObject();
        row->Add("_id", idx);
        row->Add("Name", Text(doc, "Name"));
        row->Add("DayCount", 0);
        Json days = MakeArray();
        for (int i = 0; i < 7; ++i) days->Push(0);
        row->Add("DailyReward", days);
        row->Add("ManaRate", 1.0);
        row->Add("Grade", 0);
        row->Add("ActiveskillCount", 1);
        row->Add("SelectSkill", 0);
        // 0 lets DeliverBroadcasts treat every broadcast numbered above 0 as new to this account,
        // unless the request itself names a higher one.
        row->Add("AllMail", 0);
        for (int i = 1; i <= 5; ++i) row->Add("Activeskill" + std::to_string(i), MakeArray());
        row->Add("SelectWeapon", 0);
        row->Add("SelectAccess", 0);
        row->Add("SelectGradePower", 1);
        row->Add("AutoPlay", 0);
        store->AddAccount(idx, id, row);
    }
    std::optional<StoredAccount> a = store->Account(idx);
    // Thrown, not refused, so that Handle rolls the request back. The id is shortened because the
    // text ends up in the log.
    if (!a) throw StoreError("login " + Short(id) + " names the missing account " + std::to_string(idx));
    // Stands before the session is filled, so a blocked login leaves the session as it was.
    if (Json blocked = a->row->Get("BlockUser"); blocked && blocked->ToText() == "1") return Result("block");
    s.idx = idx;
    s.loginId = id;
    // Operator rights hang on the login id, not on the account: the same account reached through
    // another linked id gets an ordinary session.
    s.oper = std::find(options.operators.begin(), options.operators.end(), id) != options.operators.end();
    Log("login " + Short(id) + " as " + std::to_string(idx) + (s.oper ? " (operator)" : ""));

    Json r = Ok();
    Json system = MakeObject();
    system->Add("TODAY_TICKET", 4);
    system->Add("DAYCOUNT", day);
    r->Add("GameSystem", system);
    Json user = MakeObject();
    // A field the row lacks is left out of the reply instead of being sent as null.
    auto copy = [&](const char* key) {
        if (Json v = a->row->Get(key)) user->Add(key, v->Clone());
    };
    // Fields are sent by name, here and after the inventory, so what is kept for the server alone,
    // such as "SaveTime", "LoginDay" or "BlockUser", does not reach the client.
    for (const char* key : {"_id", "Name", "DayCount", "DailyReward", "ManaRate"}) copy(key);
    Json inven = MakeArray();
    std::map<int64_t, Json> records = store->Inventory(idx);
    // The map is ordered by slot, so its last key sets the length of the list; -1 keeps the loop
    // from running without records. Records in slots 0 and 3 give four entries, with 1 and 2
    // empty, so an entry's position is its slot.
    int64_t last = records.empty() ? -1 : records.rbegin()->first;
    // a slot the game never saved goes out empty: the game keeps that item's
    // starting state, which zeros would wipe (an upgrade owned from the start)
    for (int64_t slot = 0; slot <= last; ++slot) {
        Json e = MakeObject();
        auto it = records.find(slot);
        if (it != records.end()) {
            e->Add("Slot", slot);
            // A saved record that lacks one of the three fields gets a zero here, unlike a slot
            // that was never saved.
            auto field = [&](const char* key, Json none) {
                Json v = it->second->Get(key);
                e->Add(key, v ? v : none);
            };
            field("NCount", engine::MakeValue(0.0));
            field("NLevel", engine::MakeValue(0));
            field("NUsed", engine::MakeValue(0));
        }
        inven->Push(e);
    }
    user->Add("Inven", inven);
    for (const char* key : {"Grade", "ActiveskillCount", "SelectSkill", "AllMail", "Activeskill1", "Activeskill2",
                            "Activeskill3", "Activeskill4", "Activeskill5", "SelectWeapon", "SelectAccess",
                            "SelectGradePower", "AutoPlay"})
        copy(key);
    r->Add("UserData", user);
    // Sent from the value read before the flag is cleared at the end of this method, so the first
    // login itself still answers "1".
    r->Add("first", a->firstLogin ? "1" : "0");
    // the time away: from the last save this account made (none: no time away)
    double away = 0;
    // A save at second 1000 and a login at 1600 give 600. A clock set back would give a negative
    // time, which becomes 0.
    if (Json saved = a->row->Get("SaveTime"); Whole(saved))
        away = static_cast<double>(std::max<int64_t>(0, SecondsOf(Now()) - saved->AsInt()));
    r->Add("OffSec", away);
    // the first login of a server day starts the game's daily reset; a new
    // account's first login starts its first day
    Json seen = a->row->Get("LoginDay");
    // Any other day counts as new, an earlier one too, so a server day that was set back also
    // starts the reset.
    const bool newDay = !Whole(seen) || seen->AsInt() != day;
    if (newDay) {
        Json row = a->row->Clone();
        row->Set("LoginDay", day);
        store->SetRow(idx, row);
    }
    r->Add("Todaycheck", newDay ? "1" : "0");
    // Inside the same transaction as the account's creation: if the request fails, the next login
    // is again the first.
    if (a->firstLogin) store->SetFirstLogin(idx, false);
    return r;
}

// ---------------------------------------------------------------- saves and settings

Json TestServer::Impl::UpdateGameData(Session& s, const Json& doc) {
    Json idx = doc->Get("IDX");
    if (!Whole(idx)) return Refuse("UpdateGameData without a whole-number IDX");
    if (idx->AsInt() != s.idx && !s.oper) return Refuse("a save for another player's IDX");
    // The key alone is enough to refuse, whatever its value.
    if (doc->Has("SuperUser") && !s.oper) return Refuse("\"SuperUser\" from a session that is no operator's");
    if (!store->Account(idx->AsInt())) return Refuse("a save for an unknown account");
    Json inven = doc->Get("inven");
    // An empty list is refused too, so a save that carries nothing cannot move "SaveTime".
    if (!inven || !inven->IsArray() || inven->Count() == 0) return Refuse("a save without records");
    for (const auto& e : inven->Items()) {
        if (!e->IsObject()) return Refuse("a save record that is no document");
        Json slot = e->Get("Slot");
        // Slots run from 0 to 4095. The bound matters to Login, which sends an entry for every
        // slot up to the highest one saved.
        if (!Whole(slot) || slot->AsInt() < 0 || slot->AsInt() >= 4096) return Refuse("a save record without a slot");
        // "Item" is required because the rankings find the level and stage records by it, not by
        // slot.
        for (const char* key : {"Item", "NUsed", "NLevel"})
            if (!Whole(e->Get(key))) return Refuse(std::string("a save record whose ") + key + " is no whole number");
        // a count is a finite number of 0 or more
        Json count = e->Get("NCount");
        if (!count || !count->IsNumber()) return Refuse("a save record without a number NCount");
        if (!Count(count)) return Refuse("a save record whose NCount " + count->ToText() + " is not finite or below 0");
        // "MaxValue" may be missing, but when present it must pass the same test as the count.
        if (Json max = e->Get("MaxValue"); max && !Count(max))
            return Refuse("a save record whose MaxValue " + max->ToText() + " is not a finite number of 0 or more");
    }
    // The first write comes after the whole list has passed, so one bad record keeps the entire
    // save out.
    for (const auto& e : inven->Items()) store->SetRecord(idx->AsInt(), e->Get("Slot")->AsInt(), e);
    // the next login's time away counts from here
    if (auto a = store->Account(idx->AsInt())) {
        Json row = a->row->Clone();
        // Set on the account that was saved, so an operator's save for another player also
        // restarts that player's time away.
        row->Set("SaveTime", SecondsOf(Now()));
        store->SetRow(idx->AsInt(), row);
    }
    // An operator's plain save of its own account is not noted; one for another account, or one
    // with "SuperUser", is.
    if (s.oper && (idx->AsInt() != s.idx || doc->Has("SuperUser")))
        Audit(s, "saved " + std::to_string(inven->Count()) + " records of " + std::to_string(idx->AsInt()));
    Json r = Ok();
    r->Add("Count", static_cast<int64_t>(inven->Count()));
    return r;
}

Json TestServer::Impl::GetPlayerData(Session& s, const Json& doc) {
    Json idx = doc->Get("IDX");
    if (!Whole(idx) || (idx->AsInt() != s.idx && !s.oper)) return Refuse("settings of another player's IDX");
    if (!store->Account(idx->AsInt())) return Refuse("settings of an unknown account");
    Json list = MakeArray();
    // An account without settings gets an empty "PData", not a refusal.
    for (const auto& [k, v] : store->Settings(idx->AsInt())) {
        Json e = MakeObject();
        e->Add("key", k);
        e->Add("value", v);
        list->Push(e);
    }
    Json r = Ok();
    r->Add("PData", list);
    return r;
}

Json TestServer::Impl::UpdatePlayerData(Session& s, const Json& doc) {
    Json idx = doc->Get("IDX");
    if (!Whole(idx) || (idx->AsInt() != s.idx && !s.oper)) return Refuse("settings upload for another player's IDX");
    Json list = doc->Get("PData");
    if (!list || !list->IsArray() || !store->Account(idx->AsInt()))
        return Refuse("a settings upload without \"PData\"");
    // This pass only checks and the second one writes, so an upload with one bad pair changes no
    // setting.
    for (const auto& e : list->Items()) {
        Json k = e->IsObject() ? e->Get("key") : nullptr;
        Json v = e->IsObject() ? e->Get("value") : nullptr;
        if (!k || !k->IsText() || !v || !v->IsText()) return Refuse("a setting that is no key/value text pair");
        // Key and value are counted together, in bytes: 65536 is still accepted, 65537 is refused.
        if (k->AsText().size() + v->AsText().size() > kMaxSetting)
            return Refuse("the setting \"" + Short(k->AsText()) + "\" is over 64 KiB");
    }
    // merged: keys the upload leaves out keep their stored values
    for (const auto& e : list->Items())
        store->SetSetting(idx->AsInt(), e->Get("key")->AsText(), e->Get("value")->AsText());
    return Ok();
}

// ---------------------------------------------------------------- collections

bool TestServer::Impl::Rows(const std::string& dbfile, const Json& query, std::vector<Json>& rows) {
    // The result tells whether the name is known, not whether anything was found: an unknown
    // account number gives true with no rows. Callers still run Matches, since the other query
    // members are not tested here.
    rows.clear();
    if (dbfile == "UserDB") {
        // a player's own row is asked for by its number: only that row can match
        Json id = query && query->IsObject() ? query->Get("_id") : nullptr;
        if (Whole(id)) {
            if (auto a = store->Account(id->AsInt())) rows.push_back(a->row);
            return true;
        }
        for (auto& a : store->Accounts()) rows.push_back(a.row);
        return true;
    }
    if (dbfile == "Mail" || dbfile == "AllMail" || dbfile == "DayGem") {
        rows = store->Documents(dbfile);
        return true;
    }
    return false;
}

// Expects a name that Rows has accepted, because everything except "UserDB" is stored as a
// document. The row is filed under its own "_id".
void TestServer::Impl::Keep(const std::string& dbfile, const Json& row) {
    if (dbfile == "UserDB") store->SetRow(row->Get("_id")->AsInt(), row);
    else store->SetDocument(dbfile, row);
}

// Without a "Query" this inserts a document; with one it merges the data into every row that
// matches. The rights of each collection are settled first, and nothing is written until they are.
Json TestServer::Impl::UpdateDB(Session& s, const Json& doc) {
    std::string dbfile = Text(doc, "DBFile");
    Json query = doc->Get("Query");
    Json data = doc->Get("UpdateData");
    if (HasDollarKey(query) || HasDollarKey(data)) return Refuse("a query key starting with \"$\"");
    if (query && !query->IsObject()) return Refuse("a \"Query\" that is no document");
    if (!data || !data->IsObject() || data->Count() == 0) return Refuse("UpdateDB without \"UpdateData\"");
    // Keep files a row under its "_id", so a merged one would store the row under another number,
    // over whatever is there.
    if (data->Has("_id")) return Refuse("a write of \"_id\"");
    std::vector<Json> rows;
    if (!Rows(dbfile, query, rows)) return Refuse("unknown DBFile \"" + dbfile + "\"");

    if (dbfile == "UserDB") {
        if (!query) return Refuse("a player row insert");
        if (!s.oper) {
            Json id = query->Get("_id");
            // A player must name its own number. Further query members are allowed and can only
            // narrow the match.
            if (!Whole(id) || id->AsInt() != s.idx) return Refuse("a row write for another player's IDX");
            if (data->Has("BlockUser") || data->Has("SuperUser"))
                return Refuse("a \"BlockUser\" or \"SuperUser\" write from a session that is no operator's");
            // the broadcasts already handed out: rewinding it would hand them out again
            if (data->Has("AllMail")) return Refuse("an \"AllMail\" write from a session that is no operator's");
        }
        // kept as a number: the request stays as it came
        if (data->Has("BlockUser")) data = data->Clone();
        // BlockValue rewrites the value in place, which is why data was cloned when it has the
        // key.
        if (!BlockValue(data)) return Refuse("a \"BlockUser\" that is neither 0 nor 1");
        // A score that is neither a number nor wholly decimal text would drop the player out of
        // the ranking, so it is stopped before it is kept.
        if (std::string why = ScoreWriteRefusal(data); !why.empty()) return Refuse(why);
    } else if (dbfile == "AllMail") {
        if (!s.oper) return Refuse("an \"AllMail\" write from a session that is no operator's");
    } else if (!query && !s.oper) {
        const char* owner = dbfile == "Mail" ? "ReceiveId" : "UserID";
        if (!IsMine(s, data, owner)) return Refuse(std::string("a ") + dbfile + " insert for another player");
    } else if (!query && dbfile == "Mail") {
        // an operator's mail goes to an account that is there
        Json to = data->Get("ReceiveId");
        // The audit line of the insert below also relies on this when it reads "ReceiveId" as a
        // whole number.
        if (!Whole(to) || !store->Account(to->AsInt())) return Refuse("a mail for no account");
    } else if (query && !s.oper && dbfile == "DayGem") {
        return Refuse("a DayGem update from a session that is no operator's");
    } else if (query && !s.oper && dbfile == "Mail") {
        // The claim has its own narrower rules and does not reach the general update below.
        return ClaimMail(s, query, data);
    }

    Json r = Ok();
    if (!query) {
        Json row = MakeObject();
        // The data has no "_id", as checked above, so the number given here stands after the
        // merge.
        row->Add("_id", store->NextDocument());
        Merge(row, data);
        store->SetDocument(dbfile, row);
        if (s.oper && (dbfile == "AllMail" || (dbfile == "Mail" && !IsMine(s, data, "ReceiveId"))))
            Audit(s, "inserted " + dbfile + " " + std::to_string(row->Get("_id")->AsInt()) +
                         (dbfile == "Mail" ? " for " + std::to_string(data->Get("ReceiveId")->AsInt()) : ""));
        r->Add("n", 1);
        return r;
    }
    // A query that matches nothing is still "ok", with an "n" of 0. An operator's empty query
    // matches every row of the collection.
    int64_t n = 0;
    for (auto& row : rows) {
        if (!Matches(row, query)) continue;
        if (dbfile == "Mail" && !s.oper && !IsMine(s, row, "ReceiveId")) continue;
        Merge(row, data);
        Keep(dbfile, row);
        ++n;
        // An operator's changes to its own player row are noted only when they touch "BlockUser"
        // or "SuperUser"; its changes to other rows or collections are noted too.
        if (s.oper &&
            (dbfile != "UserDB" || !IsMine(s, row, "_id") || data->Has("BlockUser") || data->Has("SuperUser"))) {
            // Only the field names go into the audit line, joined as in "BlockUser,Grade", not
            // their values.
            std::string keys;
            for (const auto& [k, v] : data->Members()) keys += (keys.empty() ? "" : ",") + k;
            Json id = row->Get("_id");
            Audit(s, "updated " + dbfile + " " + (id ? id->ToText() : std::string("?")) + " (" + keys + ")");
        }
    }
    r->Add("n", n);
    return r;
}

// Answers with the first row that matches and passes the owner and expiry tests; later matches are
// not looked at.
Json TestServer::Impl::GetDBFile(Session& s, const Json& doc) {
    std::string dbfile = Text(doc, "DBFile");
    std::string select = Text(doc, "select");
    Json query = doc->Get("Query");
    if (HasDollarKey(query)) return Refuse("a query key starting with \"$\"");
    if (query && !query->IsObject()) return Refuse("a \"Query\" that is no document");
    std::vector<Json> rows;
    if (!Rows(dbfile, query, rows)) return Refuse("unknown DBFile \"" + dbfile + "\"");
    if (dbfile != "UserDB" && dbfile != "Mail" && !s.oper) return Refuse("a " + dbfile + " lookup from a player");
    auto now = Now();
    for (auto& row : rows) {
        if (!Matches(row, query)) continue;
        if (dbfile == "Mail") {
            if (!s.oper && !IsMine(s, row, "ReceiveId")) continue;
            Json until = row->Get("DeleteDay");
            if (until && until->IsDate() && until->AsDate() < now) continue;  // removed at its day
        }
        // True for anything outside "UserDB", because mails were already filtered by receiver and
        // the other collections are for operators.
        bool own = dbfile != "UserDB" || IsMine(s, row, "_id");
        if (!own && !s.oper && select.empty()) return Refuse("another player's whole row");
        Json data;
        if (select.empty()) {
            data = row->Clone();
        } else {
            data = MakeObject();
            data->Add("_id", row->Get("_id") ? row->Get("_id")->Clone() : engine::MakeNull());
            // When the row lacks the selected field the reply is still "ok" and carries just the
            // "_id".
            if (Json v = row->Get(select)) data->Add(select, v->Clone());
        }
        Json r = Ok();
        r->Add("dbdata", data);
        return r;
    }
    // Finding nothing is a normal answer, so it is not logged as a refusal.
    return Result("none");
}

Json TestServer::Impl::ListDBData(Session& s, const Json& doc) {
    std::string dbfile = Text(doc, "DBFile");
    // This script reads a lower-case "query", where UpdateDB and GetDBFile read "Query".
    Json query = doc->Get("query");
    if (HasDollarKey(query)) return Refuse("a query key starting with \"$\"");
    if (query && !query->IsObject()) return Refuse("a \"query\" that is no document");
    if (!s.oper) return Refuse("ListDBData from a session that is no operator's");
    std::vector<Json> rows;
    if (!Rows(dbfile, query, rows)) return Refuse("unknown DBFile \"" + dbfile + "\"");
    Json start = doc->Get("Start"), limit = doc->Get("Limit");
    int64_t from = Whole(start) ? std::max<int64_t>(0, start->AsInt()) : 0;
    // A missing limit means 30 rows; a given one is held between 0 and 1000, so 5000 returns at
    // most 1000.
    int64_t count = Whole(limit) ? std::clamp<int64_t>(limit->AsInt(), 0, 1000) : 30;
    Json list = MakeArray();
    int64_t seen = 0;
    for (auto& row : rows) {
        if (!Matches(row, query)) continue;
        // The start counts matching rows, not stored ones: with a start of 2 the first two matches
        // are passed over and the third opens the list.
        if (seen++ < from) continue;
        // Tested before the push, so a limit of 0 gives an empty list.
        if (static_cast<int64_t>(list->Count()) >= count) break;
        list->Push(row->Clone());
    }
    Json r = Ok();
    r->Add("List", list);
    return r;
}

Json TestServer::Impl::ChangeLogin(Session& s, const Json& doc) {
    Json idx = doc->Get("IDX");
    if (!Whole(idx) || idx->AsInt() != s.idx) return Refuse("linking another player's account");
    std::string id = Text(doc, "ID");
    std::string type = Text(doc, "Type");
    if (id.empty() || (type != "Guest" && type != "Google")) return Refuse("a link without an id or login type");
    int64_t owner = store->AccountOfLogin(id);
    if (owner && owner != s.idx) return Refuse("the id belongs to another account");
    // An id that already leads to this account needs no write, so repeating a link is simply "ok".
    if (!owner && store->Account(s.idx)) store->AddLogin(s.idx, id);
    return Ok();
}

Json TestServer::Impl::ClaimMail(Session& s, const Json& query, const Json& data) {
    // a player may only mark one of its own mails claimed, once: the goods
    // go out on this "ok", so a second claim of the same mail must get none
    Json id = query->Get("_id");
    // Exactly one member is allowed, so the claim always names a single mail by number.
    if (query->Count() != 1 || !Whole(id)) return Refuse("a mail claim without a whole-number \"_id\"");
    Json use = data->Get("Use");
    // The one write accepted is "Use" as the text "1"; the number 1 is refused, as is any second
    // field.
    if (data->Count() != 1 || !use || !use->IsText() || use->AsText() != "1")
        return Refuse("a mail write other than its claim");
    for (auto& row : store->Documents("Mail")) {
        Json rowId = row->Get("_id");
        if (!Whole(rowId) || rowId->AsInt() != id->AsInt()) continue;
        // Leaves the loop for the refusal below, so another player's mail is answered just like
        // one that does not exist.
        if (!IsMine(s, row, "ReceiveId")) break;
        Json used = row->Get("Use");
        // The test and the write below belong to one request, and requests run one at a time under
        // the lock, so two claims cannot both find the mail unclaimed.
        if (used && used->ToText() == "1") return Refuse("mail " + std::to_string(id->AsInt()) + " is claimed already");
        Merge(row, data);
        store->SetDocument("Mail", row);
        Json r = Ok();
        r->Add("n", 1);
        return r;
    }
    return Refuse("mail " + std::to_string(id->AsInt()) + " is no mail of this player");
}

int64_t TestServer::Impl::DeliverBroadcasts(Session& s, const Json& doc) {
    // the newest broadcast this player was handed, kept on its row, so that
    // an old "AllMail" from the device gets no broadcast a second time
    std::optional<StoredAccount> a = store->Account(s.idx);
    if (!a) return 0;
    Json asked = doc->Get("AllMail");
    int64_t seen = Whole(asked) ? asked->AsInt() : 0;
    Json kept = a->row->Get("AllMail");
    const int64_t delivered = Whole(kept) ? kept->AsInt() : 0;
    // The higher number wins: a device that says 3 while the row says 7 is handed broadcasts from
    // 8 on.
    seen = std::max(seen, delivered);
    int64_t newest = seen;
    auto now = Now();
    for (auto& mail : store->Documents("AllMail")) {
        Json id = mail->Get("_id");
        if (!Whole(id) || id->AsInt() <= seen) continue;
        // Raised before the expiry test, so an expired broadcast counts as seen and is not looked
        // at again. Taking the maximum makes the order of the documents irrelevant.
        newest = std::max(newest, id->AsInt());
        Json until = mail->Get("DeleteDay");
        if (until && until->IsDate() && until->AsDate() < now) continue;
        // The player's copy gets its own document number and drops any "Use" and "ReceiveId" of
        // the broadcast, so it starts unclaimed and can be claimed without affecting the other
        // players' copies.
        Json copy = MakeObject();
        copy->Add("_id", store->NextDocument());
        for (const auto& [k, v] : mail->Members())
            if (k != "_id" && k != "ReceiveId" && k != "Use") copy->Add(k, v->Clone());
        copy->Add("ReceiveId", s.idx);
        copy->Add("AllMailID", id->AsInt());
        store->SetDocument("Mail", copy);
    }
    // Compared with the row's number, not with seen: if the row says 5, the device says 9 and
    // nothing newer exists, the row is still raised to 9.
    if (newest > delivered) {
        a->row->Set("AllMail", engine::MakeValue(newest));
        store->SetRow(s.idx, a->row);
    }
    return newest;
}

Json TestServer::Impl::MailList(Session& s, const Json& doc) {
    // Must come before the mails are read, so that broadcasts delivered now are already in this
    // reply.
    const int64_t newest = DeliverBroadcasts(s, doc);
    Json list = MakeArray();
    auto now = Now();
    for (auto& row : store->Documents("Mail")) {
        if (!IsMine(s, row, "ReceiveId")) continue;
        Json use = row->Get("Use");
        // Claimed mails stay in the store and are only left out of the list; ClaimMail needs them
        // to refuse a second claim.
        if (use && use->ToText() == "1") continue;
        Json until = row->Get("DeleteDay");
        if (until && until->IsDate() && until->AsDate() < now) continue;
        list->Push(row->Clone());
    }
    Json r = Ok();
    r->Add("List", list);
    // The number to compare with the "AllMail" of a later request; it also covers broadcasts that
    // had expired.
    r->Add("AllMailID", newest);
    return r;
}

Json TestServer::Impl::ChosenRows(const std::string& script) const {
    // Rows set for any other script name are ignored, so a test cannot replace the answer of a
    // script that is not a list.
    if (script != "dlgreceive" && script != "DgRankinglist" && script != "Dg2Rankinglist" && script != "Rankinglist")
        return nullptr;
    auto it = listRows.find(script);
    // Cloned because the reply takes the list in, while the test's rows must stay unchanged for
    // the next request.
    return it == listRows.end() ? nullptr : it->second->Clone();
}

Json TestServer::Impl::TopRanking() {
    std::vector<Json> all;
    for (auto& a : store->Accounts()) all.push_back(a.row);
    // The stable sort leaves players of equal grade in the order the store lists them.
    std::stable_sort(all.begin(), all.end(),
                     [](auto& x, auto& y) { return Number(x->Get("Grade")) > Number(y->Get("Grade")); });
    Json list = MakeArray();
    for (std::size_t i = 0; i < all.size() && i < 10; ++i) {
        Json e = MakeObject();
        // The rank is the position, so two equal grades at the top get 1 and 2, unlike RankBy,
        // where equal scores share a rank.
        e->Add("Rank", static_cast<int64_t>(i + 1));
        e->Add("Name", all[i]->Get("Name") ? all[i]->Get("Name")->Clone() : engine::MakeValue(""));
        // a player's row holds what the player wrote: keep it a whole number in range
        auto whole = [&](const char* key) -> int64_t {
            const double v = Number(all[i]->Get(key));
            // Clamped before the cast, since converting a double beyond the integer's range is
            // undefined: a grade of 3000000000 goes out as 2147483647.
            return std::isfinite(v) ? static_cast<int64_t>(std::clamp(v, -2147483648.0, 2147483647.0)) : 0;
        };
        const int64_t grade = whole("Grade");
        e->Add("Grade", grade);
        // the page shows the score as text: the grade the list is ranked by
        e->Add("Score", std::to_string(grade));
        e->Add("SelectWeapon", whole("SelectWeapon"));
        list->Push(e);
    }
    Json r = Ok();
    r->Add("List", list);
    return r;
}

}  // namespace zqserver
