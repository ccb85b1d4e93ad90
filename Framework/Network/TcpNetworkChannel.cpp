/*
 * Runs one non-blocking TCP connection from a frame-phase hook. Connect starts it; each update
 * then finishes the connect, writes queued bytes, reads and dispatches packets, and keeps the
 * heartbeat. Outgoing bytes wait in _sendBuffer, incoming ones in _receiveBuffer until a whole
 * header or body is there. A step may close the channel, so the steps after it check _state again.
 * Connection changes and failures are told to the game as queued events.
 */
#include "Framework/Network/TcpNetworkChannel.h"

#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Scene.h"
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Network/NetworkEvents.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Framework {

namespace {
// After the framework's own update, so events fired here are heard on the next one.
constexpr int kHookOrder = 50;
// With chunks of 4096 bytes this reads at most 262144 bytes per update.
constexpr int kMaxReadsPerFrame = 64;

template <class E> E* Make(INetworkChannel* channel) {
    E* e = ReferencePool::Acquire<E>();
    e->NetworkChannel = channel;
    return e;
}
// Takes the event over: without an event component it goes straight back to the pool.
void FireEvent(INetworkChannel* sender, GameEventArgs* e) {
    if (auto* events = FrameworkEntry::Get<EventComponent>())
        events->Fire(sender, e);
    else
        ReferencePool::Release(e);
}
} // namespace

// Initialize comes last, when the name is set and the channel can take handlers. Without a current
// application no hook is added, so nothing here drives Update.
TcpNetworkChannel::TcpNetworkChannel(std::string name, std::unique_ptr<INetworkChannelHelper> helper)
    : _name(std::move(name)), _helper(std::move(helper)) {
    _app = Engine::Application::Current();
    if (_app)
        _hook = _app->AddPhaseHook(Engine::FramePhase::Framework, kHookOrder, [this] {
            Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
        });
    if (_helper) _helper->Initialize(*this);
}

// The hook goes first because its callback holds this; the helper is shut down last, after the
// socket is closed.
TcpNetworkChannel::~TcpNetworkChannel() {
    // Only from the application it hooked into, and only while that one still runs.
    if (_hook && _app && Engine::Application::Current() == _app) _app->RemovePhaseHook(_hook);
    Close();
    if (_helper) _helper->Shutdown();
}

void TcpNetworkChannel::RegisterHandler(std::unique_ptr<IPacketHandler> handler) {
    if (!handler) return;
    int id = handler->Id();
    _handlers[id] = std::move(handler);
}

void TcpNetworkChannel::SetReceiveBufferSize(int bytes) {
    // Remembered even without a socket, so that Connect can apply it to the next one.
    _receiveBufferSize = bytes;
    if (_socket >= 0) setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

void TcpNetworkChannel::SetSendBufferSize(int bytes) {
    _sendBufferSize = bytes;
    if (_socket >= 0) setsockopt(_socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

// Asks the socket, not the stored wish, and gives 0 when there is none. Linux doubles the size it
// is given, so 8192 can read back as 16384.
int TcpNetworkChannel::ReceiveBufferSize() const {
    int v = 0;
    socklen_t len = sizeof v;
    if (_socket < 0 || getsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &v, &len) != 0) return 0;
    return v;
}

int TcpNetworkChannel::SendBufferSize() const {
    int v = 0;
    socklen_t len = sizeof v;
    if (_socket < 0 || getsockopt(_socket, SOL_SOCKET, SO_SNDBUF, &v, &len) != 0) return 0;
    return v;
}

void TcpNetworkChannel::Connect(const std::string& ipAddress, int port) {
    // Drops any earlier connection with its closed event, and empties both buffers so that old
    // bytes cannot mix into the new stream.
    Close();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    // The cast above wraps (65537 becomes 1), so the int itself is checked. inet_pton takes
    // numeric addresses only, not host names.
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, ipAddress.c_str(), &addr.sin_addr) != 1) {
        Fail(NetworkErrorCode::ConnectError, 0,
             "not an IPv4 address and port: " + ipAddress + ":" + std::to_string(port));
        return;
    }
    // Non-blocking, so that connect, send and recv return at once instead of stalling the frame.
    _socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_socket < 0) {
        Fail(NetworkErrorCode::ConnectError, errno, std::string("socket: ") + std::strerror(errno));
        return;
    }
    int one = 1;
    // Switches off Nagle's algorithm, so small packets are not held back to be merged.
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (_receiveBufferSize > 0) SetReceiveBufferSize(_receiveBufferSize);
    if (_sendBufferSize > 0) SetSendBufferSize(_sendBufferSize);
    _receiveBroken = false;
    _heartBeatElapse = 0;
    _missHeartBeatCount = 0;
    if (_helper) _helper->PrepareForConnecting();
    // Set before connect because Close fires its event only when the state is not Closed: a failed
    // attempt gives an error event, then a closed event.
    _state = State::Connecting;
    // EINPROGRESS is the usual result here and no failure; PollConnect settles it on a later
    // update.
    if (connect(_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        _state = State::Connected;
        FireEvent(this, Make<NetworkConnectedEventArgs>(this));
    } else if (errno != EINPROGRESS) {
        // Saved first, since building the message and logging may change errno.
        int err = errno;
        Fail(NetworkErrorCode::ConnectError, err, std::string("connect: ") + std::strerror(err));
        Close();
    }
}

void TcpNetworkChannel::Close() {
    if (_pendingHeader) {
        ReferencePool::Release(_pendingHeader);
        _pendingHeader = nullptr;
    }
    _sendBuffer.clear();
    _receiveBuffer.clear();
    // Without a socket no event is fired, so closing twice is announced once.
    if (_socket < 0) return;
    ::close(_socket);
    _socket = -1;
    bool wasOpen = _state != State::Closed;
    _state = State::Closed;
    if (wasOpen) FireEvent(this, Make<NetworkClosedEventArgs>(this));
}

// The packet goes back to the pool on success and failure alike, so the caller must not touch it
// afterwards. True means its bytes were queued, not that they were sent or arrived.
bool TcpNetworkChannel::Send(Packet* packet) {
    if (!packet) return false;
    bool ok = false;
    if (_state != State::Connected) {
        Engine::Debug::LogWarning("Network channel '" + _name + "': send while not connected");
    } else if (!_helper || !_helper->Serialize(*packet, _sendBuffer)) {
        Fail(NetworkErrorCode::SerializeError, 0,
             "packet " + std::to_string(packet->Id()) + " not serialised");
    } else {
        ok = true;
    }
    ReferencePool::Release(packet);
    // Tries at once rather than waiting for the next update; what the socket does not take stays
    // queued.
    if (ok) Flush();
    return ok;
}

void TcpNetworkChannel::Update(float elapseSeconds, float realElapseSeconds) {
    if (_state == State::Connecting) PollConnect();
    if (_state != State::Connected) return;
    Flush();
    if (_state == State::Connected) Receive();
    // After Receive, so that a packet read in this update resets the miss count before the
    // heartbeat looks at it.
    if (_state == State::Connected) KeepHeartBeat(realElapseSeconds);
}

void TcpNetworkChannel::PollConnect() {
    int err = 0;
    socklen_t len = sizeof err;
    // SO_ERROR is 0 both while the connect is under way and once it has succeeded; getpeername
    // below tells the two apart, as it fails until there is a peer.
    if (getsockopt(_socket, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
        Fail(NetworkErrorCode::ConnectError, err, std::string("connect: ") + std::strerror(err));
        Close();
        return;
    }
    sockaddr_in peer{};
    socklen_t plen = sizeof peer;
    if (getpeername(_socket, reinterpret_cast<sockaddr*>(&peer), &plen) != 0) return; // still on its way
    _state = State::Connected;
    FireEvent(this, Make<NetworkConnectedEventArgs>(this));
}

void TcpNetworkChannel::Flush() {
    while (!_sendBuffer.empty() && _socket >= 0 && _state == State::Connected) {
        // The socket may take only part: of 10000 bytes it may accept 4000, and the other 6000
        // stay at the front in order. MSG_NOSIGNAL turns a broken connection into an error code
        // instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(_socket, _sendBuffer.data(), _sendBuffer.size(), MSG_NOSIGNAL);
        if (n > 0) {
            _sendBuffer.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        // A full socket buffer is no error; the rest is tried again on the next update or Send.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        int err = errno;
        Fail(NetworkErrorCode::SendError, err, std::string("send: ") + std::strerror(err));
        Close();
        return;
    }
}

void TcpNetworkChannel::Receive() {
    char chunk[4096];
    // A bounded share of the frame: what is left waits for the next one.
    for (int round = 0; round < kMaxReadsPerFrame; ++round) {
        ssize_t n = ::recv(_socket, chunk, sizeof chunk, 0);
        if (n > 0) {
            // Reading goes on even then, so that the peer's hang-up is still noticed and closes
            // the channel.
            if (_receiveBroken) continue; // the stream lost its framing: drain and ignore
            _receiveBuffer.append(chunk, static_cast<std::size_t>(n));
            ProcessReceived();
            // A handler may have closed or reconnected the channel, so this loop must not go on
            // reading.
            if (_state != State::Connected) return;
            continue;
        }
        if (n == 0) {
            Close(); // the peer hung up
            return;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
        int err = errno;
        Fail(NetworkErrorCode::ReceiveError, err, std::string("recv: ") + std::strerror(err));
        Close();
        return;
    }
}

// Cuts the byte stream into packets, which need not match the chunks read. With a 4-byte header
// and a 10-byte body, a first chunk of 6 bytes yields the header, kept in _pendingHeader, and
// leaves 2 bytes; 8 more complete the body and the handler runs. One chunk may also hold several
// packets, hence the loop.
void TcpNetworkChannel::ProcessReceived() {
    const std::size_t headerLength = _helper ? static_cast<std::size_t>(_helper->PacketHeaderLength()) : 0;
    while (!_receiveBroken && _helper) {
        std::string custom;
        if (!_pendingHeader) {
            if (_receiveBuffer.size() < headerLength) return;
            _pendingHeader = _helper->DeserializePacketHeader(
                std::string_view(_receiveBuffer).substr(0, headerLength), custom);
            // The erase moves the remaining bytes, so the helper must not keep the view it was
            // given.
            _receiveBuffer.erase(0, headerLength);
            if (!_pendingHeader) {
                // Without a valid header the start of the next packet is unknown, so input is
                // ignored until Connect clears the flag.
                _receiveBroken = true;
                Fail(NetworkErrorCode::DeserializePacketHeaderError, 0,
                     custom.empty() ? "bad packet header" : custom);
                break;
            }
            if (!custom.empty()) FireCustomError(custom);
            int length = _pendingHeader->PacketLength();
            // Checked before the cast to size_t below, where -1 would become a huge length that
            // never arrives.
            if (length < 0 || length > kMaxPacketLength) {
                ReferencePool::Release(_pendingHeader);
                _pendingHeader = nullptr;
                _receiveBroken = true;
                Fail(NetworkErrorCode::DeserializePacketHeaderError, 0,
                     "packet length " + std::to_string(length) + " beyond " +
                         std::to_string(kMaxPacketLength));
                break;
            }
        }
        const auto length = static_cast<std::size_t>(_pendingHeader->PacketLength());
        if (_receiveBuffer.size() < length) return;
        IPacketHeader* header = _pendingHeader;
        // Cleared before the call because DeserializePacket gives the header back to the pool;
        // Close would otherwise release it a second time.
        _pendingHeader = nullptr;
        Packet* packet =
            _helper->DeserializePacket(header, std::string_view(_receiveBuffer).substr(0, length), custom);
        _receiveBuffer.erase(0, length);
        if (!packet) {
            _receiveBroken = true;
            Fail(NetworkErrorCode::DeserializePacketError, 0, custom.empty() ? "bad packet" : custom);
            break;
        }
        if (!custom.empty()) FireCustomError(custom);
        // Anything from the peer shows the connection is alive.
        _missHeartBeatCount = 0;
        ++_receivedPacketCount;
        // A packet without a handler is reported, but the framing is intact and reading goes on.
        // The guard stops exceptions from a handler, so the packet still reaches Release.
        auto it = _handlers.find(packet->Id());
        if (it != _handlers.end())
            Engine::Scene::Guard("network handler", [&] { it->second->Handle(this, *packet); });
        else
            Fail(NetworkErrorCode::DeserializePacketError, 0,
                 "no handler for packet " + std::to_string(packet->Id()));
        ReferencePool::Release(packet);
    }
    // Reached when the framing is broken or there is no helper; the bytes left can no longer be
    // used.
    _receiveBuffer.clear();
}

// With an interval of 30 and no answers, the first expiry only sends, the second also reports
// MissCount 1 and the third 2. A received packet sets the count back to 0.
void TcpNetworkChannel::KeepHeartBeat(float realElapseSeconds) {
    if (_heartBeatInterval <= 0) return;
    _heartBeatElapse += realElapseSeconds;
    if (_heartBeatElapse < _heartBeatInterval) return;
    // Time beyond the interval is dropped, so one long frame sends a single heartbeat, not
    // several.
    _heartBeatElapse = 0;
    int missed = _missHeartBeatCount++;
    if (_helper && _helper->SendHeartBeat() && missed > 0) {
        auto* e = Make<NetworkMissHeartBeatEventArgs>(this);
        e->MissCount = missed;
        FireEvent(this, e);
    }
}

// Only reports; the caller decides what follows. Socket errors close the channel, framing errors
// set _receiveBroken, and a failed serialisation or missing handler leaves the connection running.
void TcpNetworkChannel::Fail(NetworkErrorCode code, int socketError, const std::string& message) {
    Engine::Debug::LogWarning("Network channel '" + _name + "': " + message);
    auto* e = Make<NetworkErrorEventArgs>(this);
    e->ErrorCode = code;
    e->SocketErrorCode = socketError;
    e->ErrorMessage = message;
    FireEvent(this, e);
}

// For data the helper returned along with a valid header or packet, which is still processed as
// usual.
void TcpNetworkChannel::FireCustomError(const std::string& data) {
    auto* e = Make<NetworkCustomErrorEventArgs>(this);
    e->CustomErrorData = data;
    FireEvent(this, e);
}

} // namespace Framework
