/*
 * Runs a UDP channel in which one background thread receives datagrams and queues them, while the
 * owner drains the queue in batches and sends from its own thread. The queue and its counters are
 * shared between the two and are touched only under m_kQueueLock. Starting binds the local port,
 * works out the server address and launches the thread; closing stops and joins that thread before
 * the socket is closed.
 */
#include "net/ZQUDP.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Object.h"

ZQUDP::~ZQUDP() { Close(); }

void ZQUDP::StartConnection(const std::string& host, int sendPort, int receivePort) {
    // The flag is set before any step that can fail, and Close leaves it set, so later calls
    // return here even after a failed bind.
    if (connected) return;
    connected = true;
    m_szIP = host;
    m_nSendPort = sendPort;
    m_nReceivePort = receivePort;

    std::string error;
    m_kudpClient = engine::UdpSocket::Bind(receivePort, &error);
    if (!m_kudpClient) {
        // logged where it can be seen: a channel that silently receives nothing is hard to find
        engine::Log::Error("Failed to listen for UDP at port " + std::to_string(receivePort) + ": " + error);
        return;
    }

    serverEndpoint.reset();
    std::optional<engine::Ipv4Address> address;
    // Without a usable address or port the endpoint stays empty: receiving still starts, but Send
    // throws.
    engine::UdpLookup found = engine::Udp::Resolve(host);
    if (found.ok) {
        if (!found.ipv4.empty()) address = found.ipv4.front();
        else engine::Log::Warning("UDP host '" + host + "' has no IPv4 address");
    } else {
        engine::Log::Error("UDP host lookup failed for '" + host + "': " + found.error);
        // Port 0 is a placeholder, since only the address is taken; sendPort is applied below.
        if (auto literal = engine::UdpEndpoint::FromLiteral(host, 0)) address = literal->address;
    }
    if (address) {
        serverEndpoint = engine::UdpEndpoint::Make(*address, sendPort);
        if (!serverEndpoint) engine::Log::Warning("UDP send port out of range: " + std::to_string(sendPort));
    }

    // Must be set before the thread starts, or its loop could see false and end at once.
    m_bthreadRunning = true;
    try {
        m_kreceiveThread = std::thread(&ZQUDP::ListenForMessages, this, m_kudpClient.get());
    } catch (const std::exception& e) {
        m_bthreadRunning = false;
        engine::Log::Error(std::string("Could not start the UDP receiving thread: ") + e.what());
        m_kudpClient->Close();
    }
}

void ZQUDP::ListenForMessages(engine::UdpSocket* client) {
    while (m_bthreadRunning) {
        bool failed = false;
        try {
            engine::UdpReceived r = client->Receive();
            switch (r.status) {
                case engine::UdpReceiveStatus::Datagram: {
                    std::lock_guard lock(m_kQueueLock);
                    // Counts dropped datagrams too. With m_nMaxQueue at 2 and three arrivals
                    // before a drain, m_nTaken is 3, m_nDropped is 1 and two stay queued, so
                    // WaitForDatagrams(3) still succeeds.
                    ++m_nTaken;
                    if (incomingQueue.size() < m_nMaxQueue) {
                        incomingQueue.push_back(std::move(r.bytes));
                        m_bQueueFull = false;
                    } else {
                        ++m_nDropped;
                        // Warns once per full spell; the next datagram that fits rearms the
                        // warning.
                        if (!m_bQueueFull)
                            engine::Log::Warning("UDP receive queue full (" + std::to_string(m_nMaxQueue) +
                                                 " datagrams): dropping new datagrams");
                        m_bQueueFull = true;
                    }
                    m_kQueueSignal.notify_all();
                    break;
                }
                case engine::UdpReceiveStatus::Truncated: {
                    std::lock_guard lock(m_kQueueLock);
                    ++m_nTaken;
                    ++m_nDropped;
                    engine::Log::Warning("Dropped a UDP datagram of " + std::to_string(r.size) + " bytes: too long");
                    m_kQueueSignal.notify_all();
                    break;
                }
                case engine::UdpReceiveStatus::Shutdown:
                    // the client is being closed: the loop ends on the cleared flag
                    return;
                // Nothing arrived, so the loop goes round and checks the running flag again.
                case engine::UdpReceiveStatus::Timeout:
                    break;
                case engine::UdpReceiveStatus::Error:
                    engine::Log::Info("Socket exception while receiving data from udp client: " + r.error);
                    failed = true;
                    break;
            }
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Error receiving data from udp client: ") + e.what());
            failed = true;
        }
        // a persistent error must not spin the thread
        if (failed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Hands over the queued datagrams in arrival order by moving their bytes, and empties the queue.
// The counters keep their values.
std::vector<std::vector<uint8_t>> ZQUDP::getMessages() {
    std::lock_guard lock(m_kQueueLock);
    std::vector<std::vector<uint8_t>> out(std::make_move_iterator(incomingQueue.begin()),
                                          std::make_move_iterator(incomingQueue.end()));
    incomingQueue.clear();
    return out;
}

// Does nothing while there is no socket, but throws GameError when the endpoint is missing or the
// send fails.
void ZQUDP::Send(const std::vector<uint8_t>& bytes) {
    if (!m_kudpClient) return;
    if (!serverEndpoint) throw engine::GameError("UDP send: no server endpoint");
    std::string error;
    if (!m_kudpClient->SendTo(bytes, *serverEndpoint, &error))
        throw engine::GameError("UDP send to " + serverEndpoint->ToString() + " failed: " + error);
}

void ZQUDP::Close() {
    m_bthreadRunning = false;
    if (m_kreceiveThread.joinable()) {
        // Shutdown comes before the join to release a blocked Receive, and Close after it, so the
        // thread never uses a closed socket.
        m_kudpClient->Shutdown();
        m_kreceiveThread.join();
        m_kudpClient->Close();
        m_kreceiveThread = std::thread();
    }
}

// The total is counted over the object's life, not from this call, so a total already reached
// returns true immediately; false means the timeout passed first.
bool ZQUDP::WaitForDatagrams(uint64_t total, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_kQueueLock);
    return m_kQueueSignal.wait_for(lock, timeout, [&] { return m_nTaken >= total; });
}

uint64_t ZQUDP::DroppedCount() {
    std::lock_guard lock(m_kQueueLock);
    return m_nDropped;
}
