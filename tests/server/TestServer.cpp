// The network side of the loopback test server: acceptors on every bound
// address with one port, a reader and a writer per connection, the frame
// codec (independent of the game's own) and the test controls.
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <future>

#include "engine/Bson.h"
#include "tests/server/ServerImpl.h"

namespace zqserver {

using engine::Bytes;
using engine::Json;

namespace {

constexpr int32_t kMaxFrame = 16 << 20;

Bytes Deflate(const Bytes& in, int level = Z_DEFAULT_COMPRESSION) {
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), level) != Z_OK) return {};
    out.resize(size);
    return out;
}

// A request's document may be up to 1 MiB; its frame, deflated, a little more.
constexpr std::size_t kMaxDocument = 1 << 20;
constexpr int32_t kMaxRequestFrame = 4 + static_cast<int32_t>(kMaxDocument + (kMaxDocument >> 12) + (kMaxDocument >> 14) + 64);

enum class Inflated { Whole, Damaged, PastCap };

// The whole body must be one zlib stream, checksum included, inflating to
// at most kMaxDocument bytes.
Inflated Inflate(const uint8_t* data, std::size_t size, Bytes& out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return Inflated::Damaged;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    uint8_t work[16384];
    int rc = Z_OK;
    bool past = false;
    while (rc == Z_OK) {
        z.next_out = work;
        z.avail_out = sizeof work;
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), work, work + (sizeof work - z.avail_out));
        if (out.size() > kMaxDocument) {
            past = true;
            break;
        }
        if (rc == Z_BUF_ERROR) break;
    }
    bool ok = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (past) {
        Bytes().swap(out);
        return Inflated::PastCap;
    }
    return ok ? Inflated::Whole : Inflated::Damaged;
}

Bytes WithLength(const Bytes& body, int32_t length) {
    Bytes frame;
    frame.reserve(body.size() + 4);
    auto u = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<uint8_t>(u >> (8 * i)));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

int32_t LengthOf(const uint8_t* p) {
    uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                 static_cast<uint32_t>(p[3]) << 24;
    int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

// ---- raw BSON walk: every element's type, bounds-checked ----

bool Walk(const uint8_t* d, std::size_t size, const std::string& prefix, int depth,
          std::vector<std::pair<std::string, uint8_t>>& out) {
    if (depth > 64 || size < 5) return false;
    int32_t total = 0;
    std::memcpy(&total, d, 4);
    if (total < 5 || static_cast<std::size_t>(total) > size) return false;
    std::size_t i = 4, end = static_cast<std::size_t>(total) - 1;
    while (i < end) {
        uint8_t type = d[i++];
        std::size_t nameEnd = i;
        while (nameEnd < end && d[nameEnd] != 0) ++nameEnd;
        if (nameEnd >= end) return false;
        std::string name(reinterpret_cast<const char*>(d + i), nameEnd - i);
        i = nameEnd + 1;
        std::string path = prefix.empty() ? name : prefix + "." + name;
        out.emplace_back(path, type);
        auto need = [&](std::size_t n) { return i + n <= end; };
        int32_t len = 0;
        switch (type) {
            case 0x01: case 0x09: case 0x11: case 0x12:
                if (!need(8)) return false;
                i += 8;
                break;
            case 0x10:
                if (!need(4)) return false;
                i += 4;
                break;
            case 0x08:
                if (!need(1)) return false;
                i += 1;
                break;
            case 0x0A:
                break;
            case 0x07:
                if (!need(12)) return false;
                i += 12;
                break;
            case 0x02:
                if (!need(4)) return false;
                std::memcpy(&len, d + i, 4);
                if (len < 1 || !need(4 + static_cast<std::size_t>(len))) return false;
                i += 4 + static_cast<std::size_t>(len);
                break;
            case 0x05:
                if (!need(5)) return false;
                std::memcpy(&len, d + i, 4);
                if (len < 0 || !need(5 + static_cast<std::size_t>(len))) return false;
                i += 5 + static_cast<std::size_t>(len);
                break;
            case 0x03: case 0x04:
                if (!need(4)) return false;
                std::memcpy(&len, d + i, 4);
                if (len < 5 || !need(static_cast<std::size_t>(len))) return false;
                if (!Walk(d + i, static_cast<std::size_t>(len), path, depth + 1, out)) return false;
                i += static_cast<std::size_t>(len);
                break;
            default:
                return false;
        }
    }
    return i == end && d[end] == 0;
}

}  // namespace

std::vector<std::pair<std::string, uint8_t>> BsonElementTypes(const Bytes& bson) {
    std::vector<std::pair<std::string, uint8_t>> out;
    if (!Walk(bson.data(), bson.size(), "", 0, out)) out.emplace_back("<malformed>", 0);
    return out;
}

const char* DamageName(Damage d) {
    switch (d) {
        case Damage::ShortLength: return "length below 4";
        case Damage::BadZlib: return "bad zlib";
        case Damage::BadAdler: return "bad Adler-32";
        case Damage::NotBson: return "body not BSON";
        case Damage::Oversized: return "oversized length";
        case Damage::BytesAfterStream: return "bytes after the zlib stream";
        case Damage::BytesAfterDocument: return "bytes after the BSON document";
        case Damage::InflatesPastCap: return "document past 16 MiB";
    }
    return "?";
}

std::string Short(const std::string& id) { return id.size() <= 4 ? id : id.substr(0, 4) + "…"; }

Bytes TestServer::Frame(const Json& document) {
    Bytes body = Deflate(engine::BsonEncode(*document));
    return WithLength(body, static_cast<int32_t>(body.size() + 4));
}

Bytes TestServer::DamagedFrame(Damage kind) {
    Json doc = engine::MakeObject();
    doc->Add("Msg", "AddUser");
    Bytes good = Frame(doc);
    switch (kind) {
        case Damage::ShortLength: return {3, 0, 0, 0, 0x78, 0x9C};
        case Damage::BadZlib: {
            Bytes body{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11, 0x22, 0x33, 0x44};
            return WithLength(body, static_cast<int32_t>(body.size() + 4));
        }
        case Damage::BadAdler: good.back() ^= 0xFF; return good;
        case Damage::NotBson: {
            Bytes text{'n', 'o', 't', ' ', 'a', ' ', 'b', 's', 'o', 'n', ' ', 'd', 'o', 'c'};
            Bytes body = Deflate(text);
            return WithLength(body, static_cast<int32_t>(body.size() + 4));
        }
        case Damage::Oversized: {
            Bytes frame = good;
            auto u = static_cast<uint32_t>(kMaxFrame + 1);
            for (int i = 0; i < 4; ++i) frame[static_cast<std::size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
            return frame;
        }
        case Damage::BytesAfterStream: {
            Bytes body = Deflate(engine::BsonEncode(*doc));
            body.insert(body.end(), {0x05, 0x00, 0x00, 0x00, 0x00});
            return WithLength(body, static_cast<int32_t>(body.size() + 4));
        }
        case Damage::BytesAfterDocument: {
            Bytes bson = engine::BsonEncode(*doc);
            bson.insert(bson.end(), {0x05, 0x00, 0x00, 0x00, 0x00});
            Bytes body = Deflate(bson);
            return WithLength(body, static_cast<int32_t>(body.size() + 4));
        }
        case Damage::InflatesPastCap: {
            doc->Add("Pad", std::string(static_cast<std::size_t>(kMaxFrame), 'x'));
            return Frame(doc);
        }
    }
    return good;
}

// ---------------------------------------------------------------- network

void TestServer::Impl::Log(const std::string& line) const {
    if (options.verbose) std::fprintf(stderr, "zqserver: %s\n", line.c_str());
}

void TestServer::Impl::Accept(asio::ip::tcp::acceptor& acceptor) {
    auto c = std::make_shared<Connection>(io);
    acceptor.async_accept(c->socket, [this, c, &acceptor](asio::error_code ec) {
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            // out of descriptors the same error comes back at once: wait before the next try
            Log("accept failed: " + ec.message());
            auto timer = std::make_shared<asio::steady_timer>(io, std::chrono::milliseconds(100));
            timer->async_wait([this, timer, &acceptor](asio::error_code e) {
                if (!e && acceptor.is_open()) Accept(acceptor);
            });
            return;
        }
        asio::error_code ignored;
        // a reply goes out at once, not after the client's delayed acknowledgement
        c->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        c->localAddress = c->socket.local_endpoint(ignored).address().to_string();
        Greeting mode;
        int delay;
        bool full;
        {
            std::lock_guard lock(mutex);
            c->id = ++accepted;
            full = static_cast<int>(connections.size()) >= options.maxConnections;
            if (!full) {
                connections.push_back(c);
                if (options.keepRecords) addresses.push_back(c->localAddress);
            }
            mode = greeting;
            delay = greetingDelayMs;
            if (!full && mode == Greeting::Hold) {
                std::erase_if(heldGreetings, [](const auto& w) { return w.expired(); });
                heldGreetings.push_back(c);
            }
        }
        if (full) {
            {
                std::lock_guard lock(mutex);
                Refused("connection " + std::to_string(c->id) + ": already " +
                        std::to_string(options.maxConnections) + " open connections");
            }
            c->socket.close(ignored);
            c->closed = true;
            changed.notify_all();
            Accept(acceptor);
            return;
        }
        changed.notify_all();
        Log("connection " + std::to_string(c->id) + " on " + c->localAddress);
        if (mode == Greeting::Normal) {
            if (delay > 0) {
                auto timer = std::make_shared<asio::steady_timer>(io, std::chrono::milliseconds(delay));
                timer->async_wait([this, c, timer](asio::error_code) { Greet(c); });
            } else {
                Greet(c);
            }
        }
        Arm(c);
        Read(c);
        Accept(acceptor);
    });
}

void TestServer::Impl::Arm(const std::shared_ptr<Connection>& c) {
    if (c->closed) return;
    const bool inFrame = !c->inbox.empty();
    const int ms = inFrame ? options.stallTimeoutMs : options.idleTimeoutMs;
    c->deadline.expires_after(std::chrono::milliseconds(ms));
    std::weak_ptr<Connection> weak = c;
    c->deadline.async_wait([this, weak, inFrame, ms](asio::error_code ec) {
        auto c = weak.lock();
        if (ec || !c || c->closed) return;
        std::string why = inFrame ? "no byte of the frame for " + std::to_string(ms) + " ms"
                                  : "nothing for " + std::to_string(ms) + " ms";
        {
            std::lock_guard lock(mutex);
            Refused("connection " + std::to_string(c->id) + ": " + why);
        }
        Drop(c, why);
    });
}

void TestServer::Impl::Greet(const std::shared_ptr<Connection>& c) {
    if (c->closed) return;
    Json hello = engine::MakeObject();
    hello->Add("Func", "Connectok");
    Write(c, Frame(hello), 1);
}

void TestServer::Impl::Write(const std::shared_ptr<Connection>& c, Bytes bytes, int frames) {
    if (c->closed) return;
    c->outbox.push_back({std::move(bytes), frames});
    if (!c->writing) WriteNext(c);
}

// One write at a time per connection, in order.
void TestServer::Impl::WriteNext(const std::shared_ptr<Connection>& c) {
    if (c->closed || c->outbox.empty()) {
        c->writing = false;
        if (c->closeWhenWritten) Drop(c, "closing once written");
        return;
    }
    c->writing = true;
    asio::async_write(c->socket, asio::buffer(c->outbox.front().bytes), [this, c](asio::error_code ec, std::size_t) {
        int frames = c->outbox.empty() ? 0 : c->outbox.front().frames;
        if (!c->outbox.empty()) c->outbox.pop_front();
        if (ec) {
            c->writing = false;
            Drop(c, "write failed: " + ec.message());
            return;
        }
        c->framesSent += frames;
        int limit;
        {
            std::lock_guard lock(mutex);
            limit = closeAfter;
        }
        if (limit >= 0 && c->framesSent >= limit) {
            c->writing = false;
            Drop(c, "closing after " + std::to_string(c->framesSent) + " frames");
            return;
        }
        WriteNext(c);
    });
}

void TestServer::Impl::Drop(const std::shared_ptr<Connection>& c, const std::string& why) {
    if (c->closed) return;
    c->closed = true;
    asio::error_code ignored;
    c->deadline.cancel();
    c->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    c->socket.close(ignored);
    c->outbox.clear();
    Bytes().swap(c->inbox);
    {
        std::lock_guard lock(mutex);
        std::erase(connections, c);
    }
    Log("connection " + std::to_string(c->id) + " closed: " + why);
    changed.notify_all();
}

void TestServer::Impl::Read(const std::shared_ptr<Connection>& c) {
    c->socket.async_read_some(asio::buffer(c->buffer), [this, c](asio::error_code ec, std::size_t n) {
        if (ec || n == 0) {
            Drop(c, ec ? ec.message() : "end of stream");
            return;
        }
        if (c->closed || c->loggedOut) return;
        c->inbox.insert(c->inbox.end(), c->buffer.begin(), c->buffer.begin() + static_cast<std::ptrdiff_t>(n));
        std::size_t head = 0;
        for (;;) {
            if (c->inbox.size() - head < 4) break;
            int32_t length = LengthOf(c->inbox.data() + head);
            std::string refused;
            if (length < 4) refused = "frame length " + std::to_string(length);
            else if (length > kMaxRequestFrame)
                refused = "a request frame of " + std::to_string(length) + " bytes, past 1 MiB";
            if (!refused.empty()) {
                {
                    std::lock_guard lock(mutex);
                    Refused(refused);
                }
                Drop(c, refused + " refused");
                return;
            }
            if (c->inbox.size() - head < static_cast<std::size_t>(length)) break;
            Bytes bson;
            Json doc;
            Inflated inflated = Inflate(c->inbox.data() + head + 4, static_cast<std::size_t>(length) - 4, bson);
            bool ok = inflated == Inflated::Whole;
            if (ok) {
                try {
                    std::size_t used = 0;
                    doc = engine::BsonDecode(bson, &used);
                    ok = used == bson.size() && doc && doc->IsObject();
                } catch (const engine::BsonError&) {
                    ok = false;
                }
            }
            head += static_cast<std::size_t>(length);
            if (!ok) {
                refused = inflated == Inflated::PastCap ? "a request document past 1 MiB" : "damaged frame";
                {
                    std::lock_guard lock(mutex);
                    Refused(refused);
                }
                Drop(c, refused + " refused");
                return;
            }
            bool more = false;
            try {
                more = Serve(c, doc, std::move(bson));
            } catch (const std::exception& e) {
                // the request was handled (or refused) already; this is its reply's own fault
                {
                    std::lock_guard lock(mutex);
                    Refused(std::string("a reply that cannot be sent: ") + e.what());
                }
                Drop(c, "a reply that cannot be sent");
            }
            if (!more || c->closed) return;
        }
        c->inbox.erase(c->inbox.begin(), c->inbox.begin() + static_cast<std::ptrdiff_t>(head));
        // a long frame's buffer goes once it is handled
        if (c->inbox.empty() && c->inbox.capacity() > 65536) Bytes().swap(c->inbox);
        Arm(c);
        Read(c);
    });
}

bool TestServer::Impl::Serve(const std::shared_ptr<Connection>& c, const Json& doc, Bytes bson) {
    Json file = doc->Get("File");
    std::string path = file && file->IsText() ? file->AsText() : std::string();
    std::string script = path.rfind("./file/", 0) == 0 ? path.substr(7) : std::string();
    Json reply;
    Rule rule;
    bool closeBefore = false, closeAfter = false;
    const Session before = c->session;
    const int64_t account = c->session.idx;
    {
        std::lock_guard lock(mutex);
        if (options.keepRecords) requests.push_back({c->id, script, doc, std::move(bson)});
        auto r = rules.find(script);
        if (r != rules.end()) {
            rule = r->second;
            if (r->second.closeBefore > 0) {
                --r->second.closeBefore;
                closeBefore = true;
            } else if (r->second.closeAfter > 0) {
                --r->second.closeAfter;
                closeAfter = true;
            }
        }
        if (!closeBefore)
            reply = script.empty() ? Refuse("no \"./file/\" script in \"File\"") : Handle(c->session, script, doc);
        // the requests that are in by then commit together, replies or not
        if (!flushPosted && store->Unflushed()) {
            flushPosted = true;
            asio::post(io, [this] { Flush(); });
        }
    }
    changed.notify_all();
    Log("connection " + std::to_string(c->id) + " " + (script.empty() ? Short(path) : script));
    if (closeBefore) {
        Drop(c, "closing on " + script + " before its reply");
        return false;
    }
    if (c->session.idx && c->session.idx != account) TakeOver(c);
    Json func = doc->Get("Func");
    if (closeAfter) c->closeWhenWritten = true;
    if (!func || rule.silent) {
        if (closeAfter) {
            if (!c->writing) WriteNext(c);
            return false;
        }
        return true;
    }
    if (!reply) reply = engine::MakeObject();
    Json out = engine::MakeObject();
    if (rule.unknownId) out->Add("Func", "987654321");
    else if (rule.funcAsNumber) out->Add("Func", static_cast<int64_t>(std::strtoll(func->ToText().c_str(), nullptr, 10)));
    else out->Add("Func", func->Clone());
    for (const auto& [k, v] : reply->Members())
        if (k != "Func") out->Add(k, v->Clone());
    if (rule.push)
        for (const auto& [k, v] : rule.push->Members())
            if (!out->Has(k)) out->Add(k, v->Clone());
    Reply(c, out->Get("Func"), Frame(out), rule.twice, before);
    return !closeAfter;  // nothing more is read on a connection closing after its reply
}

void TestServer::Impl::Reply(const std::shared_ptr<Connection>& c, const Json& func, Bytes frame, bool twice,
                             const Session& before) {
    bool hold;
    {
        std::lock_guard lock(mutex);
        hold = flushPosted;
        if (hold) held.push_back({c, func->Clone(), std::move(frame), twice, before});
    }
    if (hold) return;
    if (twice) Write(c, frame, 1);
    Write(c, std::move(frame), 1);
}

void TestServer::Impl::Flush() {
    std::vector<HeldReply> replies;
    std::string failure;
    {
        std::lock_guard lock(mutex);
        flushPosted = false;
        replies.swap(held);
        try {
            store->Flush();
        } catch (const StoreError& e) {
            failure = e.what();
            Refused(std::to_string(replies.size()) + " requests not kept: " + failure);
        }
    }
    std::set<Connection*> restored;
    for (auto& r : replies) {
        auto c = r.connection.lock();
        if (!c) continue;
        if (failure.empty()) {
            if (r.twice) Write(c, r.frame, 1);
            Write(c, std::move(r.frame), 1);
            continue;
        }
        // none of the connection's requests since the last commit is kept
        if (restored.insert(c.get()).second) c->session = r.before;
        Json out = engine::MakeObject();
        out->Add("Func", r.func);
        out->Add("Result", "fail");
        out->Add("Error", "not kept: " + failure);
        Write(c, Frame(out), 1);
    }
}

void TestServer::Impl::TakeOver(const std::shared_ptr<Connection>& c) {
    std::vector<std::shared_ptr<Connection>> older;
    {
        std::lock_guard lock(mutex);
        for (auto& other : connections)
            if (other != c && !other->closed && other->session.idx == c->session.idx) older.push_back(other);
    }
    for (auto& other : older) {
        Log("connection " + std::to_string(other->id) + " logged out: account " + std::to_string(c->session.idx) +
            " logged in on connection " + std::to_string(c->id));
        other->session = Session{};
        other->loggedOut = true;
        other->closeWhenWritten = true;
        Json push = engine::MakeObject();
        push->Add("Msg", "ExitGame");
        Write(other, Frame(push), 1);
    }
}

std::shared_ptr<Connection> TestServer::Impl::Newest() {
    std::lock_guard lock(mutex);
    for (auto it = connections.rbegin(); it != connections.rend(); ++it)
        if (!(*it)->closed) return *it;
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

TestServer::TestServer() : TestServer(Options{}) {}
TestServer::TestServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {
    if (impl_->options.db.empty()) impl_->store = MakeMemoryStore();
}
TestServer::~TestServer() { Stop(); }

bool TestServer::Start(std::string* error) {
    auto& m = *impl_;
    if (m.running) return true;
    if (!m.store) {
        try {
            m.store = OpenSqliteStore(m.options.db);
        } catch (const StoreError& e) {
            if (error) *error = e.what();
            return false;
        }
    }
    // one port on every address; an ephemeral port taken on a later address means another try
    for (int attempt = 0; attempt < 20; ++attempt) {
        m.acceptors.clear();
        m.bound.clear();
        int port = m.options.port;
        std::string failure;
        for (const auto& address : m.options.bind) {
            asio::error_code ec;
            auto ip = asio::ip::make_address(address, ec);
            if (ec) {
                if (error) *error = "bad bind address '" + address + "'";
                return false;
            }
            auto acceptor = std::make_unique<asio::ip::tcp::acceptor>(m.io);
            asio::ip::tcp::endpoint at(ip, static_cast<unsigned short>(port));
            acceptor->open(at.protocol(), ec);
            if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
            if (!ec) acceptor->bind(at, ec);
            if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
            if (ec) {
                failure = "cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message();
                break;
            }
            if (port == 0) port = acceptor->local_endpoint().port();
            m.acceptors.push_back(std::move(acceptor));
            m.bound.push_back(address);
        }
        if (failure.empty()) {
            m.port = port;
            break;
        }
        if (m.options.port != 0 || attempt == 19) {
            m.acceptors.clear();
            if (error) *error = failure;
            return false;
        }
    }
    m.io.restart();
    m.guard = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(m.io.get_executor());
    for (auto& a : m.acceptors) m.Accept(*a);
    m.thread = std::thread([&m] { m.io.run(); });
    m.running = true;
    return true;
}

void TestServer::Stop() {
    auto& m = *impl_;
    if (!m.running) return;
    auto done = std::make_shared<std::promise<void>>();
    asio::post(m.io, [&m, done] {
        for (auto& a : m.acceptors) {
            asio::error_code ignored;
            a->close(ignored);
        }
        std::vector<std::shared_ptr<Connection>> all;
        {
            std::lock_guard lock(m.mutex);
            all = m.connections;
        }
        for (auto& c : all) m.Drop(c, "server stopping");
        // what the store holds is made durable; the replies have nobody to go to
        m.Flush();
        done->set_value();
    });
    done->get_future().wait_for(std::chrono::seconds(5));
    m.guard.reset();
    m.io.stop();
    if (m.thread.joinable()) m.thread.join();
    m.acceptors.clear();
    {
        std::lock_guard lock(m.mutex);
        m.connections.clear();
        m.heldGreetings.clear();
    }
    m.running = false;
}

int TestServer::Port() const { return impl_->port; }
std::vector<std::string> TestServer::Bound() const { return impl_->bound; }

// ---------------------------------------------------------------- queries

std::vector<Request> TestServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<Request> TestServer::RequestsOf(const std::string& script) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<Request> out;
    for (auto& r : impl_->requests)
        if (r.script == script) out.push_back(r);
    return out;
}

std::size_t TestServer::RequestCount(const std::string& script) const {
    std::lock_guard lock(impl_->mutex);
    if (script.empty()) return impl_->requests.size();
    std::size_t n = 0;
    for (auto& r : impl_->requests) n += r.script == script;
    return n;
}

int TestServer::Connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

int TestServer::OpenConnections() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->connections.size());  // a closed one is erased
}

std::size_t TestServer::HeldConnections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->connections.size();
}

std::vector<std::string> TestServer::ConnectionAddresses() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->addresses;
}

std::vector<std::string> TestServer::Refusals() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->refusals;
}

bool TestServer::WaitForRequests(const std::string& script, std::size_t count, int timeoutMs) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        std::size_t n = 0;
        for (auto& r : impl_->requests) n += script.empty() || r.script == script;
        return n >= count;
    });
}

bool TestServer::WaitForConnections(int count, int timeoutMs) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return impl_->accepted >= count; });
}

bool TestServer::WaitForOpenConnections(int count, int timeoutMs) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return static_cast<int>(impl_->connections.size()) == count; });
}

// ---------------------------------------------------------------- behaviour

void TestServer::SetGreeting(Greeting mode) {
    std::lock_guard lock(impl_->mutex);
    impl_->greeting = mode;
}

void TestServer::ReleaseGreetings() {
    auto& m = *impl_;
    asio::post(m.io, [&m] {
        std::vector<std::weak_ptr<Connection>> held;
        {
            std::lock_guard lock(m.mutex);
            held.swap(m.heldGreetings);
        }
        for (auto& w : held)
            if (auto c = w.lock()) m.Greet(c);
    });
}

void TestServer::SetGreetingDelayMs(int ms) {
    std::lock_guard lock(impl_->mutex);
    impl_->greetingDelayMs = ms;
}

void TestServer::Silent(const std::string& script, bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules[script].silent = on;
}

void TestServer::ReplyTwice(const std::string& script, bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules[script].twice = on;
}

void TestServer::ReplyUnknownId(const std::string& script, bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules[script].unknownId = on;
}

void TestServer::FuncAsNumber(const std::string& script, bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules[script].funcAsNumber = on;
}

void TestServer::PushInReply(const std::string& script, Json push) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules[script].push = std::move(push);
}

void TestServer::CloseOnRequest(const std::string& script, bool afterReply) {
    std::lock_guard lock(impl_->mutex);
    ++(afterReply ? impl_->rules[script].closeAfter : impl_->rules[script].closeBefore);
}

void TestServer::CloseAfterFrames(int n) {
    std::lock_guard lock(impl_->mutex);
    impl_->closeAfter = n;
}

void TestServer::ClearBehaviour() {
    std::lock_guard lock(impl_->mutex);
    impl_->rules.clear();
    impl_->closeAfter = -1;
    impl_->greeting = Greeting::Normal;
    impl_->greetingDelayMs = 0;
}

void TestServer::SetMaintenance(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->maintenance = on;
}

void TestServer::SetClientVersion(int version) {
    std::lock_guard lock(impl_->mutex);
    impl_->clientVersion = version;
}

void TestServer::SetCsvFiles(Json list) {
    std::lock_guard lock(impl_->mutex);
    impl_->csvFiles = std::move(list);
}

void TestServer::SetListRows(const std::string& script, Json rows) {
    std::lock_guard lock(impl_->mutex);
    if (rows) impl_->listRows[script] = rows->Clone();
    else impl_->listRows.erase(script);
}

void TestServer::SetDay(int day) {
    std::lock_guard lock(impl_->mutex);
    // a new day closes the ranking period
    if (day > impl_->day && impl_->store) impl_->CloseRankingPeriod();
    impl_->day = day;
}

void TestServer::CloseRankingPeriod() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->store) impl_->CloseRankingPeriod();
}

void TestServer::SetClock(std::function<engine::DateTime()> now) {
    std::lock_guard lock(impl_->mutex);
    impl_->clock = std::move(now);
}

// ---------------------------------------------------------------- sending

bool TestServer::SendRaw(Bytes bytes) {
    auto c = impl_->Newest();
    if (!c) return false;
    auto& m = *impl_;
    asio::post(m.io, [&m, c, bytes = std::move(bytes)]() mutable { m.Write(c, std::move(bytes), 0); });
    return true;
}

bool TestServer::Push(const Json& document) {
    auto c = impl_->Newest();
    if (!c) return false;
    auto& m = *impl_;
    asio::post(m.io, [&m, c, frame = Frame(document)]() mutable { m.Write(c, std::move(frame), 1); });
    return true;
}

bool TestServer::SendFrames(const std::vector<Json>& documents) {
    auto c = impl_->Newest();
    if (!c) return false;
    Bytes all;
    for (auto& d : documents) {
        Bytes f = Frame(d);
        all.insert(all.end(), f.begin(), f.end());
    }
    auto& m = *impl_;
    int n = static_cast<int>(documents.size());
    asio::post(m.io, [&m, c, all = std::move(all), n]() mutable { m.Write(c, std::move(all), n); });
    return true;
}

bool TestServer::SendDamaged(Damage kind) { return SendRaw(DamagedFrame(kind)); }

void TestServer::CloseConnections(bool afterWrites) {
    auto& m = *impl_;
    asio::post(m.io, [&m, afterWrites] {
        std::vector<std::shared_ptr<Connection>> all;
        {
            std::lock_guard lock(m.mutex);
            all = m.connections;
        }
        for (auto& c : all) {
            if (afterWrites && (c->writing || !c->outbox.empty())) c->closeWhenWritten = true;
            else m.Drop(c, "closed by the test");
        }
    });
}

// ---------------------------------------------------------------- stored state

// A server whose file is not open yet has nothing stored.
int64_t TestServer::AccountOf(const std::string& loginId) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->store ? impl_->store->AccountOfLogin(loginId) : 0;
}

Json TestServer::User(int64_t idx) const {
    std::lock_guard lock(impl_->mutex);
    auto a = impl_->store ? impl_->store->Account(idx) : std::nullopt;
    return a ? a->row : nullptr;
}

bool TestServer::MoveSaveTime(int64_t idx, int64_t seconds) {
    std::lock_guard lock(impl_->mutex);
    Store* store = impl_->store.get();
    auto a = store ? store->Account(idx) : std::nullopt;
    Json saved = a ? a->row->Get("SaveTime") : nullptr;
    if (!saved || !saved->IsInt()) return false;
    Json row = a->row->Clone();
    row->Set("SaveTime", saved->AsInt() + seconds);
    store->Begin();
    try {
        store->SetRow(idx, row);
        store->Commit();
        store->Flush();
    } catch (const StoreError&) {
        store->Rollback();
        return false;
    }
    return true;
}

bool TestServer::SetRecord(int64_t idx, int64_t slot, const Json& record) {
    std::lock_guard lock(impl_->mutex);
    Store* store = impl_->store.get();
    if (!store || !store->Account(idx) || !record) return false;
    store->Begin();
    try {
        store->SetRecord(idx, slot, record->Clone());
        store->Commit();
        store->Flush();
    } catch (const StoreError&) {
        store->Rollback();
        return false;
    }
    return true;
}

Json TestServer::Inventory(int64_t idx) const {
    std::lock_guard lock(impl_->mutex);
    Json list = engine::MakeArray();
    if (impl_->store)
        for (auto& [slot, rec] : impl_->store->Inventory(idx)) list->Push(rec);
    return list;
}

std::vector<std::pair<std::string, std::string>> TestServer::Settings(int64_t idx) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->store ? impl_->store->Settings(idx) : PlayerSettings{};
}

std::vector<Json> TestServer::Collection(const std::string& name) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->store ? impl_->store->Documents(name) : std::vector<Json>{};
}

int64_t TestServer::AddDocument(const std::string& collection, const Json& doc) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->store || !doc || !doc->IsObject()) return 0;
    Store& store = *impl_->store;
    try {
        store.Begin();
        const int64_t id = store.NextDocument();
        Json row = engine::MakeObject();
        row->Add("_id", id);
        for (const auto& [k, v] : doc->Members())
            if (k != "_id") row->Add(k, v->Clone());
        store.SetDocument(collection, row);
        store.Commit();
        store.Flush();
        return id;
    } catch (const StoreError& e) {
        store.Rollback();
        impl_->Log(std::string("document not kept: ") + e.what());
        return 0;
    }
}

void TestServer::FailStoreWriteAfter(int n) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->store) impl_->store->FailAfterWrites(n);
}

}  // namespace zqserver
