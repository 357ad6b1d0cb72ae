#pragma once
// IPv4 datagram sockets: bind, send-to and a blocking receive that another
// thread can end with Shutdown, so that a receiving thread can be joined.
// The host lookup used by datagram clients is replaceable for tests.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

using Ipv4Address = std::array<uint8_t, 4>;

struct UdpEndpoint {
    Ipv4Address address{};
    uint16_t port = 0;

    // "a.b.c.d:port"
    std::string ToString() const;
    // An IPv4 literal and a port in 0..65535; nothing otherwise.
    static std::optional<UdpEndpoint> FromLiteral(const std::string& text, int port);
    static std::optional<UdpEndpoint> Make(const Ipv4Address& address, int port);
    bool operator==(const UdpEndpoint&) const = default;
};

struct UdpLookup {
    bool ok = false;                 // false: the lookup itself failed
    std::vector<Ipv4Address> ipv4;   // the host's IPv4 addresses, in the system's order
    std::string error;               // set when !ok
};
using UdpResolver = std::function<UdpLookup(const std::string& host)>;

class Udp {
public:
    // Looks a host up (a literal gives itself), synchronously.
    static UdpLookup Resolve(const std::string& host);
    // Replaces the lookup; an empty function restores the system's.
    static void SetResolver(UdpResolver resolver);
    static void Reset();
};

enum class UdpReceiveStatus {
    Datagram,   // bytes and from are set
    Truncated,  // the datagram was longer than allowed and was dropped; size is its length
    Shutdown,   // Shutdown was called
    Timeout,
    Error,      // error is set
};

struct UdpReceived {
    UdpReceiveStatus status = UdpReceiveStatus::Error;
    std::vector<uint8_t> bytes;
    UdpEndpoint from;
    std::size_t size = 0;
    std::string error;
};

class UdpSocket {
public:
    // The largest payload of one IPv4 datagram.
    static constexpr std::size_t kMaxDatagram = 65507;

    // Binds every local address at port (0: an ephemeral port). Nothing, with
    // the platform's message in *error, when the port cannot be bound.
    static std::unique_ptr<UdpSocket> Bind(int port, std::string* error = nullptr);

    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    int LocalPort() const { return localPort_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Sends the bytes as one datagram. False, with the message in *error,
    // when the platform refuses (closed, too large, unreachable).
    bool SendTo(std::span<const uint8_t> data, const UdpEndpoint& to, std::string* error = nullptr);

    // Waits for one datagram of at most maxBytes; timeoutMs < 0 waits until
    // one arrives or Shutdown. One receiving thread at a time.
    UdpReceived Receive(int timeoutMs = -1, std::size_t maxBytes = kMaxDatagram);

    // From any thread: ends a waiting Receive and every later one with
    // Shutdown. The socket stays open until Close.
    void Shutdown();
    // Closes the socket. No Receive may be running: Shutdown and join first.
    void Close();

private:
    UdpSocket() = default;
    int fd_ = -1;
    int wake_[2] = {-1, -1};  // a pipe: written once by Shutdown
    std::atomic<bool> shut_{false};
    int localPort_ = 0;
};

}  // namespace engine
