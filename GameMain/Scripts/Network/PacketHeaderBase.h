#pragma once
// The header in front of every packet on the wire: the packet's id and the length of its body.
// CSPacketHeader heads what the client sends, SCPacketHeader what the server sends. Pooled.
#include "Framework/Network/INetworkChannel.h"
#include "GameMain/Scripts/Network/PacketType.h"

namespace RunTime {

class PacketHeaderBase : public Framework::IPacketHeader {
public:
    int Id = 0;
    int packetLength = 0;

    int PacketLength() const override { return packetLength; }
    virtual RunTime::PacketType PacketType() const = 0;
    bool IsValid() const {
        return PacketType() != RunTime::PacketType::Undefined && Id > 0 && packetLength >= 0;
    }
    void Clear() override {
        Id = 0;
        packetLength = 0;
    }
};

class CSPacketHeader : public PacketHeaderBase {
public:
    RunTime::PacketType PacketType() const override { return RunTime::PacketType::ClientToServer; }
};

class SCPacketHeader : public PacketHeaderBase {
public:
    RunTime::PacketType PacketType() const override { return RunTime::PacketType::ServerToClient; }
};

} // namespace RunTime
