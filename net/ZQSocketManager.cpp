/*
 * Turns game calls into JSON requests, hands them to the socket component and routes what comes
 * back. A request names its server script in "File"; the reply reaches the caller's callback raw
 * or boiled down to an ok flag, while pushes go by name through DispatchPush. A login the server
 * took is kept and repeated when a new connection is greeted, and saving stops if the account then
 * differs. Saves clear the changed marks as they leave and set them again when refused or lost.
 * Until m_kSock is set, normally in Awake, requests are dropped without a callback.
 */
#include "net/ZQSocketManager.h"

#include <chrono>
#include <memory>

#include "battle/ZQHero.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/ZQJSon.h"
#include "net/ZQChattingManager.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocket.h"
#include "screens/quest/TutoQuestDlg.h"
#include "tools/GameEditTool.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"

using engine::Json;
using engine::MakeArray;
using engine::MakeObject;

namespace {

// A reply's ok flag: the text form of "Result" is exactly "ok".
bool IsOk(const Json& reply) {
    // A null reply or one without "Result" counts as not ok, so callers may pass on whatever the
    // transport gave them.
    Json r = reply ? reply->Get("Result") : nullptr;
    return r && r->ToText() == "ok";
}

// Common start of the requests built here: "login" becomes {"File": "./file/login"}, and the
// caller adds its own fields to the returned object.
Json Request(const std::string& script) {
    Json doc = MakeObject();
    doc->Add("File", "./file/" + script);
    return doc;
}

// The profile's id, 0 without a profile. It is read from another object than GetIDX, which asks
// the hero, so the two can differ while only one of them exists.
int HeroID() {
    auto* profile = ZQHeroManager::Instance();
    return profile ? profile->ID : 0;
}

// Query that picks the player's own row in "UserDB".
Json UserQuery() {
    Json q = MakeObject();
    q->Add("_id", HeroID());
    return q;
}

// Adapts a callback that takes nothing to the reply signature. The reply is ignored, so func runs
// on a refusal as well as on success; use IsOk where the difference matters.
RECEIVEFUCION Runs(CallBackFunction func) {
    return [func = std::move(func)](const Json&) {
        if (func) func();
    };
}

void QuitApp() {
    // The game's own root gets to quit first; the engine is asked directly only when no root
    // exists.
    if (auto* root = ZQMainGame::Instance()) root->Quit();
    else engine::Application::Quit();
}

}  // namespace

// Id of the current hero, 0 while there is none; most requests carry it as "IDX".
int64_t ZQSocketManager::GetIDX() {
    auto* hero = ZQHero::Instance();
    return hero ? hero->m_nID : 0;
}

void ZQSocketManager::Awake() {
    ZQManager<ZQSocketManager>::Awake();
    // A socket handle that is already set is kept; otherwise the socket is looked up through
    // GetComponent.
    if (!m_kSock) m_kSock = engine::Handle<ZQSocket>(GetComponent<ZQSocket>());
}

// ---------------------------------------------------------------- set-up

void ZQSocketManager::CreateSocket(const std::vector<std::string>& List, int port) {
    engine::Log::Info("IP List Count " + std::to_string(List.size()));
    for (auto& h : List) engine::Log::Info(h);
    // IPlist grows with each call, while the socket is given only the hosts of this call.
    IPlist.insert(IPlist.end(), List.begin(), List.end());
    m_Port = port;
    if (auto* sock = m_kSock.Get()) sock->Create(List, port);
}

void ZQSocketManager::Close() {
    if (auto* sock = m_kSock.Get()) sock->Close();
}

void ZQSocketManager::Send(const Json& JData, RECEIVEFUCION rec) {
    // Without a socket the request is dropped and rec never runs, so a caller must not wait on the
    // callback alone.
    if (auto* sock = m_kSock.Get()) sock->Send(JData, std::move(rec));
}

bool ZQSocketManager::IsSending() const {
    auto* sock = m_kSock.Get();
    return sock && sock->IsSending();
}

// ---------------------------------------------------------------- requests

bool ZQSocketManager::UpdateCSV(RECEIVEFUCION fuc, const std::string&) {
    Send(Request("updatecsv"), std::move(fuc));
    // The result is true whether or not the request could leave; success shows only in the reply.
    return true;
}

namespace {

Json LoginRequest(const std::string& type, const std::string& id, const std::string& name) {
    Json doc = Request("login");
    // 10000 stands in as the version when no main game object exists.
    int version = ZQMainGame::Instance() ? ZQMainGame::Instance()->GetVersion() : 10000;
    doc->Add("Version", version);
    doc->Add("Type", type);
    doc->Add("ID", id);
    doc->Add("Name", name);
    return doc;
}

// The server took the login: any "Result" but the refusals.
bool LoginTaken(const Json& reply) {
    Json r = reply && reply->IsObject() ? reply->Get("Result") : nullptr;
    // No reply object or no "Result" means the login was not taken. Any text outside the four
    // refusals below counts as taken, not just "ok".
    if (!r) return false;
    const std::string result = r->ToText();
    return result != "system" && result != "vision" && result != "fail" && result != "block";
}

std::string ReplyText(const Json& reply, const char* key) {
    Json v = reply && reply->IsObject() ? reply->Get(key) : nullptr;
    // A missing key reads as empty text, so comparisons such as == "1" are simply false for it.
    return v ? v->ToText() : std::string();
}

}  // namespace

void ZQSocketManager::Login(const std::string& szLoginType, const std::string& szID, const std::string& szUserName,
                            RECEIVEFUCION fuc) {
    if (szID.empty()) {
        engine::Log::Info("ID가 없다!");
        // fuc is not called in this case: without an id no request is made, so no reply can
        // follow.
        return;
    }
    // The reply may arrive after this manager is gone, so the callbacks hold a handle and ask it
    // again instead of capturing this.
    engine::Handle<ZQSocketManager> self(this);
    Send(LoginRequest(szLoginType, szID, szUserName),
         [self, kept = KeptLogin{szLoginType, szID, szUserName}, fuc = std::move(fuc)](const Json& reply) {
             if (ZQSocketManager* m = self.Get(); m && LoginTaken(reply)) {
                 // Kept only once the server took the login, so a refused id is never repeated on
                 // a later connection. It is stored before fuc runs, and a later successful login
                 // replaces it.
                 m->m_kLogin = kept;
                 // The greeting hook is installed after the first accepted login, so the greeting
                 // of the first connection does not trigger a second login. The check keeps a hook
                 // that is already there; it reads m_kLogin when it runs, so it need not be
                 // replaced for a new login.
                 if (ZQSocket* sock = m->m_kSock.Get(); sock && !sock->m_OnGreeted)
                     sock->m_OnGreeted = [self] {
                         if (ZQSocketManager* layer = self.Get()) layer->OnGreeted();
                     };
             }
             if (fuc) fuc(reply);
         });
}

// Runs for each greeted connection once the hook is set. The kept login has to go through
// SendFirst: with a plain Send, requests already waiting for the greeting would go out ahead of
// the login.
void ZQSocketManager::OnGreeted() {
    ZQSocket* sock = m_kSock.Get();
    if (!m_kLogin || !sock) return;
    engine::Log::Info("login again on the new connection");
    engine::Handle<ZQSocketManager> self(this);
    sock->SendFirst(LoginRequest(m_kLogin->type, m_kLogin->id, m_kLogin->name), [self](const Json& reply) {
        if (ZQSocketManager* m = self.Get()) m->TakeRelogin(reply);
    });
}

void ZQSocketManager::TakeRelogin(const Json& reply) {
    // only what tells whether the session goes on is read; the player's
    // state stays as it is
    if (ZQHeroManager::RefuseLogin(reply)) return;
    Json user = reply->Get("UserData");
    // A reply without user data gives account 0, which fails the comparison with a player whose id
    // is not 0.
    const int64_t account = user && user->IsObject() ? ZQJSon::GetLong(user, "_id") : 0;
    // Going on would write this player's progress under another account. Example: player 57
    // reconnects and the server answers with account 91, or with 57 but "first" as "1"; both end
    // the session here.
    if (account != HeroID() || ReplyText(reply, "first") == "1") {
        engine::Log::Warning("login again: the server answered with " +
                             (account != HeroID() ? "account " + std::to_string(account)
                                                  : std::string("a new account")) +
                             " for the player " + std::to_string(HeroID()) + "; no further save");
        // Set before the restart box opens, so that no save leaves while the player is still
        // deciding. CanSave and SaveGameData both test it.
        m_bSaveStopped = true;
        ZQSocket::AskRestart();
        return;
    }
    // The day changed while the connection was down: only the profile's daily step runs. The day
    // counter is left alone, unlike in the push handler TodayFunction.
    if (ReplyText(reply, "Todaycheck") == "1")
        if (auto* profile = ZQHeroManager::Instance()) profile->TodayFunction();
}

void ZQSocketManager::GetTopRanking(RECEIVEFUCION fuc) { Send(Request("GetTopRanking"), std::move(fuc)); }

void ZQSocketManager::GetPlayerData(RECEIVEFUCION fuc) {
    Json doc = Request("GetPlayerData");
    doc->Add("IDX", GetIDX());
    Send(doc, std::move(fuc));
}

void ZQSocketManager::UpdatePlayerData(const std::vector<std::pair<std::string, std::string>>& Playerdata) {
    Json doc = Request("UpdatePlayerData");
    doc->Add("IDX", GetIDX());
    Json list = MakeArray();
    // Each pair becomes its own object in the order given: ("a", "1") is sent as {"key": "a",
    // "value": "1"}. Values travel as text.
    for (const auto& [key, value] : Playerdata) {
        Json e = MakeObject();
        e->Add("key", key);
        e->Add("value", value);
        list->Push(e);
    }
    doc->Add("PData", list);
    Send(doc, nullptr);
}

bool ZQSocketManager::CanSave() const {
    auto* sock = m_kSock.Get();
    if (!sock || m_bSaveStopped) return false;
    // on a new connection, the records of a save it broke off are marked
    // again only once what the last connection left has been handled
    if (sock->NetState() == ZQSocket::N_STATE::CONNECTED) return sock->IsSettled();
    // In the other states the transport decides, for instance whether a request may wait for the
    // greeting.
    return sock->CanSend();
}

namespace {

// A record of a save that has left, and the allowance it took along.
struct Carried {
    // Weak, so a record that is removed from the inventory while the save is under way is not kept
    // alive by it.
    std::weak_ptr<ZQStruct::SLOTITEM> record;
    // What MaxValue held when the save was built; 0 when none was sent.
    double allowance = 0;
};

// The save did not reach the server's store: its records go out again with
// their newest values, allowances added back.
std::size_t MarkAgain(const std::vector<Carried>& carried) {
    std::size_t marked = 0;
    for (const auto& c : carried) {
        auto rec = c.record.lock();
        if (!rec) continue;
        // Added rather than assigned, since the record may have gained more meanwhile. Example: 50
        // left with the save and 20 was gained before the refusal, so 20 + 50 = 70 goes out next
        // time.
        rec->MaxValue += c.allowance;
        rec->m_bUpdated(true);
        ++marked;
    }
    return marked;
}

}  // namespace

void ZQSocketManager::SaveGameData(RECEIVEFUCION fuc, CallBackFunction lost) {
    // While the transport cannot send, the changed marks stay on the records
    // so that the first save after the reconnection carries them.
    auto* sock = m_kSock.Get();
    // On this return neither fuc nor lost runs, and the same holds further down when there is
    // nothing to save. Callers cannot rely on one of the two being called.
    if (!sock || !sock->CanSend() || m_bSaveStopped) return;
    auto* inven = ZQInvenManager::Instance();
    if (!inven) return;
    // Shared because the reply callback and the loss callback both need the list, and whichever
    // runs has to find the same records.
    auto carried = std::make_shared<std::vector<Carried>>();
    Json list = MakeArray();
    for (const auto& rec : inven->m_nInvenDB) {
        if (!rec || !rec->m_bUpdated()) continue;
        Json e = MakeObject();
        e->Add("Slot", rec->m_nSlot);
        e->Add("Item", rec->NItem());
        e->Add("NCount", rec->NCount());
        e->Add("NUsed", rec->RawUsed());
        e->Add("NLevel", rec->NLevel());
        double allowance = 0;
        if (rec->MaxValue > 0) {
            allowance = rec->MaxValue;
            e->Add("MaxValue", rec->MaxValue);
            // Zeroed as it is sent, so the next save does not grant the same allowance twice; the
            // amount stays in carried until the server has answered.
            rec->MaxValue = 0;
        }
        list->Push(e);
        // Cleared after the values were read. From here on carried is the only note that this
        // record still needs an answer, so each cleared record has to be pushed to it.
        rec->m_bUpdated(false);
        carried->push_back({rec, allowance});
    }
    // No record was changed, so no request is made and no mark was touched.
    if (list->Count() == 0) return;
    Json doc = Request("UpdateGameData");
    doc->Add("IDX", GetIDX());
    if (GameEditTool::IsSuperUser()) doc->Add("SuperUser", 1);
    doc->Add("inven", list);
    // Every save asks for a reply: a save the connection broke off before
    // the server answered, or one the server refused, marks its records
    // again, so the next save carries them with their newest values.
    sock->SendTracked(
        doc,
        [carried, fuc = std::move(fuc)](const Json& reply) {
            // Marking comes before fuc, so a callback that saves again at once already finds these
            // records marked.
            if (!IsOk(reply)) {
                const std::size_t marked = MarkAgain(*carried);
                const std::string error = ReplyText(reply, "Error");
                engine::Log::Warning("save refused by the server (" + (error.empty() ? "no \"Error\"" : error) +
                                     "): " + std::to_string(marked) + " records go out with the next save");
            }
            if (fuc) fuc(reply);
        },
        [carried, lost = std::move(lost)] {
            const std::size_t marked = MarkAgain(*carried);
            engine::Log::Info("save broken off by the connection: " + std::to_string(marked) +
                              " records go out with the next save");
            if (lost) lost();
        });
}

void ZQSocketManager::SendDlg(const std::string& szfilename, const std::string& Jstring, RECEIVEFUCION fuc,
                              const std::string&) {
    Json doc;
    try {
        // Empty text stands for no parameters. Text that parses to something other than an object,
        // such as an array, is refused because "File" and "IDX" have to be added to it.
        doc = Jstring.empty() ? MakeObject() : engine::ParseJson(Jstring);
        if (!doc->IsObject()) throw engine::JsonError("not a JSON object");
        doc->Add("File", "./file/" + szfilename);
        doc->Add("IDX", GetIDX());
    } catch (const engine::JsonError& e) {
        engine::Log::Error("SendDlg " + szfilename + ": parameters refused: " + e.what());
        // The request is not sent and fuc is not called; the log line is the only sign.
        return;
    }
    Send(doc, std::move(fuc));
}

void ZQSocketManager::UpdateDBData(const std::string& DBFile, const Json& Query, const Json& UpdateData,
                                   RECEIVEFUCION fuc) {
    Json doc = Request("UpdateDB");
    doc->Add("DBFile", DBFile);
    // "UpdateData" is always present, as an empty object when the caller gave none, while "Query"
    // is left out unless it is an object with at least one field.
    doc->Add("UpdateData", UpdateData ? UpdateData : MakeObject());
    if (Query && Query->IsObject() && Query->Count() > 0) doc->Add("Query", Query);
    Send(doc, std::move(fuc));
}

void ZQSocketManager::UpdateUser(const std::string& szColumn, int Value, CallBackFunction Func) {
    Json data = MakeObject();
    data->Add(szColumn, Value);
    UpdateDBData("UserDB", UserQuery(), data, Runs(std::move(Func)));
}

void ZQSocketManager::UpdateUser(const std::string& szColumn, const std::string& szValues, CallBackFunction Func) {
    Json data = MakeObject();
    data->Add(szColumn, szValues);
    UpdateDBData("UserDB", UserQuery(), data, Runs(std::move(Func)));
}

void ZQSocketManager::UpdateUser(const std::string& szColumn, double Value, CallBackFunction Func) {
    Json data = MakeObject();
    data->Add(szColumn, Value);
    UpdateDBData("UserDB", UserQuery(), data, Runs(std::move(Func)));
}

void ZQSocketManager::UpdateDailyData() {
    Json days = MakeArray();
    if (auto* profile = ZQHeroManager::Instance())
        for (int d : profile->DailyReward) days->Push(d);
    Json data = MakeObject();
    data->Add("DailyReward", days);
    UpdateDBData("UserDB", UserQuery(), data, nullptr);
}

void ZQSocketManager::UpdateActiveSkill(RECEIVEFUCION fuc) {
    auto* profile = ZQHeroManager::Instance();
    int select = profile ? profile->SelectSkill : 0;
    // The column counts from 1 and the selection from 0: SelectSkill 0 writes "Activeskill1", 4
    // writes "Activeskill5".
    std::string key = select >= 0 && select <= 4 ? "Activeskill" + std::to_string(select + 1) : std::string();
    Json ids = MakeArray();
    // Empty slots are skipped and the list closes up, so slot positions are not kept: item ids 12,
    // 0, 30 are sent as [12, 30].
    if (auto* inven = ZQInvenManager::Instance())
        for (const auto& rec : inven->ActiveSkill)
            if (rec && rec->NItem() != 0) ids->Push(rec->NItem());
    Json data = MakeObject();
    data->Add(key, ids);
    UpdateDBData("UserDB", UserQuery(), data, std::move(fuc));
}

void ZQSocketManager::SendMailTo(const std::string& Subject, int item, int count, int delCount,
                                 CallBackFunction Func) {
    Json data = MakeObject();
    // The receiver is the player's own hero: these mails deliver goods to the sender himself.
    data->Add("ReceiveId", GetIDX());
    data->Add("Subject", Subject);
    data->Add("Item1", item);
    data->Add("Item1Count", count);
    // Whole days of 24 hours, converted to the unit of the clock: delCount 7 puts "DeleteDay" 168
    // hours after the device's local time now.
    auto keep = std::chrono::duration_cast<engine::Ticks>(std::chrono::days(delCount));
    data->Add("DeleteDay", engine::Device::LocalNow() + keep);
    UpdateDBData("Mail", nullptr, data, Runs(std::move(Func)));
}

void ZQSocketManager::SendMail(const std::string& Subject, int item1, int item1cnt, int delCount,
                               CallBackFunction Func) {
    // Item 0 means no mail, and Func is not called then. MailChain therefore stops at such an id
    // before it gets here; otherwise it would wait for an answer that never comes.
    if (item1 == 0) return;
    SendMailTo(Subject, item1, item1cnt, delCount, std::move(Func));
}

void ZQSocketManager::SendMail(const std::string& Subject, int goldkey, int item1, int item1cnt, int item2,
                               int item2cnt, int item3, int item3cnt, int item4, int item4cnt, int delCount,
                               CallBackFunction Func) {
    StartCoroutine(ISendMail(Subject, goldkey, {{item1, item1cnt}, {item2, item2cnt}, {item3, item3cnt}, {item4, item4cnt}},
                             delCount, std::move(Func)));
}

namespace {

// One mail after another, each sent when the previous one is answered; the
// first item id that is not above 0 ends the chain.
struct MailChain {
    std::string subject;
    std::vector<std::pair<int, int>> items;
    int days = 0;
    // Set by Step when the chain stops; the routine polls it once a frame.
    bool ended = false;

    // Sends item k and passes itself on as the callback for k + 1. With ids 5, 7, 0, 9 it mails 5,
    // then 7 after the answer, and stops at 0, so 9 is not sent. The callback shares ownership of
    // the chain, which thus outlives the routine if need be. A refused mail does not stop it,
    // since the callback runs on any answer.
    static void Step(const std::shared_ptr<MailChain>& chain, engine::Handle<ZQSocketManager> layer, std::size_t k) {
        ZQSocketManager* m = layer.Get();
        if (!m || k >= chain->items.size() || chain->items[k].first <= 0) {
            chain->ended = true;
            return;
        }
        m->SendMail(chain->subject, chain->items[k].first, chain->items[k].second, chain->days,
                    [chain, layer, k] { Step(chain, layer, k + 1); });
    }
};

}  // namespace

// Parameters are taken by value because the routine outlives the call that started it; references
// to the caller's strings would dangle after the first co_await.
engine::Routine ZQSocketManager::ISendMail(std::string Subject, int goldkey, std::vector<std::pair<int, int>> items,
                                           int delCount, CallBackFunction Func) {
    auto chain = std::make_shared<MailChain>();
    chain->subject = Subject;
    chain->items = std::move(items);
    chain->days = delCount;
    // The first mail leaves right here. If the first id is not above 0, ended is set at once and
    // the loop below does not wait.
    MailChain::Step(chain, engine::Handle<ZQSocketManager>(this), 0);
    while (!chain->ended) co_await engine::NextFrame();
    // The key count travels as one more mail, with item id 300. Its answer is not awaited, so Func
    // may run before the server has taken it.
    if (goldkey > 0) SendMail(Subject, 300, goldkey, delCount, [] {});
    co_await engine::NextFrame();
    if (Func) Func();
}

void ZQSocketManager::UseMail(const Json& Mailid, CallBackFunctionRet Func) {
    Json query = MakeObject();
    // A missing id becomes an explicit null in the query, so "_id" is always there and the query
    // is never left out as empty.
    query->Add("_id", Mailid ? Mailid : engine::MakeNull());
    Json data = MakeObject();
    data->Add("Use", "1");
    // the goods depend on the answer: a claim the server refused grants nothing
    UpdateDBData("Mail", query, data, [Func = std::move(Func)](const Json& reply) {
        if (Func) Func(IsOk(reply));
    });
}

void ZQSocketManager::MakeDayGem(int GemCnt, CallBackFunction Func) {
    Json data = MakeObject();
    data->Add("UserID", HeroID());
    data->Add("Count", GemCnt);
    data->Add("DAYCOUNT", ZQGlobal::DAYCOUNT);
    UpdateDBData("DayGem", nullptr, data, Runs(std::move(Func)));
}

void ZQSocketManager::ChangeLogin(const std::string& szID, const std::string& szType, CallBackFunctionRet Func) {
    Json doc = Request("ChangeLogin");
    doc->Add("IDX", GetIDX());
    doc->Add("ID", szID);
    doc->Add("Type", szType);
    Send(doc, [Func = std::move(Func)](const Json& reply) {
        if (Func) Func(IsOk(reply));
    });
}

void ZQSocketManager::FindDBData(const std::string& DBFile, const std::string& select, const Json& Query,
                                 RECEIVEFUCIONRETSULT fuc) {
    Json doc = Request("GetDBFile");
    doc->Add("DBFile", DBFile);
    if (!select.empty()) doc->Add("select", select);
    if (Query && Query->IsObject() && Query->Count() > 0) doc->Add("Query", Query);
    Send(doc, [fuc = std::move(fuc)](const Json& reply) {
        if (!fuc) return;
        Json data = reply ? reply->Get("dbdata") : nullptr;
        // The row is passed only when it is an object, otherwise null. The ok flag is judged
        // separately, so fuc must check the row even when ok is true.
        fuc(IsOk(reply), data && data->IsObject() ? data : nullptr);
    });
}

void ZQSocketManager::CheckName(const std::string& szname, CallBackFunctionRet func) {
    Json query = MakeObject();
    query->Add("Name", szname);
    // func gets the ok flag of the lookup unchanged; the row found is ignored. CheckMail works the
    // same way.
    FindDBData("UserDB", "Name", query, [func = std::move(func)](bool ok, const Json&) {
        if (func) func(ok);
    });
}

void ZQSocketManager::CheckMail(CallBackFunctionRet func) {
    Json query = MakeObject();
    query->Add("ReceiveId", GetIDX());
    query->Add("Use", 0);
    FindDBData("Mail", "Use", query, [func = std::move(func)](bool ok, const Json&) {
        if (func) func(ok);
    });
}

void ZQSocketManager::ListDBData(const std::string& DBFile, const Json& Query, RECEIVEFUCIONRETSULTARRAY fuc,
                                 const std::string& select, int start, int limit) {
    Json doc = Request("ListDBData");
    doc->Add("DBFile", DBFile);
    if (!select.empty()) doc->Add("select", select);
    if (Query && Query->IsObject() && Query->Count() > 0) doc->Add("query", Query);
    doc->Add("Start", start);
    doc->Add("Limit", limit);
    Send(doc, [fuc = std::move(fuc)](const Json& reply) {
        if (!fuc) return;
        Json list = reply ? reply->Get("List") : nullptr;
        // As in FindDBData, the list can be null although ok is true; an empty array is passed on
        // as it is.
        fuc(IsOk(reply), list && list->IsArray() ? list : nullptr);
    });
}

// ---------------------------------------------------------------- unused requests

void ZQSocketManager::UpdateUserByUserID(int UserID, const std::string& szColumn, const std::string& szValues,
                                         CallBackFunction Func) {
    Json doc = Request("updateUser");
    doc->Add("IDX", UserID);
    doc->Add("Column", szColumn);
    doc->Add("Values", szValues);
    Send(doc, Runs(std::move(Func)));
}

void ZQSocketManager::GetChattingList(RECEIVEFUCION fuc) {
    Json doc = Request("Chatting");
    doc->Add("CT", 1);
    doc->Add("IDX", GetIDX());
    Send(doc, std::move(fuc));
}

namespace {

// userid is a pointer so that it can be absent: the field is added only for a message to one user,
// not for one to everybody.
Json ChatRequest(int ct, const int* userid, const std::string& text) {
    Json doc = Request("Chatting");
    doc->Add("ID", ZQSocketManager::GetIDX());
    doc->Add("CT", ct);
    if (userid) doc->Add("userid", *userid);
    auto* hero = ZQHero::Instance();
    doc->Add("Name", hero && hero->gameObject() ? hero->gameObject()->name() : std::string());
    doc->Add("ChattingMsg", text);
    doc->Add("Grade", hero ? hero->m_nGrade : 0);
    doc->Add("Msg", "ChattingMsg");
    doc->Add("ChatTime", engine::ToText(engine::Device::LocalNow()));
    return doc;
}

}  // namespace

void ZQSocketManager::SendChatting(const std::string& szChatt) {
    if (szChatt.empty()) return;
    Send(ChatRequest(2, nullptr, szChatt), nullptr);
}

void ZQSocketManager::SendChatting(int userid, const std::string& szChatt) {
    if (szChatt.empty()) return;
    Send(ChatRequest(3, &userid, szChatt), nullptr);
}

void ZQSocketManager::CloseChatt() {
    Json doc = Request("Chatting");
    doc->Add("CT", 3);
    doc->Add("IDX", GetIDX());
    Send(doc, nullptr);
}

void ZQSocketManager::SendShoot(int Shooter, int Hitter, int nSelectWeapon) {
    // In a single game the world requests with this check send nothing.
    if (ZQGlobal::g_bSingleGame) return;
    Json doc = Request("WorldManager");
    doc->Add("CT", 8);
    doc->Add("Shooter", Shooter);
    doc->Add("Hitter", Hitter);
    doc->Add("SelectWeapon", nSelectWeapon);
    Send(doc, nullptr);
}

void ZQSocketManager::SendShootPOS(int Shooter, engine::Vector3 vPos, int nSelectWeapon) {
    if (ZQGlobal::g_bSingleGame) return;
    Json doc = Request("WorldManager");
    doc->Add("CT", 9);
    doc->Add("Shooter", Shooter);
    doc->Add("X", static_cast<double>(vPos.x));
    doc->Add("Y", static_cast<double>(vPos.y));
    doc->Add("Z", static_cast<double>(vPos.z));
    doc->Add("SelectWeapon", nSelectWeapon);
    Send(doc, nullptr);
}

void ZQSocketManager::SendWorldClose() {
    if (ZQGlobal::g_bSingleGame) return;
    Json doc = Request("WorldManager");
    doc->Add("IDX", GetIDX());
    doc->Add("CT", 2);
    Send(doc, nullptr);
}

void ZQSocketManager::SendRemoveOwner(int nAiNumber) {
    if (ZQGlobal::g_bSingleGame) return;
    Json doc = Request("WorldManager");
    doc->Add("IDX", GetIDX());
    doc->Add("AiID", nAiNumber);
    doc->Add("CT", 4);
    Send(doc, nullptr);
}

void ZQSocketManager::SendAskOwner(int nAiNumber) {
    if (ZQGlobal::g_bSingleGame) return;
    Json doc = Request("WorldManager");
    doc->Add("IDX", GetIDX());
    doc->Add("AskID", nAiNumber);
    doc->Add("CT", 3);
    Send(doc, nullptr);
}

void ZQSocketManager::SendEmoticon(int nType) {
    Json doc = Request("WorldManager");
    doc->Add("IDX", GetIDX());
    doc->Add("CT", 7);
    doc->Add("Etype", nType);
    Send(doc, nullptr);
}

void ZQSocketManager::SendUrl(const std::string& url) {
    Json doc = Request("WorldManager");
    doc->Add("IDX", GetIDX());
    doc->Add("CT", 11);
    doc->Add("url", url);
    Send(doc, nullptr);
}

void ZQSocketManager::SendAskChatt(int CType, int TargetId, const std::string& szname) {
    Json doc = Request("WorldManager");
    doc->Add("IDX", GetIDX());
    doc->Add("TargetId", TargetId);
    doc->Add("CT", 14);
    doc->Add("CType", CType);
    doc->Add("Name", szname);
    Send(doc, nullptr);
}

void ZQSocketManager::SendResultChatt(bool bflag, int CType, int TargetId) {
    Json doc = Request("WorldManager");
    doc->Add("IDX", GetIDX());
    doc->Add("TargetId", TargetId);
    doc->Add("CT", 15);
    doc->Add("CType", CType);
    // The answer travels as the number 1 or 0, not as a JSON boolean.
    doc->Add("Result", bflag ? 1 : 0);
    Send(doc, nullptr);
}

bool ZQSocketManager::RewardQuest(int nSelect) {
    Json doc = Request("Quest");
    doc->Add("IDX", GetIDX());
    // Both quest requests go to the same script; "Reward" tells them apart, 1 to claim the reward
    // and 0 to report the counts.
    doc->Add("Reward", 1);
    doc->Add("Select", nSelect);
    Send(doc, nullptr);
    return true;
}

bool ZQSocketManager::UpdateQuest(int nSelect, int Count1, int Count2) {
    Json doc = Request("Quest");
    doc->Add("IDX", GetIDX());
    doc->Add("Reward", 0);
    doc->Add("Select", nSelect);
    doc->Add("Count1", Count1);
    doc->Add("Count2", Count2);
    Send(doc, nullptr);
    return true;
}

void ZQSocketManager::SendAddLike(int UserID, const std::vector<int>& kList, RECEIVEFUCION fuc) {
    Json doc = Request("AddLike");
    doc->Add("IDX", GetIDX());
    doc->Add("LikeUser", UserID);
    doc->Add("Value", 1);
    Json list = MakeArray();
    for (int id : kList) list->Push(id);
    doc->Add("LikeList", list);
    Send(doc, std::move(fuc));
}

// ---------------------------------------------------------------- pushes

void ZQSocketManager::TodayFunction(const Json&) {
    // Counted up first, so that the global, the profile and the server's row get the same number:
    // 4 becomes 5 in all three. A second push of this kind would count another day.
    ZQGlobal::DAYCOUNT += 1;
    auto* profile = ZQHeroManager::Instance();
    if (profile) profile->DayCount = ZQGlobal::DAYCOUNT;
    UpdateUser("DayCount", ZQGlobal::DAYCOUNT);
    if (profile) profile->TodayFunction();
    // The day check screen stays closed during the tutorial.
    if (!TutoQuestDlg::IsTuto()) ScreenHooks::OpenDayCheck();
}

namespace {

void AddChat(int id, int charNumber, const Json& jData, int grade) {
    auto* chat = ZQChattingManager::Instance();
    if (!chat) return;
    std::string name = ZQJSon::GetString(jData, "Name").value_or("");
    std::string text = ZQJSon::GetString(jData, "ChattingMsg").value_or("");
    // Name and text fall back to empty when missing, so an incomplete push still makes a chat
    // line.
    std::string time = engine::ToText(ZQJSon::GetTime(jData, "ChatTime"));
    chat->AddChatt(id, charNumber, name, text, time, grade);
}

}  // namespace

void ZQSocketManager::ChattingMsg(const Json& jData) {
    AddChat(ZQJSon::GetInt(jData, "ID"), ZQJSon::GetInt(jData, "CharNumber"), jData, ZQJSon::GetInt(jData, "Grade"));
}

// A secret message brings its sender in "ChattID" and has no character number or grade, so both
// are given as 0.
void ZQSocketManager::SecretChatt(const Json& jData) { AddChat(ZQJSon::GetInt(jData, "ChattID"), 0, jData, 0); }

void ZQSocketManager::RefuseChatt(const Json&) { NoticeMessage::Show("상대방이 거절하였습니다!"); }

// QuitApp is handed to the notice as its action instead of being called here, so that the player
// gets to see the message. BlockUser and ExitGame do the same.
void ZQSocketManager::RejectUser(const Json&) { NoticeMessage::Show("해킹이 발생하였습니다. 강퇴조치합니다!", QuitApp); }

void ZQSocketManager::BlockUser(const Json&) { NoticeMessage::Show("접속이 차단된 유저입니다!", QuitApp); }

void ZQSocketManager::ExitGame(const Json&) { NoticeMessage::Show("같은 유저로 접속이 되었습니다!", QuitApp); }

// Does nothing, but its place in the table makes DispatchPush report the name as handled; the same
// goes for AddUser.
void ZQSocketManager::ShootFunc(const Json&) {}

void ZQSocketManager::AddUser(const Json&) {}

const std::vector<std::pair<std::string, ZQSocketManager::PushHandler>>& ZQSocketManager::PushHandlers() {
    // Built once, on the first call. A new push needs its handler listed here, under exactly the
    // name the server sends.
    static const std::vector<std::pair<std::string, PushHandler>> table{
        {"ChattingMsg", &ZQSocketManager::ChattingMsg}, {"SecretChatt", &ZQSocketManager::SecretChatt},
        {"TodayFunction", &ZQSocketManager::TodayFunction}, {"RefuseChatt", &ZQSocketManager::RefuseChatt},
        {"RejectUser", &ZQSocketManager::RejectUser},     {"BlockUser", &ZQSocketManager::BlockUser},
        {"ExitGame", &ZQSocketManager::ExitGame},         {"ShootFunc", &ZQSocketManager::ShootFunc},
        {"AddUser", &ZQSocketManager::AddUser},
    };
    return table;
}

// Looks for an exact, case-sensitive match and runs that one handler. False means that the name is
// not in the table and nothing was run, so the caller can deal with it.
bool ZQSocketManager::DispatchPush(const std::string& name, const Json& document) {
    for (const auto& [n, handler] : PushHandlers())
        if (n == name) {
            (this->*handler)(document);
            return true;
        }
    return false;
}

ENGINE_NO_METHODS(ZQSocketManager)
