// The sample packets over protocol buffers, and the TCP channel with its helper against a
// loopback server that the test runs itself.
#include "Framework/FrameworkFixture.h"
#include "Framework/Network/NetworkEvents.h"
#include "Framework/Network/TcpNetworkChannel.h"
#include "GameMain/Scripts/Network/HeartBeats.h"
#include "GameMain/Scripts/Network/NetworkChannelHelper.h"
#include "GameMain/Scripts/Network/PacketHeaderBase.h"
#include "GameMain/Scripts/Network/Packets.pb.h"
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using RunTime::NetworkChannelHelper;

// Writes the header and then the body. The announced length is a parameter of its own, so a test
// can announce a length the body does not have, such as 70000 with no body at all. Readers here
// cut the header off at ten bytes, so it must serialize to ten bytes whatever its values.
std::string Frame(std::uint32_t id, const std::string& body, std::uint32_t announcedLength) {
    quietblade::net::PacketHeader h;
    h.set_id(id);
    h.set_packet_length(announcedLength);
    return h.SerializeAsString() + body;
}
// The honest form: it announces the real size of the body, which is 0 when none is given.
std::string Frame(std::uint32_t id, const std::string& body = "") {
    return Frame(id, body, static_cast<std::uint32_t>(body.size()));
}

TEST(PacketsTest, HeadersAndHeartBeatsRoundTrip) {
    NetworkChannelHelper helper;
    std::string wire;
    auto* beat = Framework::ReferencePool::Acquire<RunTime::CSHeartBeat>();
    ASSERT_TRUE(helper.Serialize(*beat, wire));
    // The serialized bytes live in wire, so the pooled packet can go back before they are parsed.
    Framework::ReferencePool::Release(beat);
    // The announced header length holds exactly the header that is read.
    ASSERT_EQ(wire.size(), static_cast<std::size_t>(helper.PacketHeaderLength()));
    std::string why;
    auto* header = helper.DeserializePacketHeader(wire, why);
    ASSERT_NE(header, nullptr) << why;
    auto* sc = dynamic_cast<RunTime::SCPacketHeader*>(header);
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->Id, RunTime::CSHeartBeat::kId);
    EXPECT_EQ(sc->PacketLength(), 0);
    EXPECT_EQ(sc->PacketType(), RunTime::PacketType::ServerToClient);
    // A client packet is nothing this side reads back.
    EXPECT_EQ(helper.DeserializePacket(header, "", why), nullptr);
    // The id in the message is that of the client heartbeat, so CSHeartBeat::kId is 1.
    EXPECT_EQ(why, "unknown packet id 1");

    // The server's heartbeat, with a field this side does not know, reads back and keeps it.
    std::string body;
    google::protobuf::UnknownFieldSet unknown;
    // Field 15 as a varint takes two bytes: the tag 15 << 3 = 0x78 and the value 42 = 0x2A. The
    // frame below therefore announces a body of 2 bytes.
    unknown.AddVarint(15, 42);
    unknown.SerializeToString(&body);
    wire = Frame(RunTime::SCHeartBeat::kId, body);
    // Cleared so that the message of the earlier refusal cannot show up in a later failure.
    why.clear();
    // Both views point into wire, split after the ten header bytes, so wire must stay unchanged
    // until the packet has been read.
    header = helper.DeserializePacketHeader(std::string_view(wire).substr(0, 10), why);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->PacketLength(), static_cast<int>(body.size()));
    Framework::Packet* packet = helper.DeserializePacket(header, std::string_view(wire).substr(10), why);
    ASSERT_NE(packet, nullptr) << why;
    auto* heartBeat = dynamic_cast<RunTime::SCHeartBeat*>(packet);
    ASSERT_NE(heartBeat, nullptr);
    auto* ext = heartBeat->GetExtensionObject(false);
    ASSERT_NE(ext, nullptr);
    // The one field is the unknown number 15: it was kept as an extension, not dropped in parsing.
    EXPECT_EQ(ext->field_count(), 1);
    std::string again;
    ASSERT_TRUE(helper.Serialize(*heartBeat, again));
    // The bytes must match the original frame exactly, which holds only if the unknown field is
    // written back and the header announces 2 again.
    EXPECT_EQ(again, wire);
    Framework::ReferencePool::Release(packet);

    // Bytes that are no header.
    EXPECT_EQ(helper.DeserializePacketHeader(std::string(10, '\xff'), why), nullptr);
    EXPECT_EQ(helper.DeserializePacketHeader(Frame(0), why), nullptr); // id 0 is no packet
}

// A one-client TCP server on 127.0.0.1 that runs on its own thread: it answers every client
// heartbeat with a server heartbeat (or stays silent), and can send raw bytes once connected.
class LoopbackServer {
public:
    // The socket is bound and listening before the constructor returns, so a client may connect at
    // once: the backlog holds the connection until the thread accepts it.
    explicit LoopbackServer(bool answer, std::string sendOnAccept = "")
        : _answer(answer), _sendOnAccept(std::move(sendOnAccept)) {
        _listen = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system pick a free one, so tests
        // do not clash over a fixed port.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(_listen, 1);
        socklen_t len = sizeof addr;
        // Only after bind is the chosen port known. It is read back here and turned into host byte
        // order for the client.
        getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // Started last, when the members that Run uses and the port are all set.
        _thread = std::thread([this] { Run(); });
    }
    // The order matters: the flag ends the loops, the join waits for the thread, and only then are
    // the sockets closed. Closing earlier could pull a descriptor away from a running poll or
    // recv. After the join, _client can also be read here without a lock.
    ~LoopbackServer() {
        _stop = true;
        _thread.join();
        if (_client >= 0) close(_client);
        close(_listen);
    }
    int port = 0;
    // Counted on the server thread and read by the test thread, hence atomic.
    std::atomic<int> heartBeatsReceived{0};

private:
    // Waits at most 10 ms, so the loops in Run see _stop soon and the destructor does not hang. A
    // timeout (0) and an error (-1) both give false. A peer that hangs up also makes poll return
    // above 0, and recv then reports the end.
    bool Wait(int fd) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, 10) > 0;
    }
    void Run() {
        // A failed accept leaves _client at -1, so the loop simply tries again until a client
        // comes or the server is stopped.
        while (!_stop && _client < 0)
            if (Wait(_listen)) _client = accept(_listen, nullptr, nullptr);
        if (_client < 0) return;
        // MSG_NOSIGNAL keeps a send to a closed peer from raising SIGPIPE, which would end the
        // whole test process.
        if (!_sendOnAccept.empty()) send(_client, _sendOnAccept.data(), _sendOnAccept.size(), MSG_NOSIGNAL);
        std::string buffer;
        char chunk[1024];
        while (!_stop) {
            if (!Wait(_client)) continue;
            ssize_t n = recv(_client, chunk, sizeof chunk, 0);
            // 0 means the client closed its side and a negative value an error. Either ends the
            // thread, while the descriptor stays open until the destructor closes it.
            if (n <= 0) return;
            // TCP keeps no packet borders, so one recv may bring part of a frame or several. Bytes
            // gather here until a whole frame is present.
            buffer.append(chunk, static_cast<std::size_t>(n));
            quietblade::net::PacketHeader h;
            // The size is tested before the parse, which reads ten bytes, and again with the
            // announced length before the frame is taken. With 14 bytes buffered and an announced
            // length of 0, the first ten are consumed and four wait for more.
            while (buffer.size() >= 10 && h.ParseFromArray(buffer.data(), 10) &&
                   buffer.size() >= 10 + h.packet_length()) {
                // The frame is removed before its id is looked at, so a packet of another kind is
                // skipped and cannot block those behind it.
                buffer.erase(0, 10 + h.packet_length());
                if (h.id() != RunTime::CSHeartBeat::kId) continue;
                ++heartBeatsReceived;
                if (_answer) {
                    std::string reply = Frame(RunTime::SCHeartBeat::kId);
                    send(_client, reply.data(), reply.size(), MSG_NOSIGNAL);
                }
            }
        }
    }
    bool _answer;
    std::string _sendOnAccept;
    int _listen = -1, _client = -1;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

class ChannelTest : public TestSupport::FrameworkFixture {
protected:
    // The base fixture comes first, because the event component is fetched from what it sets up.
    // The handlers only record what arrives, for the tests to compare.
    void SetUp() override {
        FrameworkFixture::SetUp();
        auto* events = Get<Framework::EventComponent>();
        events->Subscribe<Framework::NetworkConnectedEventArgs>(
            [this](void*, Framework::NetworkConnectedEventArgs&) { ++connected; });
        events->Subscribe<Framework::NetworkClosedEventArgs>(
            [this](void*, Framework::NetworkClosedEventArgs&) { ++closed; });
        events->Subscribe<Framework::NetworkMissHeartBeatEventArgs>(
            [this](void*, Framework::NetworkMissHeartBeatEventArgs& e) {
                missCounts.push_back(e.MissCount);
            });
        events->Subscribe<Framework::NetworkErrorEventArgs>(
            [this](void*, Framework::NetworkErrorEventArgs& e) {
                errors.push_back({e.ErrorCode, e.ErrorMessage});
            });
    }
    // The channel goes before the base fixture is torn down, so it does not outlive the framework
    // it was used with.
    void TearDown() override {
        channel.reset();
        FrameworkFixture::TearDown();
    }
    // The interval is set before connecting. Connecting is not awaited here: callers step frames
    // with RunUntil and look at the recorded events.
    void Open(int port, float heartBeatInterval = 0.1f) {
        channel = std::make_unique<Framework::TcpNetworkChannel>("sample",
                                                                 std::make_unique<NetworkChannelHelper>());
        channel->SetHeartBeatInterval(heartBeatInterval);
        channel->Connect("127.0.0.1", port);
    }
    // Frames of 1/60 s on the stepped clock, with a little real time for the sockets.
    template <class F> bool RunUntil(F done, int maxFrames = 400) {
        // The condition is tested before each frame, so one that already holds costs no step. The
        // default 400 frames are about 6.7 s on the stepped clock but under a second of sleeping.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Tested once more, as the last step may have brought the result.
        return done();
    }
    std::unique_ptr<Framework::TcpNetworkChannel> channel;
    int connected = 0, closed = 0;
    std::vector<int> missCounts;
    std::vector<std::pair<Framework::NetworkErrorCode, std::string>> errors;
};

TEST_F(ChannelTest, ExchangesHeartBeatsWithAnAnsweringServer) {
    LoopbackServer server(true);
    // Long enough in frames for every answer to arrive well inside its interval.
    Open(server.port, 0.5f);
    // Four beats half a second apart need roughly 120 frames, so 1000 leaves ample room.
    ASSERT_TRUE(RunUntil([&] { return server.heartBeatsReceived >= 4; }, 1000));
    // The server counts a beat before it sends the answer, so the fourth answer may still be on
    // its way. Three are enough, and the expectation below reports it if they never come.
    RunUntil([&] { return channel->ReceivedPacketCount() >= 3; });
    EXPECT_TRUE(channel->Connected());
    EXPECT_EQ(connected, 1);
    EXPECT_GE(channel->ReceivedPacketCount(), 3);
    // One beat may be waiting for its answer at this very moment, but no miss may have been
    // reported.
    EXPECT_LE(channel->MissHeartBeatCount(), 1);
    EXPECT_TRUE(missCounts.empty());
    EXPECT_TRUE(errors.empty());
    // The helper asked for 64 KiB socket buffers (the system may report them doubled).
    EXPECT_GE(channel->ReceiveBufferSize(), NetworkChannelHelper::kSocketBufferSize);
    EXPECT_GE(channel->SendBufferSize(), NetworkChannelHelper::kSocketBufferSize);
}

TEST_F(ChannelTest, ClosesAfterTwoMissedHeartBeats) {
    LoopbackServer server(false);
    Open(server.port);
    ASSERT_TRUE(RunUntil([&] { return closed > 0; }));
    EXPECT_FALSE(channel->Connected());
    // Each event carries the running count, so the exact list shows one report per miss and none
    // after the close.
    EXPECT_EQ(missCounts, (std::vector<int>{1, 2}));
    // The last beat may reach the server thread only after the channel has closed, so its count is
    // awaited, not read at once.
    EXPECT_TRUE(RunUntil([&] { return server.heartBeatsReceived == 3; }, 100));
}

TEST_F(ChannelTest, RefusesWhatThePeerMustNotSend) {
    struct Case {
        const char* name;
        // Sent by the server as soon as it accepts, without waiting for a heartbeat.
        std::string bytes;
        Framework::NetworkErrorCode code;
        // Only a part of the expected error text, as it is searched for inside the message.
        const char* message;
    };
    // The first case has no body, so it must be refused on the announced length alone. The second
    // is a complete frame whose header is fine, so it fails one stage later, on its id. In the
    // third, the byte 0x01 is a tag with field number 0, which protocol buffers do not allow.
    const Case cases[] = {
        {"oversized length", Frame(RunTime::SCHeartBeat::kId, "", 70000),
         Framework::NetworkErrorCode::DeserializePacketHeaderError, "packet length 70000"},
        {"unknown packet id", Frame(77, "xy"), Framework::NetworkErrorCode::DeserializePacketError,
         "unknown packet id 77"},
        {"no header", std::string(10, '\x01'), Framework::NetworkErrorCode::DeserializePacketHeaderError,
         "not a packet header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the records of the case before are cleared first.
        errors.clear();
        closed = 0;
        LoopbackServer server(true, c.bytes);
        Open(server.port);
        ASSERT_TRUE(RunUntil([&] { return closed > 0; }));
        // A bad packet must be reported once, not again while the channel closes.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].first, c.code);
        EXPECT_NE(errors[0].second.find(c.message), std::string::npos) << errors[0].second;
        EXPECT_FALSE(channel->Connected());
        // Drops the channel while this case's server is still alive; the server ends with the loop
        // body.
        channel.reset();
    }
}

} // namespace
