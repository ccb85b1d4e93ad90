#pragma once
// The game's side of a network channel: framing, serialisation and heartbeat of the sample
// connection. On the wire a packet is a PacketHeader message (id and body length, fixed-width, so
// always PacketHeaderLength() bytes) followed by the packet's own message. Server packets are
// known by id (m_ServerToClientPacketTypes); an unknown id, a header that does not parse or a
// body that does not parse is refused, and the channel reports it as an error. Two missed
// heartbeats in a row, or any error, close the channel. The game opens no channel; this is the
// frame a server connection would plug in.
#include "Framework/Network/INetworkChannel.h"
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Framework {
class GameEventArgs;
}

namespace RunTime {

class NetworkChannelHelper : public Framework::INetworkChannelHelper {
public:
    // Bytes of a PacketHeader: two fields of a tag byte and four value bytes each.
    static constexpr int kPacketHeaderLength = 10;
    static constexpr int kSocketBufferSize = 65536;
    static constexpr std::size_t kCachedStreamCapacity = 8192;

    NetworkChannelHelper();

    int PacketHeaderLength() const override { return kPacketHeaderLength; }
    void Initialize(Framework::INetworkChannel& channel) override;
    void Shutdown() override;
    void PrepareForConnecting() override;
    bool SendHeartBeat() override;
    bool Serialize(const Framework::Packet& packet, std::string& destination) override;
    Framework::IPacketHeader* DeserializePacketHeader(std::string_view source,
                                                      std::string& customErrorData) override;
    Framework::Packet* DeserializePacket(Framework::IPacketHeader* header, std::string_view source,
                                         std::string& customErrorData) override;

private:
    void OnNetworkMissHeartBeat(Framework::GameEventArgs& e);
    void OnNetworkError(Framework::GameEventArgs& e);

    std::map<int, std::function<Framework::Packet*()>> m_ServerToClientPacketTypes;
    std::string m_CachedStream;
    Framework::INetworkChannel* m_NetworkChannel = nullptr;
    std::vector<std::pair<int, int>> _subscriptions; // event id, handle
};

} // namespace RunTime
