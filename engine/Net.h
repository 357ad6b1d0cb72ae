#pragma once
// TCP over IPv4 for the game's server connection, and the host lookup it
// makes. Connect, send and read completions run on one worker thread shared by
// every socket; each socket carries a generation number so that its owner can
// tell a late completion of a socket it has already replaced. The lookup is
// synchronous and replaceable by tests, and connect completions can be held
// back so that the connecting window becomes deterministic.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "engine/MemoryStream.h"

namespace engine {

struct HostLookup {
    bool ok = false;                     // false: the lookup itself failed
    std::vector<std::string> addresses;  // address literals (IPv4 and IPv6) in the system's order
    std::string error;                   // set when !ok
};

class HostResolver {
public:
    // A literal gives itself; a name goes to the system's resolver, or to the
    // test hook when one is set. Blocks the calling thread.
    static HostLookup Resolve(const std::string& host);

    // Test controls. A hook that gives nothing passes the host on to the
    // mapped names and then to the system.
    using Hook = std::function<std::optional<HostLookup>(const std::string& host)>;
    static void SetHook(Hook hook);
    static void Map(const std::string& host, std::vector<std::string> addresses);
    static void Fail(const std::string& host, const std::string& error);
    // Every host looked up since the last Reset, in order.
    static std::vector<std::string> Lookups();
    static void Reset();
};

// Dotted-quad IPv4 literal.
bool IsIPv4Literal(const std::string& text);

class TcpSocket {
public:
    static constexpr std::size_t kMaxRead = 4096;
    using Handler = std::function<void(std::error_code)>;
    using ReadHandler = std::function<void(std::error_code, std::size_t bytes)>;

    TcpSocket();
    // Closes; completions still in flight run later against a closed socket.
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Unique per socket made by this process, never 0.
    uint64_t Generation() const;

    // Main-thread set-up, before anything is started on the socket.
    bool Open(std::error_code& ec);
    // Lingering off (l_onoff = 0): close returns at once and the system still
    // delivers what was handed to it.
    bool SetLingerOff(std::error_code& ec);

    // The completion runs on the worker thread. False, with ec, when the
    // connect cannot even be started (socket not open, no IPv4 literal).
    bool StartConnect(const std::string& ipv4, int port, Handler done, std::error_code& ec);
    // One read of at most kMaxRead bytes; at most one outstanding. The buffer
    // must stay alive until `done` has run (let `done` own it). A read that
    // gives zero bytes completes with an end-of-stream error.
    bool StartRead(std::span<uint8_t> buffer, ReadHandler done);
    // Queues a whole frame: frames leave in the order they were handed over,
    // one write at a time, partial writes continued. False when the socket is
    // not connected or already closed.
    bool StartSend(Bytes frame, Handler done);
    // Shuts both directions down (when connected) and closes. Any thread;
    // pending operations complete with an error.
    void Close();

    bool IsOpen() const;
    bool IsConnected() const;
    bool IsClosed() const;
    // Frames handed to StartSend whose write has not completed yet.
    std::size_t PendingSends() const;

    // The peer closed the stream (a read of zero bytes).
    static bool IsEndOfStream(std::error_code ec);

    // ---- test controls ----
    // While on, finished connects wait (not yet connected) until released.
    static void HoldConnects(bool on);
    static std::size_t HeldConnects();
    static void ReleaseConnects();
    // Sockets opened and not yet closed by the worker, process-wide.
    static int OpenSockets();
    // Runs fn on the worker thread after everything posted before it, and
    // waits for it (tests: lets queued closes and completions finish).
    static void Sync();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
