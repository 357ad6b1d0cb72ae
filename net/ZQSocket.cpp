/*
 * Carries requests and replies between the game and its server as length-prefixed frames over one
 * TCP connection. The main loop sends through SendTracked and Dispatch, and Update parses what has
 * arrived and runs the callbacks; completion threads touch nothing but the shared Link. A request
 * made while disconnected waits in m_kWaiting, starts the connection and leaves after the server's
 * greeting. Replies find their callback by the "Func" id put into the request. An error sets the
 * state ERROR, which makes Update start a reconnection on the next host.
 */
#include "net/ZQSocket.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/Bson.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocketManager.h"
#include "ui/MessageBoxDlg.h"

using engine::Json;
using engine::Log;
using N_STATE = ZQSocket::N_STATE;

// ---------------------------------------------------------------- shared state

struct ZQSocket::Link {
    // The one lock of the transport: the receive buffer. A read completion
    // holds it while appending, the main loop for a whole parse pass.
    std::mutex m_kReceiveLock;
    // Received bytes not yet parsed, in stream order. They outlive the socket that brought them,
    // which is why m_nLeftover has to mark where the old connection's part ends.
    engine::Bytes m_kReceiveArray;
    // Bytes at the front of the buffer that an earlier connection left:
    // whole frames, handled first on the new one (receive lock).
    std::size_t m_nLeftover = 0;
    // The generation of the connection that came up last, until the pass that
    // handled the leftover: requests on older connections are lost then.
    std::atomic<uint64_t> m_nLostBefore{0};

    std::atomic<N_STATE> _netstate{N_STATE::NOT_CONNECT};
    // True from OnReConnect until a connection comes up. While it is set, Update does not answer
    // the state ERROR with another reconnection.
    std::atomic<bool> m_bReConnect{false};
    // Set by Connect before a socket starts, and cleared when a connection comes up. A connect
    // completion that finds it false is ignored.
    std::atomic<bool> m_bConnectflag{false};
    // Bytes appended to the receive buffer so far.
    std::atomic<uint64_t> m_nReceived{0};

    // Guards which socket is current. Held only for a few steps and never
    // while a callback runs; when both are needed the receive lock comes
    // first, so a callback that sends from inside a pass cannot deadlock.
    mutable std::mutex m_kSocketLock;
    // Completions compare its generation with their own under the lock, so a late result of a
    // replaced socket cannot touch the present connection.
    std::shared_ptr<engine::TcpSocket> m_Socket;

    // Bumped, and waiters woken, whenever bytes arrive or the state
    // changes: what a wait for the server watches.
    std::mutex m_kWakeLock;
    std::condition_variable m_kWake;
    // A counter rather than a flag: a waiter remembers the value it saw and detects a wake that
    // happened before it began to sleep.
    uint64_t m_nWakes = 0;
    void Wake() {
        {
            std::lock_guard lock(m_kWakeLock);
            ++m_nWakes;
        }
        m_kWake.notify_all();
    }

    void SetState(N_STATE s) {
        _netstate = s;
        Log::Info(std::string("상태변경 ") + StateName(s));
        Wake();
    }
    bool IsCurrentLocked(uint64_t generation) const {
        return m_Socket && m_Socket->Generation() == generation;
    }
    // The caller holds m_kSocketLock. Without a socket the state stays as it was; otherwise it
    // ends as NOT_CONNECT, from which the next Send connects again.
    void DisConnectLocked() {
        if (!m_Socket) return;
        m_Socket->Close();  // both directions shut down, then closed
        m_Socket.reset();
        SetState(N_STATE::NOT_CONNECT);
        Log::Info("================Close networking===================");
    }
    // A connection error of the socket of that generation (0: whichever is
    // current); a replaced socket changes nothing.
    void Error(uint64_t generation, const std::string& text) {
        std::lock_guard lock(m_kSocketLock);
        if (generation != 0 && !IsCurrentLocked(generation)) return;
        Log::Info("============Error_in Socket Processing : =================" + text);
        DisConnectLocked();
        // Set after the disconnect, which leaves NOT_CONNECT. ERROR has to be the final state,
        // because that is what Update answers with a reconnection.
        SetState(N_STATE::ERROR);
    }

    static void StartRead(const std::shared_ptr<Link>& link, const std::shared_ptr<engine::TcpSocket>& sock);
    static void OnConnect(const std::weak_ptr<Link>& weak, uint64_t generation, std::error_code ec);
    static void OnRead(const std::weak_ptr<Link>& weak, const std::shared_ptr<StateObject>& state,
                       std::error_code ec, std::size_t n);
    static void OnSent(const std::weak_ptr<Link>& weak, uint64_t generation, std::error_code ec);
};

namespace {

std::string ErrorText(std::error_code ec) {
    if (ec == std::errc::connection_reset) return "the server reset the connection";
    if (engine::TcpSocket::IsEndOfStream(ec)) return "the server closed the connection";
    return ec.message();
}

void QuitApp() {
    if (auto* root = ZQMainGame::Instance()) root->Quit();
    else engine::Application::Quit();
}

int32_t LengthField(const uint8_t* data) {
    uint32_t raw = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                   static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
    // The unsigned value is copied bit for bit into a signed one, so a length of FF FF FF FF reads
    // as -1 and fails the "below 4" test instead of passing as a huge size.
    int32_t length;
    std::memcpy(&length, &raw, sizeof length);
    return length;
}

bool IsGreeting(const Json& document) {
    Json func = document->Get("Func");
    return func && func->ToText() == "Connectok";
}

}  // namespace

// Completion thread.
void ZQSocket::Link::OnConnect(const std::weak_ptr<Link>& weak, uint64_t generation, std::error_code ec) {
    // Completions hold the Link weakly: once the component has gone there is nothing left to
    // report to.
    auto link = weak.lock();
    if (!link) return;
    if (!link->m_bConnectflag) {
        Log::Info("뒷북 콜백!!");
        return;
    }
    if (ec) {
        {
            // This scope ends before Error is called, since Error takes the same non-recursive
            // lock.
            std::lock_guard lock(link->m_kSocketLock);
            if (!link->IsCurrentLocked(generation)) return;
        }
        Log::Info("ConnectCallback error!!" + ec.message());
        link->Error(generation, ec.message());
        return;
    }
    std::shared_ptr<engine::TcpSocket> sock;
    {
        // Receive lock first, then socket lock, the order used throughout. Taking both keeps a
        // parse pass from running while the buffer is cut and the leftover is counted.
        std::lock_guard receive(link->m_kReceiveLock);
        std::lock_guard current(link->m_kSocketLock);
        if (!link->IsCurrentLocked(generation)) return;
        sock = link->m_Socket;
        Log::Info("Connect OK!");
        // whole frames the old connection left are handled on this one; its
        // incomplete tail goes, so the new stream never starts inside it
        engine::Bytes& buffer = link->m_kReceiveArray;
        // With frames of 10 and 20 bytes and a tail of 7, whole is 30: the 7 bytes go and 30 are
        // marked as leftover.
        std::size_t whole = WholeFramesPrefix(buffer.data(), buffer.size());
        if (whole < buffer.size()) {
            Log::Info("ZQSocket: " + std::to_string(buffer.size() - whole) +
                      " bytes of an incomplete frame of the last connection dropped");
            buffer.resize(whole);
        }
        link->m_nLeftover = whole;
        // Requests tracked on generations below this one are reported lost after the leftover is
        // handled, because a reply to them may still be in those bytes.
        link->m_nLostBefore = generation;
        link->m_bConnectflag = false;
        link->m_bReConnect = false;
        // Set last, so whoever sees CONNECTED also finds m_nLostBefore set, which IsSettled relies
        // on.
        link->SetState(N_STATE::CONNECTED);
    }
    // Outside the locks, because a read that fails to start calls Error, which takes the socket
    // lock.
    StartRead(link, sock);
}

void ZQSocket::Link::StartRead(const std::shared_ptr<Link>& link, const std::shared_ptr<engine::TcpSocket>& sock) {
    // The completion captures this state, so the buffer being read into lives until the read ends.
    // The Link is captured weakly and is not kept alive by a read.
    auto state = std::make_shared<StateObject>();
    state->workSocket = sock;
    state->generation = sock->Generation();
    std::weak_ptr<Link> weak = link;
    bool started = sock->StartRead(state->buffer, [weak, state](std::error_code ec, std::size_t n) {
        OnRead(weak, state, ec, n);
    });
    if (!started) link->Error(state->generation, "a read could not be started");
}

// Completion thread.
void ZQSocket::Link::OnRead(const std::weak_ptr<Link>& weak, const std::shared_ptr<StateObject>& state,
                            std::error_code ec, std::size_t n) {
    auto link = weak.lock();
    auto sock = state->workSocket.lock();
    if (!link || !sock) return;
    // A read of zero bytes means the peer has closed its side, so it ends the connection as an
    // error does.
    if (ec || n == 0) {
        {
            std::lock_guard lock(link->m_kSocketLock);
            // Closing our own socket also ends its outstanding read. Such an end, or one from a
            // replaced socket, must not be reported as a new error.
            if (!link->IsCurrentLocked(state->generation) || !sock->IsConnected()) return;
        }
        link->Error(state->generation, ErrorText(ec));
        return;
    }
    bool flooded = false;
    {
        std::lock_guard receive(link->m_kReceiveLock);
        std::lock_guard current(link->m_kSocketLock);
        if (!link->IsCurrentLocked(state->generation) || !sock->IsConnected()) return;
        n = std::min<std::size_t>(n, StateObject::BufferSize);
        engine::Bytes& buffer = link->m_kReceiveArray;
        // Tested before appending, so the buffer never grows past kMaxBacklog here. The leftover
        // count is reset with the buffer, since it counts bytes at its front.
        if (buffer.size() + n > kMaxBacklog) {
            // a server that sends faster than the game handles: no unbounded growth
            buffer.clear();
            link->m_nLeftover = 0;
            flooded = true;
        } else {
            buffer.insert(buffer.end(), state->buffer.begin(), state->buffer.begin() + n);
            link->m_nReceived += n;
        }
    }
    link->Wake();
    // Reported after both locks are released, because Error takes the socket lock again.
    if (flooded) {
        link->Error(state->generation,
                    "more than " + std::to_string(kMaxBacklog) + " received bytes are waiting to be handled");
        return;
    }
    // The next read starts after the bytes are appended, so one read at a time is outstanding and
    // the stream keeps its order.
    StartRead(link, sock);
}

// Completion thread.
void ZQSocket::Link::OnSent(const std::weak_ptr<Link>& weak, uint64_t generation, std::error_code ec) {
    auto link = weak.lock();
    if (!link || link->_netstate != N_STATE::CONNECTED) return;
    {
        std::lock_guard lock(link->m_kSocketLock);
        if (!link->IsCurrentLocked(generation) || !link->m_Socket->IsConnected()) return;
    }
    // A successful send needs no action, since delivery is known from the reply. A failure ends
    // the connection if this socket is still the current one.
    if (ec) {
        Log::Info(ec.message());
        link->Error(generation, ErrorText(ec));
    }
}

// ---------------------------------------------------------------- frames

const char* ZQSocket::StateName(N_STATE s) {
    switch (s) {
        case N_STATE::NOT_CONNECT: return "NOT_CONNECT";
        case N_STATE::CONNECTED: return "CONNECTED";
        case N_STATE::CONNECTING: return "CONNECTING";
        case N_STATE::ERROR: return "ERROR";
        case N_STATE::QUIT: return "QUIT";
    }
    return "?";
}

// Reads one frame from the front of the data: four length bytes, low byte first and counting
// themselves, then a compressed BSON document. Partial means wait for more bytes; Broken means the
// data cannot be used and error says why.
ZQSocket::Frame ZQSocket::ReadFrame(const uint8_t* data, std::size_t size) {
    Frame f;
    // Fewer than four bytes hold no length yet, so the untouched Frame goes back.
    if (size < 4) return f;
    uint32_t raw = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                   static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
    int32_t length;
    std::memcpy(&length, &raw, sizeof length);
    // Broken is assumed from here on, so each early return below reports it unless it sets another
    // kind.
    f.kind = Frame::Kind::Broken;
    if (length < 4) {
        f.error = "frame length " + std::to_string(length) + " is below 4";
        return f;
    }
    // The limits are tested before the size, so a bad length is refused at once instead of waiting
    // for bytes that may never come.
    if (length > kMaxFrame) {
        f.error = "frame length " + std::to_string(length) + " is above " + std::to_string(kMaxFrame);
        return f;
    }
    if (size < static_cast<std::size_t>(length)) {
        f.kind = Frame::Kind::Partial;
        return f;
    }
    f.length = static_cast<std::size_t>(length);
    // The length includes its own four bytes: a length of 104 leaves a body of 100.
    engine::Bytes body(data + 4, data + length);
    // bytes after the zlib stream are not read, as for any compressed document;
    // the frame's length, not the stream, says where the next frame starts
    auto inflated = ZQLib::Uncompress(&body, 0, ZQLib::kInflateFrame);
    if (!inflated) {
        f.error = "frame body of " + std::to_string(body.size()) + " bytes does not inflate within " +
                  std::to_string(ZQLib::kInflateFrame) + " bytes";
        return f;
    }
    std::size_t used = 0;
    try {
        f.document = engine::BsonDecode(inflated->data.data(), inflated->data.size(), &used);
    } catch (const engine::BsonError& e) {
        f.error = std::string("frame body is no BSON document: ") + e.what();
        f.document = nullptr;
        return f;
    }
    // The document must fill the inflated data exactly and be an object, because the callers look
    // up fields in it straight away.
    if (used != inflated->data.size() || !f.document || !f.document->IsObject()) {
        f.error = "frame body is not exactly one BSON document";
        f.document = nullptr;
        return f;
    }
    f.kind = Frame::Kind::Whole;
    return f;
}

// Walks from length to length without inflating anything, so a damaged body still counts as whole
// here and is found later by ReadFrame. An incomplete frame or a length out of range ends the
// walk.
std::size_t ZQSocket::WholeFramesPrefix(const uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (size - at >= 4) {
        int32_t length = LengthField(data + at);
        if (length < 4 || length > kMaxFrame || size - at < static_cast<std::size_t>(length)) break;
        at += static_cast<std::size_t>(length);
    }
    return at;
}

std::optional<engine::Bytes> ZQSocket::MakeFrame(const Json& document) {
    std::optional<engine::Bytes> body;
    try {
        body = ZQJSon::ConvertBin(document);
    } catch (const engine::BsonError& e) {
        Log::Error(std::string("request cannot be encoded: ") + e.what());
        return std::nullopt;
    }
    // The four length bytes count towards the limit, so a frame made here also passes ReadFrame's
    // own size test.
    if (!body || body->size() > static_cast<std::size_t>(kMaxFrame) - 4) return std::nullopt;
    auto length = static_cast<uint32_t>(body->size() + 4);
    engine::Bytes frame;
    frame.reserve(length);
    // Low byte first: a body of 300 bytes gives the length 304, written as 30 01 00 00 in hex.
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<uint8_t>(length >> (8 * i)));
    frame.insert(frame.end(), body->begin(), body->end());
    return frame;
}

// ---------------------------------------------------------------- component

ZQSocket::ZQSocket() : m_kLink(std::make_shared<Link>()) {}

// A copy keeps the configuration, never the connection.
ZQSocket::ZQSocket(const ZQSocket& o)
    : engine::Component(o), Pingtime(o.Pingtime), m_szIP(o.m_szIP), m_nPort(o.m_nPort),
      m_kLink(std::make_shared<Link>()) {}

// Completions still under way hold the Link weakly or compare generations, so closing the socket
// is all that is left to do.
ZQSocket::~ZQSocket() {
    if (!m_kLink) return;
    std::lock_guard lock(m_kLink->m_kSocketLock);
    if (m_kLink->m_Socket) m_kLink->m_Socket->Close();
}

N_STATE ZQSocket::NetState() const { return m_kLink->_netstate; }
void ZQSocket::NetState(N_STATE s) { m_kLink->SetState(s); }
bool ZQSocket::m_bReConnect() const { return m_kLink->m_bReConnect; }
bool ZQSocket::m_bConnectflag() const { return m_kLink->m_bConnectflag; }

// Connect puts "Connectok" into the table and RunFuction removes it after the greeting's callback
// has returned, so its absence while connected means greeted.
bool ZQSocket::IsGreeted() const { return NetState() == N_STATE::CONNECTED && !m_FuctionList.count("Connectok"); }

// False while connecting, after an error and in the quit dialog. SendTracked does not test for
// those states, so ask here first.
bool ZQSocket::CanSend() const {
    auto s = NetState();
    return s == N_STATE::NOT_CONNECT || s == N_STATE::CONNECTED;
}

// Connected, and the old connection's leftover is handled, so requests it never answered have been
// reported lost.
bool ZQSocket::IsSettled() const { return NetState() == N_STATE::CONNECTED && m_kLink->m_nLostBefore == 0; }

// Requests still waiting for a greeting count as well as bytes the socket has not passed on.
bool ZQSocket::IsSending() const {
    if (!m_kWaiting.empty()) return true;
    std::lock_guard lock(m_kLink->m_kSocketLock);
    return m_kLink->m_Socket && m_kLink->m_Socket->IsConnected() && m_kLink->m_Socket->PendingSends() > 0;
}

const std::string& ZQSocket::GetIP() const {
    static const std::string none;
    if (m_szIP.empty()) return none;
    // The modulo keeps the index inside a list that has become shorter: index 1 with one host
    // gives 0.
    return m_szIP[static_cast<std::size_t>(m_nSelectSocket) % m_szIP.size()];
}

// Ids are plain numbers as text, so they cannot collide with the fixed key "Connectok".
std::string ZQSocket::GetUniqFuncname() {
    ++m_Uniqe;
    return std::to_string(m_Uniqe);
}

// Stores the hosts and the port and opens nothing; the first Send connects.
void ZQSocket::Create(const std::vector<std::string>& hosts, int port) {
    m_szIP.clear();
    m_nPort = port;
    // an empty host (a blank "ServerIP2") would cost every reconnection a box
    for (const auto& h : hosts)
        if (!h.empty()) m_szIP.push_back(h);
}

// Waiting requests and registered callbacks stay. Update does not reconnect from NOT_CONNECT, so
// the link remains down until the next Send.
void ZQSocket::Close(CallBackFunction) {
    std::lock_guard lock(m_kLink->m_kSocketLock);
    m_kLink->DisConnectLocked();
}

void ZQSocket::OnDestroy() {
    // a scene change without Close: the connection goes with the transport
    std::lock_guard lock(m_kLink->m_kSocketLock);
    m_kLink->DisConnectLocked();
}

void ZQSocket::ErrorException(const std::string& text) { m_kLink->Error(0, text); }

void ZQSocket::Send(const Json& document, RECEIVEFUCION callback) {
    SendTracked(document, std::move(callback), nullptr);
}

// Sends now, or queues until the greeting. The lost callback runs when the request could not be
// sent or its connection was replaced without an answer.
void ZQSocket::SendTracked(const Json& document, RECEIVEFUCION callback, CallBackFunction lost) {
    if (!document || !document->IsObject()) {
        Log::Error("ZQSocket.Send: the request is no document");
        return;
    }
    // only a reply tells that the server has it
    if (lost && !callback) callback = [](const Json&) {};
    Waiting request{document, std::move(callback), std::move(lost)};
    N_STATE st = NetState();
    // The request is queued before Connect, so the greeting handler finds it. With no host it is
    // reported lost at once, and Connect then shows the reconnect question.
    if (st == N_STATE::NOT_CONNECT) {
        Log::Info("접속");
        if (m_szIP.empty()) {
            if (request.lost) request.lost();
        } else {
            m_kWaiting.push_back(std::move(request));
        }
        Connect(GreetingHandler());
        return;
    }
    if (st == N_STATE::CONNECTED && m_FuctionList.count("Connectok")) {
        // connected, not yet greeted: behind the request that opened the
        // connection, so that requests leave in the order they were made
        m_kWaiting.push_back(std::move(request));
        return;
    }
    if (!Dispatch(std::move(request))) return;
    // Dispatch leaves the frame in m_SendArray, which gives its size here.
    SendPacketSize += static_cast<int>(m_SendArray.size());
    ++SendPacket;
}

bool ZQSocket::Dispatch(Waiting request) {
    std::string id;
    if (!MakeSendBuffer(request.document, request.callback, &id)) return false;
    // Generation 0 means the socket did not take the frame, so the loss is reported right away.
    // Otherwise the generation lets DropLost tell which connection carried the request.
    const uint64_t generation = _Send();
    if (request.lost) {
        if (generation == 0) request.lost();
        else m_kTracked[id] = Tracked{generation, std::move(request.lost)};
    }
    return true;
}

RECEIVEFUCION ZQSocket::GreetingHandler() {
    engine::Handle<ZQSocket> self(this);
    // The order matters: the "Connectok" entry is still in the table during this callback, so
    // requests made in m_OnGreeted join m_kWaiting, those of SendFirst at its front, and
    // SendWaiting then sends them all in that order.
    return [self](const Json& greeting) {
        ZQSocket* s = self.Get();
        if (!s) return;
        s->Connectok(greeting);
        if (s->m_OnGreeted) s->m_OnGreeted();
        s->SendWaiting();
    };
}

// Puts a request ahead of those already waiting for the greeting; a second call goes ahead of the
// first. In other states it is an ordinary Send.
void ZQSocket::SendFirst(const Json& document, RECEIVEFUCION callback) {
    if (!document || !document->IsObject()) {
        Log::Error("ZQSocket.SendFirst: the request is no document");
        return;
    }
    if (!(NetState() == N_STATE::CONNECTED && m_FuctionList.count("Connectok"))) {
        Send(document, std::move(callback));
        return;
    }
    m_kWaiting.push_front(Waiting{document, std::move(callback), nullptr});
}

void ZQSocket::SendWaiting() {
    // a connection that breaks meanwhile leaves the rest to the next greeting
    while (!m_kWaiting.empty() && NetState() == N_STATE::CONNECTED) {
        // Taken off the queue before it is sent. Dispatch is used directly because Send would see
        // the "Connectok" entry and queue the request again.
        Waiting next = std::move(m_kWaiting.front());
        m_kWaiting.pop_front();
        Dispatch(std::move(next));
    }
}

// Reports tracked requests sent on generations below the given one: with 3, those of 1 and 2 are
// lost and those of 3 stay.
void ZQSocket::DropLost(uint64_t before) {
    // Callbacks are gathered first and run after the loop, since one that sends would change
    // m_kTracked during the walk.
    std::vector<CallBackFunction> lost;
    for (auto it = m_kTracked.begin(); it != m_kTracked.end();) {
        if (it->second.generation < before) {
            lost.push_back(std::move(it->second.lost));
            it = m_kTracked.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& f : lost)
        if (f) f();
}

// A callback is filed under a fresh id, and the same id goes into the document as "Func". The
// server's answer carries it back, and RunFuction finds the callback by it. A request without a
// callback gets no id.
bool ZQSocket::MakeSendBuffer(const Json& document, const RECEIVEFUCION& callback, std::string* idOut) {
    if (callback) {
        std::string id = GetUniqFuncname();
        document->Add("Func", id);
        m_FuctionList.try_emplace(id, callback);
        if (idOut) *idOut = id;
    }
    auto frame = MakeFrame(document);
    if (!frame) {
        Log::Error("ZQSocket: the request could not be framed");
        m_SendArray.clear();
        return false;
    }
    m_SendArray = std::move(*frame);
    return true;
}

uint64_t ZQSocket::_Send() {
    std::shared_ptr<engine::TcpSocket> sock;
    {
        // The lock covers just the copy of the pointer; the shared pointer keeps the socket alive
        // through the send even if it is replaced meanwhile.
        std::lock_guard lock(m_kLink->m_kSocketLock);
        sock = m_kLink->m_Socket;
    }
    if (!sock || !sock->IsConnected()) {
        // ERROR makes the next Update start a reconnection, unless one is already running.
        NetState(N_STATE::ERROR);
        return 0;
    }
    std::weak_ptr<Link> weak = m_kLink;
    uint64_t generation = sock->Generation();
    if (!sock->StartSend(m_SendArray, [weak, generation](std::error_code ec) { Link::OnSent(weak, generation, ec); })) {
        NetState(N_STATE::ERROR);
        return 0;
    }
    return generation;
}

// Opens a socket and begins to connect. A returned socket means the attempt has started; its
// result comes through OnConnect. On failure the result is null and ec holds the reason.
std::shared_ptr<engine::TcpSocket> ZQSocket::StartSocket(const std::string& ipv4, std::error_code& ec) {
    auto sock = std::make_shared<engine::TcpSocket>();
    std::shared_ptr<engine::TcpSocket> old;
    {
        std::lock_guard lock(m_kLink->m_kSocketLock);
        // The new socket becomes current before its connect starts, because the completion may
        // arrive at once on another thread and is dropped if its generation is not the current
        // one.
        old = std::exchange(m_kLink->m_Socket, sock);
    }
    // a socket replaced while its connect or read is outstanding
    if (old) old->Close();
    if (!sock->Open(ec)) return nullptr;
    std::error_code lingerError;
    if (!sock->SetLingerOff(lingerError)) Log::Warning("SO_LINGER: " + lingerError.message());
    std::weak_ptr<Link> weak = m_kLink;
    uint64_t generation = sock->Generation();
    if (!sock->StartConnect(
            ipv4, m_nPort, [weak, generation](std::error_code result) { Link::OnConnect(weak, generation, result); },
            ec))
        return nullptr;
    return sock;
}

// Resolves the selected host and starts a connection to its first IPv4 address. An empty host list
// or a failed lookup leads to the reconnect question, while a failure to start a connection sets
// ERROR.
void ZQSocket::Connect(RECEIVEFUCION greeting) {
    if (m_szIP.empty()) {
        Log::Error("서버가 정해지지 않았음");
        ExitGame();
        return;
    }
    NetState(N_STATE::CONNECTING);
    // a greeting callback that still waits (a request whose connection broke
    // before its greeting) stays: it sends that request on the next greeting
    m_FuctionList.try_emplace("Connectok", std::move(greeting));
    const std::string host = GetIP();
    Log::Info("connecting " + host);
    engine::HostLookup lookup = engine::HostResolver::Resolve(host);
    if (!lookup.ok) {
        Log::Error(lookup.error);
        ExitGame();
        return;
    }
    // Set before the socket starts, since OnConnect drops a completion that finds it false.
    m_kLink->m_bConnectflag = true;
    std::string ipv4;
    for (const auto& a : lookup.addresses)
        if (engine::IsIPv4Literal(a)) {
            ipv4 = a;
            break;
        }
    if (ipv4.empty()) {
        ErrorException("the host " + host + " has no IPv4 address");
        return;
    }
    std::error_code ec;
    if (StartSocket(ipv4, ec)) return;
    Log::Info("Error" + ec.message());
    // A host given as an IPv4 literal gets a second try with that literal; a host name does not.
    if (!engine::IsIPv4Literal(host)) {
        ErrorException("cannot connect to " + host + ": " + ec.message());
        return;
    }
    if (!StartSocket(host, ec)) ErrorException("cannot connect to " + host + ": " + ec.message());
}

void ZQSocket::ExitGame() {
    // The state QUIT marks an open question, so a repeated call does not put up a second box.
    if (NetState() == N_STATE::QUIT) return;
    NetState(N_STATE::QUIT);
    engine::Handle<ZQSocket> self(this);
    MessageBoxDlg::Ask(
        [self] {
            if (ZQSocket* s = self.Get()) {
                // With the mark cleared and the state ERROR, the next Update starts a full
                // reconnection.
                s->m_kLink->m_bReConnect = false;
                s->NetState(N_STATE::ERROR);
            }
        },
        [] { QuitApp(); }, "재접속", "다시 접속하시겠습니까?");
}

// The state moves from ERROR to CONNECTING before the routine's first wait, so CanSend refuses
// requests in that gap.
void ZQSocket::OnReConnect() {
    m_kLink->m_bReConnect = true;
    StopCoroutine("N_TimeOut");
    // a connection that came up and broke again before the previous routine
    // saw it leaves that routine running: one reconnection at a time
    StopCoroutine("N_IReConnect");
    NetState(N_STATE::CONNECTING);
    StartCoroutine("N_IReConnect");
}

// Tries three times, each with up to about 3 seconds for the greeting and a pause of 2, so without
// an answer roughly 15 seconds pass before the player is asked to restart.
engine::Routine ZQSocket::N_IReConnect() {
    co_await engine::WaitForSeconds(0.1f);
    // an attempt counts once the server has greeted: a server that accepts
    // and never greets fails its attempts like one that refuses
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The host moves on before each attempt: with two hosts and index 0 the attempts go to 1,
        // 0 and 1. With one host it stays at 0.
        if (!m_szIP.empty()) m_nSelectSocket = (m_nSelectSocket + 1) % static_cast<int>(m_szIP.size());
        Connect(GreetingHandler());
        const float began = engine::Time::time();
        for (;;) {
            if (IsGreeted()) co_return;
            if (engine::Time::time() - began > 3.0f) break;
            co_await engine::NextFrame();
        }
        co_await engine::WaitForSeconds(2.0f);
        // A greeting that arrives during the pause still counts, so a slow connection is not
        // thrown away for a new attempt.
        if (IsGreeted()) co_return;
    }
    if (IsGreeted()) co_return;
    // this transport starts no further reconnection (an attempt that
    // connected without a greeting had cleared the mark)
    m_kLink->m_bReConnect = true;
    AskRestart();
}

void ZQSocket::AskRestart() {
    MessageBoxDlg::Ask(
        [] {
            if (auto* root = ZQMainGame::Instance()) root->ResetGame();
            else engine::SceneManager::LoadScene("LoadGame");
        },
        [] { QuitApp(); }, "재접속", "다시 접속하시겠습니까?");
}

// One step per frame: start a reconnection after an error, otherwise parse what came in and then
// check two timeouts, a stalled partial frame and a missing greeting. Callbacks of replies and
// pushes run from here, on the main loop.
void ZQSocket::Update() {
    N_STATE s = NetState();
    if (!m_kLink->m_bReConnect && s == N_STATE::ERROR) {
        OnReConnect();
        return;
    }
    if (s != N_STATE::CONNECTED) return;
    uint64_t generation = 0;
    {
        std::lock_guard lock(m_kLink->m_kSocketLock);
        if (!m_kLink->m_Socket) return;
        generation = m_kLink->m_Socket->Generation();
    }
    ParsePass();
    // A refused frame or a callback may have ended the connection during the pass.
    if (NetState() != N_STATE::CONNECTED) return;
    // a server that sends the start of a frame and falls silent would hold
    // the game for ever; an empty buffer never times out
    const uint64_t received = m_kLink->m_nReceived;
    const double now = engine::Time::unscaledTimeAsDouble();
    // The clock restarts when the connection changes, bytes arrive or no partial frame is held, so
    // it measures unbroken silence in the middle of a frame.
    if (generation != m_nPartialGeneration || received != m_nPartialReceived || !HoldsPartialFrame()) {
        m_nPartialGeneration = generation;
        m_nPartialReceived = received;
        m_fPartialSince = now;
    } else if (now - m_fPartialSince >= kPartialFrameSeconds) {
        m_kLink->Error(generation, "an incomplete frame got no byte for " +
                                       std::to_string(ZQWhole::ToInt(kPartialFrameSeconds)) + " s");
        return;
    }
    // a server that accepts and never greets would hold the title for ever
    if (!m_FuctionList.count("Connectok")) return;
    // The greeting's clock starts at the first Update that sees this generation, so each new
    // connection gets the full time.
    if (generation != m_nGreetingGeneration) {
        m_nGreetingGeneration = generation;
        m_fGreetingSince = engine::Time::time();
    } else if (engine::Time::time() - m_fGreetingSince >= kGreetingSeconds) {
        m_kLink->Error(generation, "no greeting " + std::to_string(ZQWhole::ToInt(kGreetingSeconds)) + " s after the connect");
    }
}

// Handles up to kFramesPerPass frames; the rest wait for the next pass. The receive lock is held
// while callbacks run, so they may send but must not call BufferedBytes, HoldsPartialFrame,
// FeedReceived or WaitForServer, which take the same non-recursive lock.
int ZQSocket::ParsePass() {
    std::unique_lock lock(m_kLink->m_kReceiveLock);
    engine::Bytes& buffer = m_kLink->m_kReceiveArray;
    std::size_t& leftover = m_kLink->m_nLeftover;
    std::size_t head = 0;
    // trimmed from the front once, also when a callback throws
    struct Trim {
        engine::Bytes& buffer;
        std::size_t& head;
        ~Trim() { buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(head, buffer.size()))); }
    } trim{buffer, head};
    int handled = 0;
    for (int i = 0; i < kFramesPerPass; ++i) {
        const bool old = leftover > 0;
        Frame f = ReadFrame(buffer.data() + head, buffer.size() - head);
        if (f.kind == Frame::Kind::Partial) break;
        if (f.kind == Frame::Kind::Broken) {
            if (old) {
                // damage the last connection left ends its bytes, not this connection
                Log::Warning("ZQSocket: frame of the last connection refused: " + f.error);
                // The rest of the old bytes is skipped in one step, and parsing goes on with the
                // first byte of the present connection.
                head += leftover;
                leftover = 0;
                continue;
            }
            Log::Warning("ZQSocket: frame refused: " + f.error);
            // The stream cannot be trusted after a refused frame, so all its bytes go and the
            // connection ends in ERROR.
            buffer.clear();
            head = 0;
            ErrorException(f.error);
            break;
        }
        // Moved on before any callback, so a frame whose callback throws is not handled a second
        // time.
        head += f.length;
        // With 120 leftover bytes and a frame of 50, 70 remain to be treated as the old
        // connection's.
        if (old) leftover -= std::min(leftover, f.length);
        ++ReceivePacket;
        ReceivePacketSize += static_cast<int>(f.length);
        N_StopTimeOut();
        ++handled;
        // the last connection's greeting does not greet this one
        if (old && IsGreeting(f.document)) continue;
        // A frame may hold both fields: the reply's callback runs first, then the push handler.
        if (f.document->Has("Func")) RunFuction(f.document);
        if (Json msg = f.document->Get("Msg")) {
            std::string name = msg->ToText();
            auto* manager = ZQSocketManager::Instance();
            if (!manager || !manager->DispatchPush(name, f.document))
                Log::Error("ZQSocket: no push handler named \"" + name + "\"");
        }
    }
    // what the last connection left is handled: what it never answered is lost
    if (leftover == 0)
        if (uint64_t before = m_kLink->m_nLostBefore.exchange(0)) DropLost(before);
    // The exchange above zeroes the mark, so lost requests are reported once per connection. The
    // count includes an old greeting that was skipped.
    return handled;
}

// Runs the callback filed under the document's "Func" id. An unknown or already answered id is
// ignored.
void ZQSocket::RunFuction(const Json& document) {
    std::string id = document->Get("Func")->ToText();
    auto it = m_FuctionList.find(id);
    if (it == m_FuctionList.end()) return;
    // Removed before the callback runs, so a request that has its answer can no longer be reported
    // lost.
    m_kTracked.erase(id);  // answered
    // a copy: the callback may send, which adds entries to the table
    RECEIVEFUCION callback = it->second;
    if (callback) callback(document);
    // Removed after the callback, which keeps "Connectok" present while the greeting is handled.
    // It is looked up by id again because the callback may have changed the table.
    m_FuctionList.erase(id);
}

// Waits until bytes arrive or the state changes, for at most max. True means there is something to
// look at, false that the time ran out.
bool ZQSocket::WaitForServer(std::chrono::microseconds max) {
    Link& link = *m_kLink;
    std::unique_lock lock(link.m_kWakeLock);
    // Read before the buffer is checked: bytes that arrive after the check raise the count, so the
    // wait below returns instead of sleeping through them.
    const uint64_t seen = link.m_nWakes;
    lock.unlock();
    // what arrived before the count was read is in the buffer already
    if (BufferedBytes() > 0) return true;
    lock.lock();
    return link.m_kWake.wait_for(lock, max, [&] { return link.m_nWakes != seen; });
}

bool ZQSocket::HoldsPartialFrame() const {
    std::lock_guard lock(m_kLink->m_kReceiveLock);
    const engine::Bytes& buffer = m_kLink->m_kReceiveArray;
    // Whole frames left by the per-pass limit do not count as partial; a tail that is incomplete
    // or has a bad length does.
    return !buffer.empty() && WholeFramesPrefix(buffer.data(), buffer.size()) < buffer.size();
}

std::size_t ZQSocket::BufferedBytes() const {
    std::lock_guard lock(m_kLink->m_kReceiveLock);
    return m_kLink->m_kReceiveArray.size();
}

// Appends bytes as if they had been received, but without raising m_nReceived or waking a waiter.
void ZQSocket::FeedReceived(const uint8_t* data, std::size_t size) {
    std::lock_guard lock(m_kLink->m_kReceiveLock);
    m_kLink->m_kReceiveArray.insert(m_kLink->m_kReceiveArray.end(), data, data + size);
}

// ---------------------------------------------------------------- dormant

ZQSocket::PacketData::PacketData(ZQSocket& transport, const Json& document, RECEIVEFUCION callback)
    : m_bReceive(static_cast<bool>(callback)) {
    // Files the callback under a fresh id as MakeSendBuffer does, but at the moment the packet is
    // built rather than when it is sent.
    if (callback) {
        std::string id = transport.GetUniqFuncname();
        document->Add("Func", id);
        transport.m_FuctionList.try_emplace(id, std::move(callback));
    }
    if (auto frame = MakeFrame(document)) m_SendArray = std::move(*frame);
}

// Empties m_DataList once per frame while connected, oldest packet first, and passes each sent
// packet to N_StartTimeOut.
engine::Routine ZQSocket::N_ISend() {
    for (;;) {
        if (NetState() == N_STATE::CONNECTED) {
            std::shared_ptr<engine::TcpSocket> sock;
            {
                std::lock_guard lock(m_kLink->m_kSocketLock);
                sock = m_kLink->m_Socket;
            }
            while (sock && !m_DataList.empty()) {
                if (!sock->IsConnected()) {
                    NetState(N_STATE::ERROR);
                    break;
                }
                PacketData packet = std::move(m_DataList.front());
                m_DataList.erase(m_DataList.begin());
                std::weak_ptr<Link> weak = m_kLink;
                uint64_t generation = sock->Generation();
                if (!sock->StartSend(packet.m_SendArray,
                                     [weak, generation](std::error_code ec) { Link::OnSent(weak, generation, ec); })) {
                    ErrorException("a queued frame could not be sent");
                    break;
                }
                N_StartTimeOut(std::move(packet));
            }
        }
        co_await engine::NextFrame();
    }
}

void ZQSocket::N_StartTimeOut(PacketData packet) {
    StopCoroutine("N_TimeOut");
    // Read before the packet is moved into the list. Each send restarts the timer, and a packet
    // that expects no reply leaves it stopped.
    bool expects = packet.m_bReceive;
    m_CheckData.push_back(std::move(packet));
    if (expects && NetState() == N_STATE::CONNECTED) StartCoroutine("N_TimeOut");
}

void ZQSocket::N_StopTimeOut() {
    // the list stays empty in the game, so this does nothing per frame
    if (m_CheckData.empty()) return;
    // Frames carry no link to a packet here, so whichever frame arrives ticks off the oldest one.
    m_CheckData.erase(m_CheckData.begin());
    StopCoroutine("N_TimeOut");
}

engine::Routine ZQSocket::N_TimeOut() {
    co_await engine::WaitForSecondsRealtime(3.0f);
    Log::Info("Time out 서버연결 실패!");
    // Leaves the rest to Update, which answers ERROR with a reconnection.
    NetState(N_STATE::ERROR);
}

// Puts the packets that still await a reply back in the queue that N_ISend empties.
void ZQSocket::Connectok(const Json&) {
    for (auto& p : m_CheckData) m_DataList.push_back(p);
}

void ZQSocket::SendPing() {
    // One ping at a time: the mark stays until the reply's callback clears it.
    if (m_bPing) return;
    m_bPing = true;
    Json doc = engine::MakeObject();
    doc->Add("File", "./file/ping");
    engine::Handle<ZQSocket> self(this);
    Send(doc, [self](const Json&) {
        if (ZQSocket* s = self.Get()) s->m_bPing = false;
    });
}

engine::Routine ZQSocket::IPing() {
    for (;;) {
        // Waits first, so the first ping leaves one Pingtime after the start.
        co_await engine::WaitForSeconds(Pingtime);
        SendPing();
    }
}

// Closes the connection, waits a tenth of a second and then runs the action, if there is one.
engine::Routine ZQSocket::IConnect(CallBackFunction action) {
    Close();
    co_await engine::WaitForSeconds(0.1f);
    if (action) action();
}

ENGINE_METHODS(ZQSocket, ENGINE_METHOD(ZQSocket, N_IReConnect), ENGINE_METHOD(ZQSocket, N_ISend),
               ENGINE_METHOD(ZQSocket, N_TimeOut), ENGINE_METHOD(ZQSocket, IPing))

bool ZQSocket::AwaitingServer() const {
    N_STATE st = NetState();
    // While connected, an entry left in the table is a reply or a greeting still to come.
    return st == N_STATE::CONNECTING || IsSending() || (st == N_STATE::CONNECTED && !m_FuctionList.empty());
}
