#pragma once
// The framework's client-server connection, as interfaces: a network channel that carries
// packets over one connection, and the helper a game plugs into it to say how packets are framed
// and serialised, which heartbeat to send and how to answer the channel's events. Packets and
// packet headers are pooled records (ReferencePool); handlers receive the packets of one id.
//
// The channel reads a header of PacketHeaderLength() bytes, then the body of the length the
// header gives, and hands both to the helper. It keeps a heartbeat: every HeartBeatInterval
// seconds of real time it asks the helper to send one, and counts the intervals in which nothing
// came back (any packet received resets the count). It reports through the framework's event
// pool: NetworkConnectedEventArgs, NetworkClosedEventArgs, NetworkMissHeartBeatEventArgs,
// NetworkErrorEventArgs and NetworkCustomErrorEventArgs (see NetworkEvents.h).
#include "Framework/ReferencePool/ReferencePool.h"
#include <memory>
#include <string>
#include <string_view>

namespace Framework {

class INetworkChannel;

class Packet : public IReference {
public:
    virtual int Id() const = 0;
};

class IPacketHeader : public IReference {
public:
    // Bytes of the body that follows the header.
    virtual int PacketLength() const = 0;
};

class IPacketHandler {
public:
    virtual ~IPacketHandler() = default;
    virtual int Id() const = 0;
    virtual void Handle(void* sender, Packet& packet) = 0;
};

class INetworkChannelHelper {
public:
    virtual ~INetworkChannelHelper() = default;
    virtual int PacketHeaderLength() const = 0;
    virtual void Initialize(INetworkChannel& channel) = 0;
    virtual void Shutdown() = 0;
    // After the socket exists and before it connects.
    virtual void PrepareForConnecting() = 0;
    // True when a heartbeat went out.
    virtual bool SendHeartBeat() = 0;
    // Appends the packet's bytes, header included, to destination.
    virtual bool Serialize(const Packet& packet, std::string& destination) = 0;
    // Reads a header from exactly PacketHeaderLength() bytes; null, with the reason in
    // customErrorData, when they are not one.
    virtual IPacketHeader* DeserializePacketHeader(std::string_view source, std::string& customErrorData) = 0;
    // Reads the body of the header's length; gives the header back to the pool either way.
    // Null, with the reason in customErrorData, when it is not a packet this side knows.
    virtual Packet* DeserializePacket(IPacketHeader* header, std::string_view source,
                                      std::string& customErrorData) = 0;
};

class INetworkChannel {
public:
    virtual ~INetworkChannel() = default;
    virtual const std::string& Name() const = 0;
    virtual bool Connected() const = 0;
    virtual float HeartBeatInterval() const = 0;
    // 0 or less sends no heartbeat.
    virtual void SetHeartBeatInterval(float seconds) = 0;
    virtual int MissHeartBeatCount() const = 0;
    // Sizes of the socket's own buffers (applied at once when the socket exists).
    virtual void SetReceiveBufferSize(int bytes) = 0;
    virtual void SetSendBufferSize(int bytes) = 0;
    // The handler for its packet id; a second one for the same id replaces the first.
    virtual void RegisterHandler(std::unique_ptr<IPacketHandler> handler) = 0;
    virtual void Connect(const std::string& ipAddress, int port) = 0;
    virtual void Close() = 0;
    // Takes the packet: it is serialised now and given back to the pool. False when the channel
    // is not connected or the packet could not be serialised.
    virtual bool Send(Packet* packet) = 0;
};

} // namespace Framework
