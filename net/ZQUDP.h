#pragma once
// A datagram client for one server endpoint: a bound receive port, a thread
// that queues every arriving datagram, and whole-datagram sends. The game
// itself talks to the server over the TCP transport only.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Udp.h"

class ZQUDP {
public:
    // Datagrams kept for the owner at most; later ones are dropped until it
    // takes them, so a flood cannot grow the queue without bound.
    static constexpr std::size_t MAXQUEUE = 4096;

    int m_nSendPort = 0;
    int m_nReceivePort = 0;
    std::string m_szIP;
    std::unique_ptr<engine::UdpSocket> m_kudpClient;
    std::optional<engine::UdpEndpoint> serverEndpoint;
    std::thread m_kreceiveThread;
    std::atomic<bool> m_bthreadRunning{false};
    std::deque<std::vector<uint8_t>> incomingQueue;
    std::size_t m_nMaxQueue = MAXQUEUE;

    ZQUDP() = default;
    ZQUDP(const ZQUDP&) = delete;
    ZQUDP& operator=(const ZQUDP&) = delete;
    // Stops and joins the receiving thread.
    ~ZQUDP();

    // Opens the channel once; later calls (also after Close) do nothing.
    // receivePort 0 binds an ephemeral port.
    void StartConnection(const std::string& host, int sendPort, int receivePort);
    // Every queued datagram, oldest first; the queue is left empty.
    std::vector<std::vector<uint8_t>> getMessages();
    // One datagram to the server; nothing without a client. A refusal of the
    // platform (no endpoint, too large, closed) throws engine::GameError.
    void Send(const std::vector<uint8_t>& bytes);
    // Stops receiving, joins the thread and closes the client.
    void Close();

    bool Connected() const { return connected; }
    void Connected(bool on) { connected = on; }

    // Blocks until the receiving thread has taken in `total` datagrams since
    // the start (queued or dropped) or the timeout passes.
    bool WaitForDatagrams(uint64_t total, std::chrono::milliseconds timeout);
    uint64_t DroppedCount();

private:
    void ListenForMessages(engine::UdpSocket* client);

    bool connected = false;
    std::mutex m_kQueueLock;  // guards incomingQueue and the counters
    std::condition_variable m_kQueueSignal;
    uint64_t m_nTaken = 0;
    uint64_t m_nDropped = 0;
    bool m_bQueueFull = false;
};
