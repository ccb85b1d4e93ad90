#pragma once
// The two heartbeats: the client's CSHeartBeat (id 1), sent by the channel every heartbeat
// interval, and the server's answer SCHeartBeat (id 2). Neither carries fields.
#include "GameMain/Scripts/Network/PacketBase.h"
#include "GameMain/Scripts/Network/Packets.pb.h"

namespace RunTime {

class CSHeartBeat : public CSPacketBase {
public:
    static constexpr int kId = 1;
    int Id() const override { return kId; }
    google::protobuf::Message& Contract() override { return _contract; }
    void Clear() override {}

private:
    quietblade::net::CSHeartBeat _contract;
};

class SCHeartBeat : public SCPacketBase {
public:
    static constexpr int kId = 2;
    int Id() const override { return kId; }
    google::protobuf::Message& Contract() override { return _contract; }
    void Clear() override {}

private:
    quietblade::net::SCHeartBeat _contract;
};

} // namespace RunTime
