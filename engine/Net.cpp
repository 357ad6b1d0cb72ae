/*
 * Drives TCP sockets from a single worker thread and answers host lookups on the calling thread. A
 * socket's public calls check atomic flags, then hand the work to the worker, which alone touches
 * the write queue. The work holds the shared Impl, which can thus outlive its TcpSocket until the
 * last completion is gone. The order is Open, StartConnect, then StartRead and StartSend once the
 * connected flag is set; Close is final. Lookup state and held connects sit behind a mutex each.
 */
#include "engine/Net.h"

#include <asio.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

// ---------------------------------------------------------------- resolver

struct ResolverState {
    std::mutex mutex;
    HostResolver::Hook hook;
    std::map<std::string, HostLookup> fixed;
    std::vector<std::string> lookups;
};

ResolverState& R() {
    static ResolverState r;
    return r;
}

// The context is local and never run, because resolve blocks and finishes inside the call.
HostLookup SystemResolve(const std::string& host) {
    HostLookup out;
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    asio::error_code ec;
    auto results = resolver.resolve(host, "", ec);
    if (ec) {
        out.error = "host lookup of '" + host + "' failed: " + ec.message();
        return out;
    }
    out.ok = true;
    for (const auto& entry : results) {
        std::string text = entry.endpoint().address().to_string();
        // The system can list one address several times, for example once per socket type, so
        // repeats are dropped and the order of first appearance is kept.
        if (std::find(out.addresses.begin(), out.addresses.end(), text) == out.addresses.end())
            out.addresses.push_back(std::move(text));
    }
    return out;
}

// ---------------------------------------------------------------- worker

// The one completion thread of every socket. It is stopped and joined at
// exit; the context itself is never destroyed, so that sockets still owned by
// game objects at exit never outlive the service they belong to.
class Worker {
public:
    Worker() : guard_(asio::make_work_guard(io_)), thread_([this] { Run(); }) {}
    // After stop, completions still queued are not run; the join waits for the one in progress.
    void Stop() {
        guard_.reset();
        io_.stop();
        if (thread_.joinable()) thread_.join();
    }
    asio::io_context& io() { return io_; }

private:
    void Run() {
        // An exception leaves run() without stopping the context, so calling it again goes on with
        // the next completion. A normal return means Stop was called.
        for (;;) {
            try {
                io_.run();
                return;
            } catch (const std::exception& e) {
                // a completion must never take the thread down
                Log::Error(std::string("network worker: ") + e.what());
            }
        }
    }
    // The order of these members matters: the guard needs the context, and the thread must start
    // last, since it uses the context at once. Without the guard, run() would return as soon as
    // there was no work.
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    std::thread thread_;
};

Worker& W() {
    static Worker* w = new Worker;
    static struct Stopper {
        ~Stopper() { w->Stop(); }
    } stopper;
    return *w;
}

std::atomic<uint64_t> g_generation{0};
// Raised in Open and lowered by CloseNow or, failing that, by the destructor of Impl; the counted
// flag keeps a socket from being subtracted twice.
std::atomic<int> g_open{0};

struct HoldState {
    std::mutex mutex;
    bool on = false;
    // Each closure owns its socket's Impl, so a socket dropped while its connect is held stays in
    // memory until the release.
    std::vector<std::function<void()>> held;
};

HoldState& H() {
    static HoldState h;
    return h;
}

}  // namespace

// ---------------------------------------------------------------- socket

struct TcpSocket::Impl : std::enable_shared_from_this<Impl> {
    Impl() : sock(W().io()), generation(++g_generation) {}
    ~Impl() {
        // the last completion is gone; the descriptor goes with the socket
        if (counted) --g_open;
    }

    asio::ip::tcp::socket sock;
    const uint64_t generation;
    bool counted = false;                 // main thread before start, then the worker
    std::atomic<bool> connected{false};
    std::atomic<bool> closed{false};
    std::atomic<bool> reading{false};
    std::atomic<std::size_t> pendingSends{0};

    // worker thread only
    struct Write {
        Bytes frame;
        Handler done;
    };
    std::deque<Write> writes;
    bool writing = false;

    // A second call finds the socket no longer open and does nothing. Closing makes the
    // outstanding connect, read or write complete with an error, and those completions still hold
    // the Impl.
    void CloseNow() {
        // worker thread
        if (!sock.is_open()) return;
        asio::error_code ignored;
        if (connected.exchange(false)) sock.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        sock.close(ignored);
        if (counted) {
            counted = false;
            --g_open;
        }
    }

    // Call it only with a frame queued and no write in progress. The frame stays at the front
    // until its write completes, because the buffer points into it; frames pushed on the back of a
    // deque do not move it.
    void WriteFront() {
        writing = true;
        auto self = shared_from_this();
        asio::async_write(sock, asio::buffer(writes.front().frame), [self](asio::error_code ec, std::size_t) {
            Write done = std::move(self->writes.front());
            self->writes.pop_front();
            // Lowered before the handler runs, so the handler sees a count without its own frame.
            --self->pendingSends;
            if (ec) {
                // nothing queued behind a failed write can go out any more
                std::deque<Write> rest;
                rest.swap(self->writes);
                self->writing = false;
                if (done.done) done.done(ec);
                for (auto& w : rest) {
                    --self->pendingSends;
                    if (w.done) w.done(asio::error::operation_aborted);
                }
                return;
            }
            if (done.done) done.done(ec);
            if (!self->writes.empty() && !self->closed) self->WriteFront();
            else self->writing = false;
        });
    }
};

TcpSocket::TcpSocket() : impl_(std::make_shared<Impl>()) {}

TcpSocket::~TcpSocket() { Close(); }

uint64_t TcpSocket::Generation() const { return impl_->generation; }

// Opening an open socket succeeds without counting it again; a closed one cannot be opened anew.
bool TcpSocket::Open(std::error_code& ec) {
    if (impl_->closed) {
        ec = asio::error::bad_descriptor;
        return false;
    }
    if (impl_->sock.is_open()) return true;
    impl_->sock.open(asio::ip::tcp::v4(), ec);
    if (ec) return false;
    impl_->counted = true;
    ++g_open;
    return true;
}

bool TcpSocket::SetLingerOff(std::error_code& ec) {
    if (!impl_->sock.is_open()) {
        ec = asio::error::bad_descriptor;
        return false;
    }
    impl_->sock.set_option(asio::socket_base::linger(false, 0), ec);
    return !ec;
}

// When this returns false, done is dropped without being called, and ec is the only report.
bool TcpSocket::StartConnect(const std::string& ipv4, int port, Handler done, std::error_code& ec) {
    if (!impl_->sock.is_open() || impl_->closed) {
        ec = asio::error::bad_descriptor;
        return false;
    }
    if (port < 0 || port > 65535) {
        ec = asio::error::invalid_argument;
        return false;
    }
    auto address = asio::ip::make_address_v4(ipv4, ec);
    if (ec) return false;
    asio::ip::tcp::endpoint to(address, static_cast<unsigned short>(port));
    auto self = impl_;
    asio::post(W().io(), [self, to, done = std::move(done)]() mutable {
        // Close may have been called between the post and this point.
        if (self->closed) {
            if (done) done(asio::error::operation_aborted);
            return;
        }
        self->sock.async_connect(to, [self, done = std::move(done)](asio::error_code result) mutable {
            // small request frames go out at once: no wait for the last one's acknowledgement
            if (!result) {
                asio::error_code ignored;
                self->sock.set_option(asio::ip::tcp::no_delay(true), ignored);
            }
            // The connected flag is set here and not on arrival, so a held connect still refuses
            // reads and sends. The closed flag is tested again because Close may have come during
            // the hold.
            auto finish = [self, done = std::move(done), result]() {
                if (!result && !self->closed) self->connected = true;
                if (done) done(result);
            };
            {
                // The lock ends with this block, before finish() runs, so a handler may itself
                // call HoldConnects or HeldConnects without deadlock.
                auto& h = H();
                std::lock_guard lock(h.mutex);
                if (h.on) {
                    h.held.push_back(std::move(finish));
                    return;
                }
            }
            finish();
        });
    });
    return true;
}

bool TcpSocket::StartRead(std::span<uint8_t> buffer, ReadHandler done) {
    if (impl_->closed || !impl_->connected) return false;
    // The exchange admits one caller. It comes after the closed and connected tests, so a call
    // refused there does not leave the flag set.
    if (impl_->reading.exchange(true)) return false;
    auto self = impl_;
    // A buffer of 10000 bytes is offered to the system as 4096, one of 100 as 100.
    std::size_t size = std::min(buffer.size(), kMaxRead);
    // Dispatch runs the work at once when the caller is already on the worker, as a read handler
    // asking for more is; from other threads it is queued.
    asio::dispatch(W().io(), [self, data = buffer.data(), size, done = std::move(done)]() mutable {
        if (self->closed) {
            self->reading = false;
            if (done) done(asio::error::operation_aborted, 0);
            return;
        }
        self->sock.async_read_some(asio::buffer(data, size),
                                   [self, done = std::move(done)](asio::error_code ec, std::size_t n) {
                                       // Cleared before the handler runs, so that the handler can
                                       // start the next read.
                                       self->reading = false;
                                       if (!ec && n == 0) ec = asio::error::eof;
                                       if (done) done(ec, n);
                                   });
    });
    return true;
}

bool TcpSocket::StartSend(Bytes frame, Handler done) {
    if (impl_->closed || !impl_->connected) return false;
    // Counted before the post, so PendingSends includes the frame as soon as this returns.
    ++impl_->pendingSends;
    auto self = impl_;
    asio::post(W().io(), [self, frame = std::move(frame), done = std::move(done)]() mutable {
        if (self->closed) {
            --self->pendingSends;
            if (done) done(asio::error::operation_aborted);
            return;
        }
        self->writes.push_back({std::move(frame), std::move(done)});
        // With a write in progress the frame only waits in the queue; that write's completion
        // starts the next one.
        if (!self->writing) self->WriteFront();
    });
    return true;
}

// The flag turns at once for all threads, while the descriptor is closed later on the worker.
// IsOpen is therefore already false while OpenSockets may still count the socket.
void TcpSocket::Close() {
    if (impl_->closed.exchange(true)) return;
    auto self = impl_;
    // after whatever was posted before: a queued connect or send sees the
    // socket closed and completes with an error
    asio::post(W().io(), [self] { self->CloseNow(); });
}

bool TcpSocket::IsOpen() const { return impl_->sock.is_open() && !impl_->closed; }
bool TcpSocket::IsConnected() const { return impl_->connected && !impl_->closed; }
bool TcpSocket::IsClosed() const { return impl_->closed; }
std::size_t TcpSocket::PendingSends() const { return impl_->pendingSends; }

// Turning this off affects later connects only; those already held wait for ReleaseConnects.
void TcpSocket::HoldConnects(bool on) {
    auto& h = H();
    std::lock_guard lock(h.mutex);
    h.on = on;
}

std::size_t TcpSocket::HeldConnects() {
    auto& h = H();
    std::lock_guard lock(h.mutex);
    return h.held.size();
}

void TcpSocket::ReleaseConnects() {
    std::vector<std::function<void()>> held;
    {
        auto& h = H();
        std::lock_guard lock(h.mutex);
        held.swap(h.held);
    }
    // Posted and not called here, so the handlers run on the worker as usual, and outside the
    // lock.
    for (auto& fn : held) asio::post(W().io(), std::move(fn));
}

bool TcpSocket::IsEndOfStream(std::error_code ec) { return ec == asio::error::eof; }

int TcpSocket::OpenSockets() { return g_open; }

// Not for use on the worker itself, which would wait for its own next task until the time runs
// out. The promise is shared so that a late worker still finds it after this has returned.
void TcpSocket::Sync() {
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    asio::post(W().io(), [done] { done->set_value(); });
    // bounded: a worker that cannot get there is reported, never waited on forever
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        Log::Error("network worker did not answer within 10 s");
}

// ---------------------------------------------------------------- resolver

bool IsIPv4Literal(const std::string& text) {
    asio::error_code ec;
    auto a = asio::ip::make_address_v4(text, ec);
    (void)a;
    return !ec;
}

// Answers come from the hook, the fixed names, the literal and the system, in that order, so a
// test can redirect even a literal address. The host is noted first, whatever the outcome.
HostLookup HostResolver::Resolve(const std::string& host) {
    HostResolver::Hook hook;
    {
        auto& r = R();
        std::lock_guard lock(r.mutex);
        r.lookups.push_back(host);
        hook = r.hook;
    }
    // Called on a copy and outside the lock, so the hook may use Map, Fail or Lookups itself.
    if (hook)
        if (auto answer = hook(host)) return *answer;
    {
        auto& r = R();
        std::lock_guard lock(r.mutex);
        auto it = r.fixed.find(host);
        if (it != r.fixed.end()) return it->second;
    }
    asio::error_code ec;
    auto literal = asio::ip::make_address(host, ec);
    if (!ec) return HostLookup{true, {literal.to_string()}, {}};
    if (host.empty()) return HostLookup{false, {}, "host lookup of an empty host name"};
    return SystemResolve(host);
}

void HostResolver::SetHook(Hook hook) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.hook = std::move(hook);
}

void HostResolver::Map(const std::string& host, std::vector<std::string> addresses) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    // Replaces an earlier Map or Fail for the same host.
    r.fixed[host] = HostLookup{true, std::move(addresses), {}};
}

void HostResolver::Fail(const std::string& host, const std::string& error) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.fixed[host] = HostLookup{false, {}, error};
}

std::vector<std::string> HostResolver::Lookups() {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    return r.lookups;
}

void HostResolver::Reset() {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.hook = nullptr;
    r.fixed.clear();
    r.lookups.clear();
}

}  // namespace engine
