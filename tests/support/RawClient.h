#pragma once
// A blocking client of the loopback server on a plain socket, below the
// game's transport: it sends any document (or any bytes) and reads the
// frames that come back, each read bounded by a timeout.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "engine/Json.h"
#include "net/ZQSocket.h"
#include "tests/server/TestServer.h"

namespace zqtest {

class RawClient {
public:
    // Connects to 127.0.0.1:port; with `greet`, waits for the greeting.
    explicit RawClient(int port, bool greet = true, int timeoutMs = 5000) : timeoutMs_(timeoutMs) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return;
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<uint16_t>(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (greet) greeting = Read();
    }
    ~RawClient() { Close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Open() const { return fd_ >= 0; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    bool SendBytes(const engine::Bytes& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Send(const engine::Json& request) { return SendBytes(zqserver::TestServer::Frame(request)); }

    // Sends the request with a reply id and gives the reply (nothing on a
    // timeout or a closed connection); pushes on the way are kept in `pushes`.
    engine::Json Ask(engine::Json request) {
        const std::string func = std::to_string(++func_);
        request->Set("Func", func);
        if (!Send(request)) return nullptr;
        for (;;) {
            engine::Json doc = Read();
            if (!doc) return nullptr;
            engine::Json f = doc->Get("Func");
            if (f && f->ToText() == func) return doc;
            pushes.push_back(doc);
        }
    }

    // The next frame's document; nothing on a timeout, a damaged frame or
    // the end of the stream.
    engine::Json Read() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
        for (;;) {
            ZQSocket::Frame f = ZQSocket::ReadFrame(inbox_.data(), inbox_.size());
            if (f.kind == ZQSocket::Frame::Kind::Whole) {
                inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(f.length));
                return f.document;
            }
            if (f.kind == ZQSocket::Frame::Kind::Broken || !WaitReadable(until)) return nullptr;
            uint8_t chunk[16384];
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) {
                closedByServer = true;
                return nullptr;
            }
            inbox_.insert(inbox_.end(), chunk, chunk + n);
        }
    }

    // True once the server has closed the connection (bounded wait);
    // whatever arrives before the end is read and dropped.
    bool WaitClosed(int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!closedByServer) {
            if (!WaitReadable(until)) return false;
            uint8_t chunk[16384];
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) closedByServer = true;
        }
        return true;
    }

    engine::Json greeting;
    std::vector<engine::Json> pushes;
    bool closedByServer = false;

private:
    bool WaitReadable(std::chrono::steady_clock::time_point until) {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() < 0) return false;
            pollfd p{fd_, POLLIN, 0};
            int r = ::poll(&p, 1, static_cast<int>(left.count()));
            if (r > 0) return true;
            if (r == 0) return false;
        }
    }

    int fd_ = -1;
    int timeoutMs_;
    int func_ = 0;
    engine::Bytes inbox_;
};

}  // namespace zqtest
