#pragma once
// Base of the game's network packets: a framework packet whose contents are a protocol-buffers
// message (its contract). Fields of the contract that this side does not know are kept with it,
// so a newer peer's fields survive a read and a write (GetExtensionObject). CSPacketBase and
// SCPacketBase fix the direction.
#include "Framework/Network/INetworkChannel.h"
#include "GameMain/Scripts/Network/PacketType.h"

namespace google::protobuf {
class Message;
class UnknownFieldSet;
} // namespace google::protobuf

namespace RunTime {

class PacketBase : public Framework::Packet {
public:
    virtual RunTime::PacketType PacketType() const = 0;
    virtual google::protobuf::Message& Contract() = 0;
    const google::protobuf::Message& Contract() const { return const_cast<PacketBase*>(this)->Contract(); }
    // The contract's unknown fields; null when there are none and none is asked for.
    google::protobuf::UnknownFieldSet* GetExtensionObject(bool createIfMissing);
};

class CSPacketBase : public PacketBase {
public:
    RunTime::PacketType PacketType() const override { return RunTime::PacketType::ClientToServer; }
};

class SCPacketBase : public PacketBase {
public:
    RunTime::PacketType PacketType() const override { return RunTime::PacketType::ServerToClient; }
};

} // namespace RunTime
