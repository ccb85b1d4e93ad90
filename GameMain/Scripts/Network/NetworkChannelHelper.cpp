/*
 * Turns packets into framed bytes and back for one channel, and closes that channel on trouble.
 * Initialize must come first: it stores the channel and subscribes to the network events, and
 * Shutdown undoes both. Sending goes through Serialize, which appends header and body. Receiving
 * takes two steps, the header first and then the body, whose class is selected by the header's id.
 * The headers and packets handed back come from the reference pool.
 */
#include "GameMain/Scripts/Network/NetworkChannelHelper.h"

#include "Framework/Base/FrameworkEntry.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Network/NetworkEvents.h"
#include "Framework/Network/TcpNetworkChannel.h"
#include "GameMain/Scripts/Network/HeartBeats.h"
#include "GameMain/Scripts/Network/PacketHandlerBase.h"
#include "GameMain/Scripts/Network/PacketHeaderBase.h"
#include "GameMain/Scripts/Network/Packets.pb.h"
#include <climits>

namespace RunTime {

namespace {
template <class T> void RegisterServerPacket(std::map<int, std::function<Framework::Packet*()>>& types) {
    // Stores a factory under the class's own id; a second class with the same id would replace the
    // first.
    types[T::kId] = [] { return Framework::ReferencePool::Acquire<T>(); };
}
} // namespace

NetworkChannelHelper::NetworkChannelHelper() {
    m_CachedStream.reserve(kCachedStreamCapacity);
    // Every server packet this side reads; a new packet class is added here.
    RegisterServerPacket<SCHeartBeat>(m_ServerToClientPacketTypes);
}

void NetworkChannelHelper::Initialize(Framework::INetworkChannel& channel) {
    m_NetworkChannel = &channel;
    // Every handler of this side; a new one is added here.
    channel.RegisterHandler(std::make_unique<SCHeartBeatHandler>());

    auto* events = Framework::FrameworkEntry::Get<Framework::EventComponent>();
    // Without an event component the packet handler is still registered, but missed heartbeats and
    // errors do not reach this helper.
    if (!events) return;
    auto ignore = [](void*, Framework::GameEventArgs&) {};
    auto add = [&](int id, Framework::EventComponent::Handler h) {
        // The id is kept with the handle because Unsubscribe needs both.
        _subscriptions.emplace_back(id, events->Subscribe(id, std::move(h)));
    };
    add(Framework::NetworkConnectedEventArgs::EventId(), ignore);
    add(Framework::NetworkClosedEventArgs::EventId(), ignore);
    add(Framework::NetworkMissHeartBeatEventArgs::EventId(),
        [this](void*, Framework::GameEventArgs& e) { OnNetworkMissHeartBeat(e); });
    add(Framework::NetworkErrorEventArgs::EventId(),
        [this](void*, Framework::GameEventArgs& e) { OnNetworkError(e); });
    add(Framework::NetworkCustomErrorEventArgs::EventId(), ignore);
}

void NetworkChannelHelper::Shutdown() {
    if (auto* events = Framework::FrameworkEntry::Get<Framework::EventComponent>())
        for (auto [id, handle] : _subscriptions)
            events->Unsubscribe(id, handle);
    // Cleared even when the event component is already gone, so a second Shutdown has nothing left
    // to unsubscribe.
    _subscriptions.clear();
    m_NetworkChannel = nullptr;
}

void NetworkChannelHelper::PrepareForConnecting() {
    if (!m_NetworkChannel) return;
    m_NetworkChannel->SetReceiveBufferSize(kSocketBufferSize);
    m_NetworkChannel->SetSendBufferSize(kSocketBufferSize);
}

bool NetworkChannelHelper::SendHeartBeat() {
    if (!m_NetworkChannel) return false;
    m_NetworkChannel->Send(Framework::ReferencePool::Acquire<CSHeartBeat>());
    return true;
}

bool NetworkChannelHelper::Serialize(const Framework::Packet& packet, std::string& destination) {
    auto* p = dynamic_cast<const PacketBase*>(&packet);
    if (!p) return false;
    m_CachedStream.clear();
    // The body is serialised before the header because the header carries its length.
    if (!p->Contract().SerializeToString(&m_CachedStream)) return false;
    if (m_CachedStream.size() > static_cast<std::size_t>(Framework::TcpNetworkChannel::kMaxPacketLength))
        return false;
    quietblade::net::PacketHeader header;
    header.set_id(static_cast<std::uint32_t>(p->Id()));
    header.set_packet_length(static_cast<std::uint32_t>(m_CachedStream.size()));
    std::string head = header.SerializeAsString();
    // The reading side takes exactly kPacketHeaderLength bytes as the header, so one of another
    // size would shift the whole frame. Nothing has been appended yet, so every false return
    // leaves destination as it was.
    if (head.size() != static_cast<std::size_t>(kPacketHeaderLength)) return false;
    destination += head;
    destination += m_CachedStream;
    return true;
}

Framework::IPacketHeader* NetworkChannelHelper::DeserializePacketHeader(std::string_view source,
                                                                        std::string& customErrorData) {
    quietblade::net::PacketHeader message;
    if (source.size() != static_cast<std::size_t>(kPacketHeaderLength) ||
        !message.ParseFromArray(source.data(), static_cast<int>(source.size()))) {
        customErrorData = "not a packet header";
        return nullptr;
    }
    auto* header = Framework::ReferencePool::Acquire<SCPacketHeader>();
    // The wire values are unsigned 32-bit; the clamp keeps a large one from turning negative as an
    // int. 3000000000, for example, becomes 2147483647.
    header->Id = static_cast<int>(std::min<std::uint32_t>(message.id(), INT_MAX));
    header->packetLength = static_cast<int>(std::min<std::uint32_t>(message.packet_length(), INT_MAX));
    // An id of 0 is refused here. The header then goes back to the pool at once, since the caller
    // gets only null.
    if (!header->IsValid()) {
        customErrorData = "packet header with id " + std::to_string(header->Id);
        Framework::ReferencePool::Release(header);
        return nullptr;
    }
    return header;
}

Framework::Packet* NetworkChannelHelper::DeserializePacket(Framework::IPacketHeader* header,
                                                           std::string_view source,
                                                           std::string& customErrorData) {
    auto* h = dynamic_cast<SCPacketHeader*>(header);
    // The id is read before the release, because a released header may be cleared or reused. The
    // caller must not use header after this call, whether it succeeds or not. A header of another
    // class counts as id 0, which no registered packet has.
    int id = h ? h->Id : 0;
    Framework::ReferencePool::Release(header);
    auto it = m_ServerToClientPacketTypes.find(id);
    if (it == m_ServerToClientPacketTypes.end()) {
        customErrorData = "unknown packet id " + std::to_string(id);
        return nullptr;
    }
    Framework::Packet* packet = it->second();
    auto* p = dynamic_cast<PacketBase*>(packet);
    if (!p || !p->Contract().ParseFromArray(source.data(), static_cast<int>(source.size()))) {
        customErrorData = "packet " + std::to_string(id) + " does not parse";
        // A packet that fails goes back to the pool here; one that parses passes to the caller.
        Framework::ReferencePool::Release(packet);
        return nullptr;
    }
    return packet;
}

void NetworkChannelHelper::OnNetworkMissHeartBeat(Framework::GameEventArgs& e) {
    auto& ne = static_cast<Framework::NetworkMissHeartBeatEventArgs&>(e);
    // Events of other channels are passed over. A miss count of 1 is tolerated, and 2 closes the
    // channel.
    if (ne.NetworkChannel != m_NetworkChannel || ne.MissCount < 2) return;
    m_NetworkChannel->Close();
}

void NetworkChannelHelper::OnNetworkError(Framework::GameEventArgs& e) {
    auto& ne = static_cast<Framework::NetworkErrorEventArgs&>(e);
    if (ne.NetworkChannel != m_NetworkChannel) return;
    m_NetworkChannel->Close();
}

} // namespace RunTime
