// The loopback server's player store: what the game stores survives a
// restart on the same SQLite file (and a kill, by the files as they stand
// after the reply), a request keeps all its writes or none, and a file that
// is no player store is refused at start-up, naming it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>

#include "lib/ZQJSon.h"
#include "tests/support/NetFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

zqserver::TestServer::Options OnFile(const fs::path& db, int port = 0) {
    zqserver::TestServer::Options options;
    options.bind = {"127.0.0.1", "127.0.0.2"};
    options.port = port;
    options.db = db.string();
    return options;
}

// The store's files copied as they are now, as a server killed at this
// instant leaves them (its shared-memory index is rebuilt from the log).
fs::path KilledCopy(const fs::path& db, const fs::path& dir) {
    fs::create_directories(dir);
    for (const char* tail : {"", "-wal"}) {
        fs::path from = db.string() + tail;
        if (fs::exists(from)) fs::copy_file(from, dir / (db.filename().string() + tail));
    }
    return dir / db.filename();
}

class StoreTest : public zqtest::NetFixture {
protected:
    // Every answered write is synced to disk first, which a loaded machine
    // (sanitizers, a parallel run) can hold past the frames' few
    // milliseconds: keep stepping for a while of wall time before giving up.
    static bool Pump(const std::function<bool()>& pred, int maxFrames = 300) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!NetFixture::Pump(pred, maxFrames))
            if (std::chrono::steady_clock::now() > deadline) return false;
        return true;
    }

    // The server keeps its players in `db`, or in memory.
    void UseServer(bool onFile, int port = 0) {
        if (server) server->Stop();
        auto options = OnFile(db, port);
        if (!onFile) options.db.clear();
        server = std::make_unique<zqserver::TestServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
    }

    // The server stops and a new one continues from the same file; the
    // game's transport reconnects to it. The new server takes a fresh
    // ephemeral port: the old one may be taken by another test meanwhile.
    void Restart() {
        server->Stop();
        server.reset();
        UseServer(true);
        Sock()->m_nPort = server->Port();
        ASSERT_TRUE(Pump([] { return Sock()->NetState() == ZQSocket::N_STATE::CONNECTED && Sock()->IsGreeted(); },
                         600))
            << "the game did not reconnect";
    }

    Json Login(const std::string& id) {
        Json reply;
        Requests()->Login("Guest", id, "Tester", [&](const Json& r) { reply = r; });
        EXPECT_TRUE(Pump([&] { return reply != nullptr; })) << "no login reply";
        if (Json user = reply ? reply->Get("UserData") : nullptr; user && user->Get("_id")) {
            int id = static_cast<int>(user->Get("_id")->AsInt());
            ZQHero::Instance()->m_nID = id;
            ZQHeroManager::Instance()->ID = id;
        }
        return reply;
    }

    template <class F>
    Json Ask(F send) {
        Json reply;
        send([&](const Json& r) { reply = r ? r : MakeObject(); });
        EXPECT_TRUE(Pump([&] { return reply != nullptr; })) << "no reply";
        return reply ? reply : MakeObject();
    }

    Json Save() {
        return Ask([](auto done) { Requests()->SaveGameData(done); });
    }

    static ZQStruct::SLOTITEM& Item(int id) { return *ZQInvenManager::Instance()->GetItem(id); }

    // The stored amount at a slot; -1: none stored.
    static double Stored(const zqserver::TestServer& s, int64_t idx, int slot) {
        Json inven = s.Inventory(idx);
        for (const auto& e : inven->Items())
            if (e->Get("Slot")->AsInt() == slot) return e->Get("NCount")->AsReal();
        return -1;
    }

    zqtest::TempDir dir{"zqstore"};
    fs::path db = dir.path / "players.db";
};

// Every kind of thing the server keeps, as the game's requests leave it.
void ExpectThePlayer(const zqserver::TestServer& s, int64_t idx) {
    EXPECT_EQ(s.AccountOf("Guest_db"), idx);
    EXPECT_EQ(s.AccountOf("google_db"), idx);
    Json user = s.User(idx);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Get("SelectSkill")->AsInt(), 2);
    EXPECT_EQ(user->Get("ManaRate")->Kind(), JsonKind::Real);

    Json inven = s.Inventory(idx);
    ASSERT_EQ(inven->Count(), 2u);
    EXPECT_EQ(inven->At(0)->Get("Slot")->AsInt(), 2);
    EXPECT_EQ(inven->At(0)->Get("NCount")->AsReal(), 12.5);
    EXPECT_EQ(inven->At(0)->Get("NCount")->Kind(), JsonKind::Real);
    EXPECT_EQ(inven->At(1)->Get("Slot")->AsInt(), 6);
    EXPECT_EQ(inven->At(1)->Get("NLevel")->AsInt(), 4);
    EXPECT_EQ(inven->At(1)->Get("NLevel")->Kind(), JsonKind::Int);

    using KV = std::pair<std::string, std::string>;
    EXPECT_EQ(s.Settings(idx), (std::vector<KV>{{"Sound", "1"}, {"Lang", "en"}}));

    auto mail = s.Collection("Mail");
    ASSERT_EQ(mail.size(), 2u);
    EXPECT_EQ(mail[0]->Get("Subject")->AsText(), "Gift");
    EXPECT_EQ(mail[0]->Get("Item1Count")->AsInt(), 50);
    EXPECT_TRUE(mail[0]->Get("DeleteDay")->IsDate());
    EXPECT_EQ(mail[0]->Get("Use")->AsText(), "1");
    EXPECT_FALSE(mail[1]->Has("Use"));
    EXPECT_LT(mail[0]->Get("_id")->AsInt(), mail[1]->Get("_id")->AsInt());
}

TEST_F(StoreTest, WhatTheGameStoresSurvivesAKillAndARestartOnTheSameFile) {
    UseServer(true);
    Boot();
    Json first = Login("Guest_db");
    ASSERT_EQ(ZQJSon::GetString(first, "first"), "1");
    int64_t idx = first->Get("UserData")->Get("_id")->AsInt();

    GiveItems(20);
    Item(3).NCount(12.5);
    Item(7).NLevel(4);
    ASSERT_EQ(ZQJSon::GetString(Save(), "Result"), "ok");
    Requests()->UpdatePlayerData({{"Sound", "0"}, {"Lang", "en"}});
    Requests()->UpdatePlayerData({{"Sound", "1"}});
    ASSERT_TRUE(server->WaitForRequests("UpdatePlayerData", 2));
    bool linked = false, written = false, mailed = false;
    Requests()->ChangeLogin("google_db", "Google", [&](bool ok) { linked = ok; });
    Requests()->UpdateUser("SelectSkill", 2, [&] { written = true; });
    Requests()->SendMail("Gift", 300, 50, 7, [&] { mailed = true; });
    ASSERT_TRUE(Pump([&] { return linked && written && mailed; }));
    mailed = false;
    Requests()->SendMail("Second", 301, 1, 7, [&] { mailed = true; });
    ASSERT_TRUE(Pump([&] { return mailed; }));
    Json firstMail = server->Collection("Mail").at(0)->Get("_id");
    bool used = false;
    Requests()->UseMail(firstMail, [&](bool ok) { used = ok; });
    ASSERT_TRUE(Pump([&] { return used; }));
    ExpectThePlayer(*server, idx);

    EXPECT_TRUE(fs::exists(db.string() + "-wal")) << "the store keeps a write-ahead log";
    {
        // answered means kept: the files hold it while the server still runs
        zqserver::TestServer killed(OnFile(KilledCopy(db, dir.path / "killed")));
        std::string error;
        ASSERT_TRUE(killed.Start(&error)) << error;
        ExpectThePlayer(killed, idx);
    }

    Restart();
    Json again = Login("Guest_db");
    EXPECT_EQ(again->Get("UserData")->Get("_id")->AsInt(), idx);
    EXPECT_EQ(ZQJSon::GetString(again, "first"), "0");
    Json inven = again->Get("UserData")->Get("Inven");
    ASSERT_EQ(inven->Count(), 7u);  // slots 0 to 6, the unsaved ones empty
    EXPECT_EQ(inven->At(2)->Get("NCount")->AsReal(), 12.5);
    EXPECT_EQ(inven->At(6)->Get("NLevel")->AsInt(), 4);
    EXPECT_EQ(inven->At(0)->Count(), 0u) << "an unsaved slot carries no values";
    Json settings = Ask([](auto done) { Requests()->GetPlayerData(done); })->Get("PData");
    ASSERT_TRUE(settings && settings->Count() == 2) << (settings ? settings->ToJson() : "no PData");
    EXPECT_EQ(settings->At(0)->Get("value")->AsText(), "1");
    ExpectThePlayer(*server, idx);

    // a new account continues the numbering, and the next mail the ids
    EXPECT_EQ(Login("Guest_db2")->Get("UserData")->Get("_id")->AsInt(), idx + 1);
    mailed = false;
    Requests()->SendMail("Third", 302, 1, 7, [&] { mailed = true; });
    ASSERT_TRUE(Pump([&] { return mailed; }));
    auto mail = server->Collection("Mail");
    ASSERT_EQ(mail.size(), 3u);
    EXPECT_GT(mail[2]->Get("_id")->AsInt(), mail[1]->Get("_id")->AsInt());
}

// ---------------------------------------------------------------- atomic requests

class StoreAtomicTest : public StoreTest, public testing::WithParamInterface<bool> {};

TEST_P(StoreAtomicTest, ARequestThatFailsMidwayKeepsNothingAndTheNextOneGoesOn) {
    UseServer(GetParam());
    Boot();

    // a first login writes the account, then that its first login is done
    server->FailStoreWriteAfter(1);
    EXPECT_EQ(ZQJSon::GetString(Login("Guest_at"), "Result"), "fail");
    EXPECT_EQ(server->AccountOf("Guest_at"), 0);
    Json first = Login("Guest_at");
    ASSERT_EQ(ZQJSon::GetString(first, "first"), "1");
    int64_t idx = first->Get("UserData")->Get("_id")->AsInt();

    // a save of three records
    GiveItems(20);
    for (int id : {2, 5, 9}) Item(id).NCount(3);
    ASSERT_EQ(ZQJSon::GetString(Save(), "Result"), "ok");
    for (int id : {2, 5, 9}) Item(id).NCount(8);
    server->FailStoreWriteAfter(2);
    Json refused = Save();
    EXPECT_EQ(ZQJSon::GetString(refused, "Result"), "fail");
    for (int slot : {1, 4, 8}) EXPECT_EQ(Stored(*server, idx, slot), 3.0) << "slot " << slot;
    EXPECT_NE(server->Refusals().back().find("not kept"), std::string::npos) << server->Refusals().back();

    // a mail claim whose mark is not kept is no claim: the mail stays unclaimed
    int sent = 0;
    Requests()->SendMail("A", 300, 1, 7, [&] { ++sent; });
    Requests()->SendMail("B", 301, 1, 7, [&] { ++sent; });
    ASSERT_TRUE(Pump([&] { return sent == 2; }));
    Json mailId = server->Collection("Mail").at(0)->Get("_id");
    server->FailStoreWriteAfter(0);
    int claims = 0;
    bool claimed = true;
    Requests()->UseMail(mailId, [&](bool ok) { claimed = ok; ++claims; });
    ASSERT_TRUE(Pump([&] { return claims == 1; }));
    EXPECT_FALSE(claimed);
    for (auto& m : server->Collection("Mail")) EXPECT_FALSE(m->Has("Use")) << m->ToJson();

    // the store goes on: the same requests are kept whole
    for (int id : {2, 5, 9}) Item(id).NCount(8);
    Item(2).m_bUpdated(true);
    Item(5).m_bUpdated(true);
    Item(9).m_bUpdated(true);
    EXPECT_EQ(ZQJSon::GetString(Save(), "Result"), "ok");
    Requests()->UseMail(mailId, [&](bool ok) { claimed = ok; ++claims; });
    ASSERT_TRUE(Pump([&] { return claims == 2; }));
    EXPECT_TRUE(claimed);
    EXPECT_EQ(server->Collection("Mail").at(0)->Get("Use")->AsText(), "1");
    for (int slot : {1, 4, 8}) EXPECT_EQ(Stored(*server, idx, slot), 8.0);

    if (GetParam()) {
        zqserver::TestServer killed(OnFile(KilledCopy(db, dir.path / "killed")));
        std::string error;
        ASSERT_TRUE(killed.Start(&error)) << error;
        EXPECT_EQ(killed.AccountOf("Guest_at"), idx);
        EXPECT_EQ(killed.Inventory(idx)->Count(), 3u);
        for (int slot : {1, 4, 8}) EXPECT_EQ(Stored(killed, idx, slot), 8.0);
        const auto mails = killed.Collection("Mail");
        ASSERT_EQ(mails.size(), 2u);
        EXPECT_EQ(ZQJSon::GetString(mails[0], "Use"), "1");
        EXPECT_FALSE(mails[1]->Has("Use"));
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreAtomicTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SQLite" : "Memory"; });

// ---------------------------------------------------------------- refused files

std::string Bytes_(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A player store as a server leaves it, closed.
std::string MadeStore(const fs::path& dir) {
    fs::path p = dir / "made.db";
    {
        zqserver::TestServer s(OnFile(p));
        EXPECT_TRUE(s.Start());
    }
    std::string bytes = Bytes_(p);
    fs::remove(p);
    EXPECT_GE(bytes.size(), 8192u);
    return bytes;
}

TEST(StoreFileTest, AFileThatIsNoPlayerStoreIsRefusedAtStartNamingItAndIsLeftAlone) {
    zqtest::TempDir dir{"zqstore"};
    std::string made = MadeStore(dir.path);
    // the header's schema version, big-endian at byte 60
    auto version = [&](uint8_t v) {
        std::string b = made;
        b[60] = b[61] = b[62] = 0;
        b[63] = static_cast<char>(v);
        return b;
    };
    std::string torn = made;
    for (std::size_t i = 4096; i < 8192; ++i) torn[i] = static_cast<char>(i * 7);
    struct Case {
        const char* name;
        std::string bytes;  // empty: the path as it is
        fs::path path;
        const char* why;
    };
    std::vector<Case> cases = {
        {"not a database", "this is not a database file, just some words", dir.path / "words.db", "not a database"},
        {"cut short", made.substr(0, 100), dir.path / "short.db", "cannot be read"},
        {"a damaged page", torn, dir.path / "torn.db", "damaged"},
        {"another program's database", version(0), dir.path / "other.db", "another program"},
        {"a newer schema", version(2), dir.path / "newer.db", "schema version 2"},
        {"in a folder that is missing", "", dir.path / "missing" / "players.db", "cannot be opened"},
        {"a folder", "", dir.path, "cannot be opened"},
    };
    for (const auto& c : cases) {
        if (!c.bytes.empty()) Put(c.path, c.bytes);
        zqserver::TestServer s(OnFile(c.path));
        std::string error;
        EXPECT_FALSE(s.Start(&error)) << c.name;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(s.Bound().empty()) << c.name;
        if (!c.bytes.empty()) {
            EXPECT_EQ(Bytes_(c.path), c.bytes) << c.name << ": the file was changed";
        }
    }
    EXPECT_FALSE(fs::exists(dir.path / "missing"));
}

}  // namespace
