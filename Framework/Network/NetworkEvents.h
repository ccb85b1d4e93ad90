#pragma once
// The events a network channel fires through the framework's event pool. Each names the channel;
// a channel's helper answers only those of its own channel.
#include "Framework/Event/GameEventArgs.h"
#include <string>

namespace Framework {

class INetworkChannel;

enum class NetworkErrorCode {
    Unknown = 0,
    ConnectError,
    SendError,
    ReceiveError,
    SerializeError,
    DeserializePacketHeaderError,
    DeserializePacketError,
};

class NetworkConnectedEventArgs : public GameEvent<NetworkConnectedEventArgs> {
public:
    INetworkChannel* NetworkChannel = nullptr;
    void Clear() override { NetworkChannel = nullptr; }
};

class NetworkClosedEventArgs : public GameEvent<NetworkClosedEventArgs> {
public:
    INetworkChannel* NetworkChannel = nullptr;
    void Clear() override { NetworkChannel = nullptr; }
};

class NetworkMissHeartBeatEventArgs : public GameEvent<NetworkMissHeartBeatEventArgs> {
public:
    INetworkChannel* NetworkChannel = nullptr;
    // Heartbeat intervals in a row without an answer.
    int MissCount = 0;
    void Clear() override {
        NetworkChannel = nullptr;
        MissCount = 0;
    }
};

class NetworkErrorEventArgs : public GameEvent<NetworkErrorEventArgs> {
public:
    INetworkChannel* NetworkChannel = nullptr;
    NetworkErrorCode ErrorCode = NetworkErrorCode::Unknown;
    int SocketErrorCode = 0; // errno of the socket call, 0 when none
    std::string ErrorMessage;
    void Clear() override {
        NetworkChannel = nullptr;
        ErrorCode = NetworkErrorCode::Unknown;
        SocketErrorCode = 0;
        ErrorMessage.clear();
    }
};

class NetworkCustomErrorEventArgs : public GameEvent<NetworkCustomErrorEventArgs> {
public:
    INetworkChannel* NetworkChannel = nullptr;
    std::string CustomErrorData;
    void Clear() override {
        NetworkChannel = nullptr;
        CustomErrorData.clear();
    }
};

} // namespace Framework
