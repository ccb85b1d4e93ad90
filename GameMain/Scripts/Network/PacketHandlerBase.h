#pragma once
// Base of the handlers of server packets, one per packet id. SCHeartBeatHandler takes the
// server's heartbeat, whose arrival alone is what counts (the channel resets its miss count on
// every packet), so it has nothing more to do.
#include "Framework/Network/INetworkChannel.h"
#include "GameMain/Scripts/Network/HeartBeats.h"

namespace RunTime {

class PacketHandlerBase : public Framework::IPacketHandler {};

class SCHeartBeatHandler : public PacketHandlerBase {
public:
    int Id() const override { return SCHeartBeat::kId; }
    void Handle(void* sender, Framework::Packet& packet) override {}
};

} // namespace RunTime
