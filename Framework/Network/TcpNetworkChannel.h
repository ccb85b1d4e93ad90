#pragma once
// A network channel over one TCP connection (IPv4), run by the engine's frame: it hooks itself
// into the framework phase of the running application and there connects, sends, receives,
// dispatches packets to their handlers and keeps the heartbeat, all on the main thread without
// blocking (the socket is non-blocking). Events go to the framework's event pool, so they are
// heard on the next framework update. A body longer than kMaxPacketLength is refused as an error
// before anything of it is buffered; after a framing error nothing more is read from the peer.
// The helper is owned by the channel, initialised with it and shut down when it goes.
#include "Framework/Network/INetworkChannel.h"
#include <map>
#include <memory>
#include <string>

namespace Engine {
class Application;
}

namespace Framework {

enum class NetworkErrorCode;

class TcpNetworkChannel : public INetworkChannel {
public:
    static constexpr int kMaxPacketLength = 64 * 1024;

    TcpNetworkChannel(std::string name, std::unique_ptr<INetworkChannelHelper> helper);
    ~TcpNetworkChannel() override;
    TcpNetworkChannel(const TcpNetworkChannel&) = delete;
    TcpNetworkChannel& operator=(const TcpNetworkChannel&) = delete;

    const std::string& Name() const override { return _name; }
    bool Connected() const override { return _state == State::Connected; }
    float HeartBeatInterval() const override { return _heartBeatInterval; }
    void SetHeartBeatInterval(float seconds) override { _heartBeatInterval = seconds; }
    int MissHeartBeatCount() const override { return _missHeartBeatCount; }
    void SetReceiveBufferSize(int bytes) override;
    void SetSendBufferSize(int bytes) override;
    void RegisterHandler(std::unique_ptr<IPacketHandler> handler) override;
    void Connect(const std::string& ipAddress, int port) override;
    void Close() override;
    bool Send(Packet* packet) override;

    // The channel's frame work; called by its hook, and by tests that drive it directly.
    void Update(float elapseSeconds, float realElapseSeconds);
    // Packets received and handled since the channel was made.
    int ReceivedPacketCount() const { return _receivedPacketCount; }
    // The socket's buffer sizes as the system reports them (0 without a socket).
    int ReceiveBufferSize() const;
    int SendBufferSize() const;

private:
    enum class State { Closed, Connecting, Connected };
    void PollConnect();
    void Flush();
    void Receive();
    void ProcessReceived();
    void KeepHeartBeat(float realElapseSeconds);
    void Fail(NetworkErrorCode code, int socketError, const std::string& message);
    void FireCustomError(const std::string& data);

    std::string _name;
    std::unique_ptr<INetworkChannelHelper> _helper;
    std::map<int, std::unique_ptr<IPacketHandler>> _handlers;
    int _socket = -1;
    State _state = State::Closed;
    std::string _sendBuffer;
    std::string _receiveBuffer;
    IPacketHeader* _pendingHeader = nullptr;
    bool _receiveBroken = false;
    float _heartBeatInterval = 30.0f;
    float _heartBeatElapse = 0;
    int _missHeartBeatCount = 0;
    int _receivedPacketCount = 0;
    Engine::Application* _app = nullptr;
    int _hook = 0;
    int _receiveBufferSize = 0, _sendBufferSize = 0;
};

} // namespace Framework
