/*
 * Implements IPv4 datagram sockets over the POSIX calls, plus a host lookup that can be swapped at
 * run time. Bind builds a non-blocking socket and a wake pipe; SendTo and Receive get their
 * blocking behaviour from poll. Shutdown sets a flag and writes to the pipe, which ends a Receive
 * waiting in another thread. Close then releases the descriptors, and must come after that thread
 * has left Receive.
 */
#include "engine/Udp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// The mutex guards the resolver, which may be replaced in one thread while another looks a host
// up.
struct ResolverState {
    std::mutex mutex;
    UdpResolver resolver;
};

ResolverState& R() {
    static ResolverState r;
    return r;
}

UdpLookup SystemResolve(const std::string& host) {
    UdpLookup out;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        // For EAI_SYSTEM the reason is in errno; the other codes have their own texts.
        out.error = rc == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(rc);
        return out;
    }
    // Success means that the lookup worked, not that an address was found: a host with IPv6
    // addresses alone gives ok and an empty ipv4 list.
    out.ok = true;
    for (addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr) continue;
        const auto* sin = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        Ipv4Address ip;
        // s_addr is in network byte order, so a plain copy puts the first number of a.b.c.d into
        // ip[0].
        std::memcpy(ip.data(), &sin->sin_addr.s_addr, 4);
        bool seen = false;
        for (auto& o : out.ipv4) seen = seen || o == ip;
        if (!seen) out.ipv4.push_back(ip);
    }
    ::freeaddrinfo(list);
    return out;
}

sockaddr_in ToSockaddr(const UdpEndpoint& e) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(e.port);
    std::memcpy(&sa.sin_addr.s_addr, e.address.data(), 4);
    return sa;
}

std::string ErrnoText(int e) { return std::strerror(e); }

// Setting the descriptor to -1 makes a second close harmless, so Close may run by hand and again
// from the destructor.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

// ---------------------------------------------------------------- endpoint

std::string UdpEndpoint::ToString() const {
    return std::to_string(address[0]) + "." + std::to_string(address[1]) + "." + std::to_string(address[2]) + "." +
           std::to_string(address[3]) + ":" + std::to_string(port);
}

std::optional<UdpEndpoint> UdpEndpoint::Make(const Ipv4Address& address, int port) {
    if (port < 0 || port > 65535) return std::nullopt;
    return UdpEndpoint{address, static_cast<uint16_t>(port)};
}

std::optional<UdpEndpoint> UdpEndpoint::FromLiteral(const std::string& text, int port) {
    in_addr a{};
    if (::inet_pton(AF_INET, text.c_str(), &a) != 1) return std::nullopt;
    Ipv4Address ip;
    std::memcpy(ip.data(), &a.s_addr, 4);
    return Make(ip, port);
}

// ---------------------------------------------------------------- lookup

UdpLookup Udp::Resolve(const std::string& host) {
    UdpResolver r;
    {
        // The function is copied under the lock and called outside it. A slow lookup then holds up
        // no other thread, and a resolver may itself call SetResolver without a deadlock.
        std::lock_guard lock(R().mutex);
        r = R().resolver;
    }
    return r ? r(host) : SystemResolve(host);
}

void Udp::SetResolver(UdpResolver resolver) {
    std::lock_guard lock(R().mutex);
    R().resolver = std::move(resolver);
}

void Udp::Reset() { SetResolver({}); }

// ---------------------------------------------------------------- socket

std::unique_ptr<UdpSocket> UdpSocket::Bind(int port, std::string* error) {
    // Returning through this also destroys a half-built socket, whose destructor closes whatever
    // was opened. The errno text is made before that, so the closing cannot change it.
    auto fail = [&](const std::string& why) -> std::unique_ptr<UdpSocket> {
        if (error) *error = why;
        return nullptr;
    };
    if (port < 0 || port > 65535) return fail("port out of range");

    std::unique_ptr<UdpSocket> s(new UdpSocket());
    s->fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s->fd_ < 0) return fail(ErrnoText(errno));
    // no SO_REUSEADDR: on datagram sockets it would let two owners share a port
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(s->fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) return fail(ErrnoText(errno));
    // Port 0 lets the system choose, so the port actually bound has to be read back.
    socklen_t len = sizeof sa;
    if (::getsockname(s->fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return fail(ErrnoText(errno));
    s->localPort_ = ntohs(sa.sin_port);
    // Non-blocking at both ends, so the write in Shutdown cannot hang.
    if (::pipe2(s->wake_, O_CLOEXEC | O_NONBLOCK) != 0) return fail(ErrnoText(errno));
    return s;
}

UdpSocket::~UdpSocket() { Close(); }

// Waits as long as the send buffer stays full; there is no timeout. Empty data is sent as a
// datagram without payload.
bool UdpSocket::SendTo(std::span<const uint8_t> data, const UdpEndpoint& to, std::string* error) {
    if (fd_ < 0) {
        if (error) *error = "socket closed";
        return false;
    }
    if (data.size() > kMaxDatagram) {
        if (error) *error = ErrnoText(EMSGSIZE);
        return false;
    }
    sockaddr_in sa = ToSockaddr(to);
    for (;;) {
        ssize_t n = ::sendto(fd_, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa),
                             sizeof sa);
        if (n >= 0) return true;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // the send buffer is full: wait until it drains
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
        }
        if (error) *error = ErrnoText(errno);
        return false;
    }
}

UdpReceived UdpSocket::Receive(int timeoutMs, std::size_t maxBytes) {
    UdpReceived r;
    if (fd_ < 0) {
        r.error = "socket closed";
        return r;
    }
    // The cap also keeps the maxBytes + 1 below from overflowing.
    maxBytes = std::min(maxBytes, kMaxDatagram);
    for (;;) {
        // Checked before polling, so once Shutdown was called no further datagram is taken, even
        // one already queued.
        if (shut_.load()) {
            r.status = UdpReceiveStatus::Shutdown;
            return r;
        }
        pollfd p[2] = {{wake_[0], POLLIN, 0}, {fd_, POLLIN, 0}};
        int n = ::poll(p, 2, timeoutMs < 0 ? -1 : timeoutMs);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = ErrnoText(errno);
            return r;
        }
        // The pipe is looked at before the socket, so Shutdown wins when both are ready. Its byte
        // is never read, which leaves the pipe readable for good.
        if (p[0].revents) {
            r.status = UdpReceiveStatus::Shutdown;
            return r;
        }
        if (n == 0) {
            r.status = UdpReceiveStatus::Timeout;
            return r;
        }
        // one byte more than allowed, so that a longer datagram shows
        r.bytes.resize(maxBytes + 1);
        sockaddr_in sa{};
        socklen_t len = sizeof sa;
        // MSG_TRUNC makes the result the datagram's full length, even beyond the buffer. With
        // maxBytes 100 and a datagram of 300 bytes, got is 300 and the status becomes Truncated.
        ssize_t got = ::recvfrom(fd_, r.bytes.data(), r.bytes.size(), MSG_TRUNC | MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&sa), &len);
        if (got < 0) {
            // A readable poll does not guarantee a datagram, since the kernel may still discard
            // it, so finding none means waiting again.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            r.bytes.clear();
            r.error = ErrnoText(errno);
            return r;
        }
        r.size = static_cast<std::size_t>(got);
        if (sa.sin_family == AF_INET) {
            std::memcpy(r.from.address.data(), &sa.sin_addr.s_addr, 4);
            r.from.port = ntohs(sa.sin_port);
        }
        if (r.size > maxBytes) {
            r.bytes.clear();
            r.status = UdpReceiveStatus::Truncated;
            return r;
        }
        // An empty datagram is valid: it arrives here with size 0 and is reported as Datagram with
        // no bytes.
        r.bytes.resize(r.size);
        r.status = UdpReceiveStatus::Datagram;
        return r;
    }
}

void UdpSocket::Shutdown() {
    // The exchange lets the first caller alone write, so repeated calls do not fill the pipe.
    if (shut_.exchange(true)) return;
    if (wake_[1] >= 0) {
        const char b = 1;
        ssize_t n;
        do n = ::write(wake_[1], &b, 1);
        while (n < 0 && errno == EINTR);
    }
}

void UdpSocket::Close() {
    shut_.store(true);
    CloseFd(fd_);
    CloseFd(wake_[0]);
    CloseFd(wake_[1]);
}

}  // namespace engine
