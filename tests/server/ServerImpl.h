#pragma once
// Inside the loopback test server: the network side (TestServer.cpp), the
// scripts (ServerScripts.cpp) and the player store they call (Store.h).
#include <asio.hpp>

#include <array>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "tests/server/Store.h"
#include "tests/server/TestServer.h"

namespace zqserver {

struct Connection;

struct Rule {
    bool silent = false;
    bool twice = false;
    bool unknownId = false;
    bool funcAsNumber = false;
    engine::Json push;
    int closeBefore = 0;  // requests still to close on before handling them
    int closeAfter = 0;   // requests still to close on after their reply
};

// What one connection's player has proved, by a login on that connection.
struct Session {
    int64_t idx = 0;  // logged in as this account; 0: not logged in
    bool oper = false;
    std::string loginId;  // the id the login gave, for the operators' audit
};

// A reply held until the store has made the writes before it durable.
struct HeldReply {
    std::weak_ptr<Connection> connection;
    engine::Json func;  // the request's "Func"
    engine::Bytes frame;
    bool twice = false;
    Session before;  // the connection's session before the request
};

struct TestServer::Impl {
    explicit Impl(Options o) : options(std::move(o)) {}

    Options options;
    asio::io_context io;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> guard;
    std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> acceptors;
    std::thread thread;
    int port = 0;
    std::vector<std::string> bound;
    bool running = false;

    // Everything below is guarded by `mutex`; the network side runs on `thread`.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::shared_ptr<Connection>> connections;  // open ones only
    int accepted = 0;
    std::vector<std::string> addresses;
    std::vector<Request> requests;
    std::vector<std::string> refusals;
    // The operators' writes, kept once their request is (audit).
    std::vector<std::string> audit;
    std::vector<std::string> pendingAudit;

    Greeting greeting = Greeting::Normal;
    int greetingDelayMs = 0;
    std::vector<std::weak_ptr<Connection>> heldGreetings;
    std::map<std::string, Rule> rules;
    int closeAfter = -1;
    bool maintenance = false;
    int clientVersion = 10000;
    engine::Json csvFiles;
    // rows chosen by a test for a list script
    std::map<std::string, engine::Json> listRows;
    int day = 1;
    std::function<engine::DateTime()> clock;

    // The players; in memory unless the options name a file (opened by Start).
    std::unique_ptr<Store> store;
    // Replies waiting for the store's group commit, in the order they were made.
    std::vector<HeldReply> held;
    bool flushPosted = false;

    // ---- network (io thread) ----
    void Accept(asio::ip::tcp::acceptor& acceptor);
    // Closes the connection when no byte comes in time.
    void Arm(const std::shared_ptr<Connection>& c);
    // Handles one whole frame of the connection; false: nothing more is read on it.
    bool Serve(const std::shared_ptr<Connection>& c, const engine::Json& doc, engine::Bytes bson);
    void Reply(const std::shared_ptr<Connection>& c, const engine::Json& func, engine::Bytes frame, bool twice,
               const Session& before);
    // Makes the held replies' writes durable, then sends them (or refusals).
    void Flush();
    // Another open connection logged in as the session's account is sent the
    // forced logout and closed.
    void TakeOver(const std::shared_ptr<Connection>& c);
    void Greet(const std::shared_ptr<Connection>& c);
    void Write(const std::shared_ptr<Connection>& c, engine::Bytes bytes, int frames);
    void WriteNext(const std::shared_ptr<Connection>& c);
    void Read(const std::shared_ptr<Connection>& c);
    void Drop(const std::shared_ptr<Connection>& c, const std::string& why);
    std::shared_ptr<Connection> Newest();
    void Log(const std::string& line) const;

    // ---- requests (io thread, under the lock) ----
    // The reply document without "Func", or nothing when the script sends none.
    // What the request wrote is kept before this returns, or none of it.
    engine::Json Handle(Session& s, const std::string& script, const engine::Json& doc);
    engine::Json Dispatch(Session& s, const std::string& script, const engine::Json& doc);
    engine::Json Refuse(const std::string& why);
    // Logs the refusal, and records it for the tests when they ask.
    void Refused(const std::string& why);
    engine::DateTime Now() const;
    // Whole seconds of the server's clock, as a save's time is kept.
    static int64_t SecondsOf(engine::DateTime t);

    engine::Json Login(Session& s, const engine::Json& doc);
    engine::Json UpdateGameData(Session& s, const engine::Json& doc);
    engine::Json GetPlayerData(Session& s, const engine::Json& doc);
    engine::Json UpdatePlayerData(Session& s, const engine::Json& doc);
    engine::Json UpdateDB(Session& s, const engine::Json& doc);
    engine::Json GetDBFile(Session& s, const engine::Json& doc);
    engine::Json ListDBData(Session& s, const engine::Json& doc);
    engine::Json ChangeLogin(Session& s, const engine::Json& doc);
    // The player's unclaimed mails, after handing it the broadcasts it has not had.
    engine::Json MailList(Session& s, const engine::Json& doc);
    // Copies every newer "AllMail" document into the player's "Mail" once;
    // the newest broadcast id known.
    int64_t DeliverBroadcasts(Session& s, const engine::Json& doc);
    // A player's claim of one mail: "ok" only when it was still unclaimed.
    engine::Json ClaimMail(Session& s, const engine::Json& query, const engine::Json& data);
    // The score dungeon's ranking now ("DScore" of every player who has one),
    // and the one kept when the last ranking period closed.
    engine::Json Ranking();
    engine::Json PreviousRanking();
    // The players' ranking by hunting progress (the game page's rankings).
    engine::Json StageRanking();
    engine::Json RankBy(bool byStage);
    // Keeps the ranking now as the previous one (a new server day, or a test).
    void CloseRankingPeriod();
    // A test's rows for the list script, or nothing.
    engine::Json ChosenRows(const std::string& script) const;
    engine::Json TopRanking();

    // ---- the operators' scripts (OperatorScripts.cpp) ----
    // The user search: "UserDB" rows whose "Name" matches the pattern of
    // "query" {"Name": {"like": PATTERN}}, for operators only.
    engine::Json UserSearch(Session& s, const engine::Json& doc);
    // Notes an operator's write; kept when its request is.
    void Audit(const Session& s, const std::string& what);
    // "BlockUser" of a write as the whole number the row keeps, in place;
    // false for a value that is neither 0 nor 1 in any form.
    static bool BlockValue(const engine::Json& data);

    // The rows of a collection (copies) that may match the query, false for
    // a name the server does not keep.
    bool Rows(const std::string& dbfile, const engine::Json& query, std::vector<engine::Json>& rows);
    void Keep(const std::string& dbfile, const engine::Json& row);
};

struct Connection : std::enable_shared_from_this<Connection> {
    explicit Connection(asio::io_context& io) : socket(io), deadline(io) {}
    int id = 0;
    asio::ip::tcp::socket socket;
    asio::steady_timer deadline;
    std::string localAddress;
    std::array<uint8_t, 8192> buffer{};
    engine::Bytes inbox;
    struct Out {
        engine::Bytes bytes;
        int frames = 0;
    };
    std::deque<Out> outbox;
    bool writing = false;
    bool closed = false;
    bool closeWhenWritten = false;
    bool loggedOut = false;  // another connection took its account: nothing more is read
    int framesSent = 0;
    Session session;
};

// Why a player's row write may not keep its ranked score ("DScore" that is
// no finite number of 0 or more); empty when it may.
std::string ScoreWriteRefusal(const engine::Json& data);

// Texts shown in the server's own log: identities cut to four characters.
std::string Short(const std::string& id);

}  // namespace zqserver
