#pragma once
// The one TCP connection to the game server: length-prefixed, zlib-compressed
// BSON frames; one-shot replies matched by a counter; pushes dispatched by
// name; reconnection to the next host after an error.
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Net.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

class ZQSocket : public engine::Component {
    ENGINE_COMPONENT(ZQSocket, engine::Component)
public:
    enum class N_STATE : int { NOT_CONNECT = 0, CONNECTED = 1, CONNECTING = 2, ERROR = 3, QUIT = 4 };
    static const char* StateName(N_STATE s);

    // One read: the socket it was started on and its bytes.
    struct StateObject {
        std::weak_ptr<engine::TcpSocket> workSocket;
        uint64_t generation = 0;
        static constexpr int BufferSize = 4096;
        std::array<uint8_t, BufferSize> buffer{};
    };

    // A frame of the queued send, which nothing starts.
    struct PacketData {
        PacketData(ZQSocket& transport, const engine::Json& document, RECEIVEFUCION callback);
        bool m_bReceive = false;
        engine::Bytes m_SendArray;
    };

    // A frame cut off the front of received bytes.
    struct Frame {
        enum class Kind { Whole, Partial, Broken };
        Kind kind = Kind::Partial;
        std::size_t length = 0;  // the whole frame, length field included
        engine::Json document;   // Whole only
        std::string error;       // Broken only
    };
    // Longest frame either side accepts; a longer length field is a broken stream.
    static constexpr int32_t kMaxFrame = 16 << 20;
    static constexpr int kFramesPerPass = 100;
    // Received bytes not yet handled past this are a connection error: room
    // for one longest frame and what follows it, not for a flood.
    static constexpr std::size_t kMaxBacklog = 2 * static_cast<std::size_t>(kMaxFrame);
    // Game seconds a new connection may go without its greeting.
    static constexpr float kGreetingSeconds = 10.0f;
    // Unscaled seconds the start of a frame may wait for its next byte.
    static constexpr float kPartialFrameSeconds = 10.0f;
    // The frame at the start of the bytes; never reads past size.
    static Frame ReadFrame(const uint8_t* data, std::size_t size);
    // Bytes of the whole frames at the start, by their length fields alone.
    static std::size_t WholeFramesPrefix(const uint8_t* data, std::size_t size);
    // Length field and compressed document; nothing when the document cannot
    // be encoded.
    static std::optional<engine::Bytes> MakeFrame(const engine::Json& document);

    ZQSocket();
    ZQSocket(const ZQSocket& other);
    ~ZQSocket() override;

    inline static int SendPacketSize = 0;
    inline static int SendPacket = 0;
    inline static int ReceivePacketSize = 0;
    inline static int ReceivePacket = 0;
    static constexpr int BUFFERSIZE = 4096;
    float Pingtime = 10;

    std::vector<PacketData> m_CheckData;
    bool m_bPing = false;
    std::vector<std::string> m_szIP;
    int m_nPort = 0;
    int m_Uniqe = 1;
    std::unordered_map<std::string, RECEIVEFUCION> m_FuctionList;
    int m_nSelectSocket = 0;
    std::vector<PacketData> m_DataList;
    engine::Bytes m_SendArray;

    N_STATE NetState() const;
    void NetState(N_STATE s);
    bool m_bReConnect() const;
    bool m_bConnectflag() const;

    virtual void Close(CallBackFunction action = nullptr);
    virtual void Create(const std::vector<std::string>& hosts, int port);
    virtual void Connect(RECEIVEFUCION greeting);
    virtual void Send(const engine::Json& document, RECEIVEFUCION callback = nullptr);
    // Send for a request whose loss matters: `lost` runs once when the request
    // cannot be handed to the socket, or when its connection breaks before the
    // reply came (a reply already received whole still counts). Needs a callback.
    void SendTracked(const engine::Json& document, RECEIVEFUCION callback, CallBackFunction lost);
    // Runs when a connection is greeted, before the requests that waited for
    // the greeting leave.
    CallBackFunction m_OnGreeted;
    // From m_OnGreeted: the request leaves ahead of every waiting one.
    void SendFirst(const engine::Json& document, RECEIVEFUCION callback);
    // The restart-or-quit box that ends a failed reconnection.
    static void AskRestart();

    bool IsConnected() const { return NetState() == N_STATE::CONNECTED; }
    bool IsDisconnect() const { return NetState() != N_STATE::CONNECTED; }
    // Connected and greeted: a request goes out at once.
    bool IsGreeted() const;
    // The state in which a request can go out (or wait for the greeting).
    bool CanSend() const;
    // Connected, and what the last connection left has been handled: requests
    // it broke off have been reported lost.
    bool IsSettled() const;
    // A request still waits for the greeting, or handed frames are not written yet.
    bool IsSending() const;
    // Connecting, sending, or waiting for a reply: the server owes us bytes.
    bool AwaitingServer() const;
    const std::string& GetIP() const;
    std::string GetUniqFuncname();

    // The pump: reconnection in the error state, else one parse pass.
    void Update() override;
    void OnDestroy() override;
    // Cuts and dispatches up to kFramesPerPass frames under the receive lock;
    // gives how many were handled.
    int ParsePass();

    // Blocks the caller, at most `max` of wall time, until bytes arrive or
    // the state changes; true when one did (or bytes were already waiting). For a headless driver that has nothing to do
    // while the server owes an answer.
    bool WaitForServer(std::chrono::microseconds max);
    // Bytes waiting in the receive buffer (tests and tools).
    std::size_t BufferedBytes() const;
    // Appends bytes as a read would (benchmarks and tests without a socket).
    void FeedReceived(const uint8_t* data, std::size_t size);

    // Timed routines.
    engine::Routine N_IReConnect();
    engine::Routine N_ISend();
    engine::Routine N_TimeOut();
    engine::Routine IPing();
    engine::Routine IConnect(CallBackFunction action);

    void Connectok(const engine::Json& document);
    void SendPing();
    void N_StartTimeOut(PacketData packet);
    void N_StopTimeOut();

    // What the socket layer's completion thread shares with the main loop. It
    // outlives this component while completions are still in flight.
    struct Link;

private:
    // A request made before the greeting of its connection.
    struct Waiting {
        engine::Json document;
        RECEIVEFUCION callback;
        CallBackFunction lost;
    };
    // A request handed to a connection whose loss is reported.
    struct Tracked {
        uint64_t generation = 0;
        CallBackFunction lost;
    };

    bool MakeSendBuffer(const engine::Json& document, const RECEIVEFUCION& callback, std::string* id = nullptr);
    // The generation of the socket the frame was handed to; 0 when it could not be.
    uint64_t _Send();
    // Frames and hands over one request; false when nothing left.
    bool Dispatch(Waiting request);
    RECEIVEFUCION GreetingHandler();
    void SendWaiting();
    // Requests handed to connections older than that generation are lost.
    void DropLost(uint64_t before);
    void RunFuction(const engine::Json& document);
    void ExitGame();
    void OnReConnect();
    void ErrorException(const std::string& text);
    std::shared_ptr<engine::TcpSocket> StartSocket(const std::string& ipv4, std::error_code& ec);

    std::shared_ptr<Link> m_kLink;
    // In the order they were made; they leave after the opening request.
    std::deque<Waiting> m_kWaiting;
    std::unordered_map<std::string, Tracked> m_kTracked;
    // The connection whose greeting is awaited, and since when (game time).
    uint64_t m_nGreetingGeneration = 0;
    float m_fGreetingSince = 0;
    // The bytes received when the receive buffer was last seen to change, and
    // since when (unscaled) it has held the same incomplete frame.
    uint64_t m_nPartialGeneration = 0;
    uint64_t m_nPartialReceived = 0;
    double m_fPartialSince = 0;
    // The buffer ends inside a frame.
    bool HoldsPartialFrame() const;
};
