#pragma once
// The loopback test game server: it speaks the game's frames (greeting,
// replies by "Func", pushes by "Msg"), runs the server scripts the game calls
// over accounts, inventories, settings and mail kept in memory or in a SQLite
// file (tests/server/Store.h), refuses what no ordinary player may do, and can
// be told to misbehave. It runs its own network thread; tests start and stop
// it in-process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/MemoryStream.h"

namespace zqserver {

// The kinds of damaged frame the server can send.
enum class Damage {
    ShortLength,
    BadZlib,
    BadAdler,
    NotBson,
    Oversized,
    BytesAfterStream,    // the zlib stream, then more bytes inside the same frame (read as sound)
    BytesAfterDocument,  // the inflated bytes hold more than the one document
    InflatesPastCap,     // a sound document larger than a frame's document may be
};
const char* DamageName(Damage d);

// One request as it arrived.
struct Request {
    int connection = 0;
    std::string script;      // "File" without "./file/"
    engine::Json document;   // decoded
    engine::Bytes bson;      // the inflated body, byte for byte
};

// (path, BSON element type) of every element, depth first: "inven.0.Slot".
std::vector<std::pair<std::string, uint8_t>> BsonElementTypes(const engine::Bytes& bson);

class TestServer {
public:
    struct Options {
        std::vector<std::string> bind{"127.0.0.1"};
        int port = 0;  // 0: an ephemeral port, the same on every bound address
        // Login ids that log in as operators; none unless named.
        std::vector<std::string> operators;
        // Write a line per connection and request to stderr.
        bool verbose = false;
        // The SQLite file that keeps the players, opened (or created) by
        // Start; empty: they are kept in memory.
        std::string db;
        // Keep every request, refusal and connection address for Requests(),
        // Refusals() and ConnectionAddresses(); a long-running server keeps none.
        bool keepRecords = true;
        // One more connection than this is accepted and closed at once.
        int maxConnections = 256;
        // A connection is closed when part of a frame has waited this long
        // for its next byte, or when nothing at all has arrived for idleTimeoutMs.
        int stallTimeoutMs = 10'000;
        int idleTimeoutMs = 300'000;
    };

    TestServer();
    explicit TestServer(Options options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool Start(std::string* error = nullptr);
    void Stop();
    int Port() const;
    std::vector<std::string> Bound() const;

    // ---- what arrived (copies; any thread) ----
    std::vector<Request> Requests() const;
    std::vector<Request> RequestsOf(const std::string& script) const;
    std::size_t RequestCount(const std::string& script = "") const;
    int Connections() const;      // accepted so far
    int OpenConnections() const;  // not yet closed
    std::size_t HeldConnections() const;  // connections the server still holds in memory
    // The local address each connection came in on, in accept order.
    std::vector<std::string> ConnectionAddresses() const;
    // Every refusal ("Result" "fail" or a dropped connection), in order.
    std::vector<std::string> Refusals() const;
    // Every operator write, in order: "operator ID: what" (the audit log).
    std::vector<std::string> AuditLog() const;
    // Waits, bounded, for the server's own thread to get there.
    bool WaitForRequests(const std::string& script, std::size_t count, int timeoutMs = 5000) const;
    bool WaitForConnections(int count, int timeoutMs = 5000) const;
    bool WaitForOpenConnections(int count, int timeoutMs = 5000) const;

    // ---- behaviour ----
    enum class Greeting { Normal, Hold, Omit };
    void SetGreeting(Greeting mode);
    // Greets every connection held so far.
    void ReleaseGreetings();
    void SetGreetingDelayMs(int ms);
    void Silent(const std::string& script, bool on = true);
    void ReplyTwice(const std::string& script, bool on = true);
    void ReplyUnknownId(const std::string& script, bool on = true);
    // The reply's "Func" as a whole number instead of the text sent.
    void FuncAsNumber(const std::string& script, bool on = true);
    // The push's members go into every reply of the script.
    void PushInReply(const std::string& script, engine::Json push);
    // Every connection closes once it has written n frames (-1: never).
    void CloseAfterFrames(int n);
    // The next request of the script closes its connection: before it is
    // handled (nothing stored, no reply), or once its reply has been written.
    void CloseOnRequest(const std::string& script, bool afterReply = false);
    void ClearBehaviour();
    void SetMaintenance(bool on);
    // The game version the server takes logins from (10000); another gets "vision".
    void SetClientVersion(int version);
    // "CSVFile" of the sheet update: {"Name", "Filedata"} entries.
    void SetCsvFiles(engine::Json list);
    // The rows a list script ("dlgreceive", "DgRankinglist", "Dg2Rankinglist", "Rankinglist")
    // answers from now on, as "List" of an "ok" reply to a logged-in player;
    // nothing: the script's own rows again.
    void SetListRows(const std::string& script, engine::Json rows);
    // The server's day number (login "GameSystem" "DAYCOUNT"); a later day
    // closes the ranking period.
    void SetDay(int day);
    // The score dungeon's ranking now becomes the previous ranking
    // ("Dg2Rankinglist"); the ranking now goes on from the scores as they are.
    void CloseRankingPeriod();
    // The server's clock for mail expiry (default: the system clock, as UTC).
    void SetClock(std::function<engine::DateTime()> now);

    // ---- sending to the newest open connection ----
    bool Push(const engine::Json& document);
    bool SendFrames(const std::vector<engine::Json>& documents);  // in one write
    bool SendRaw(engine::Bytes bytes);
    bool SendDamaged(Damage kind);
    // Closes every open connection; with afterWrites, each once what it was
    // given to write has left.
    void CloseConnections(bool afterWrites = false);

    static engine::Bytes Frame(const engine::Json& document);
    static engine::Bytes DamagedFrame(Damage kind);

    // ---- stored state (copies) ----
    int64_t AccountOf(const std::string& loginId) const;  // 0: none
    engine::Json User(int64_t idx) const;                 // the "UserDB" row
    engine::Json Inventory(int64_t idx) const;            // records by "Slot", in slot order
    std::vector<std::pair<std::string, std::string>> Settings(int64_t idx) const;
    std::vector<engine::Json> Collection(const std::string& name) const;  // "Mail", "AllMail", "DayGem"
    // The time of the account's last save moved by that many seconds (back
    // when negative), as if the player had been away; false without a save.
    bool MoveSaveTime(int64_t idx, int64_t seconds);
    // Replaces the stored record of the slot, as a save of it would; false
    // without the account.
    bool SetRecord(int64_t idx, int64_t slot, const engine::Json& record);
    // Puts a document into the collection under a new "_id", as an
    // operator's mail would arrive; the id, or 0 when it is not kept.
    int64_t AddDocument(const std::string& collection, const engine::Json& doc);
    // Of the store's writes from now on, the next n go through and the one
    // after fails, so that the request making it keeps nothing; -1: none fails.
    void FailStoreWriteAfter(int n);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace zqserver
