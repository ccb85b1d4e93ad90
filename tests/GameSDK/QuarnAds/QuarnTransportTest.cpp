// The bid client over libcurl against a loopback HTTP server that each test starts and stops.
#include "../Core/SDKFixture.h"
#include "Engine/Net/Http.h"
#include "Engine/Render/Sprite.h"
#include "GameSDK/SDK.Core/Async/SDKTask.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsUtils.h"
#include "support/LoopbackHttpServer.h"
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
using nlohmann::json;
using SDK::ZQuarnAds::QuarnAdsHttpTransport;
using SDK::ZQuarnAds::QuarnAdsUtils;
using SDK::ZQuarnAds::QuarnHttpRequest;
using SDK::ZQuarnAds::QuarnHttpResponse;

namespace {

// The server sends these bytes and the "icon" row expects them, so that row compares the body byte
// for byte.
std::string IconPng() {
    std::ifstream in(std::string(QB_SOURCE_DIR) + "/Assets/GameSDK/QuarnExchange/Icon.png", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A gzip member holding the text in one stored (uncompressed) deflate block.
std::string Gzip(const std::string& text) {
    // CRC-32 as gzip defines it: start with all bits set, work through the low bit first, and
    // invert at the end. A wrong value would make the client reject the body.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : text) {
        crc ^= c;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    auto le32 = [](std::uint32_t v) {
        return std::string{char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255), char((v >> 24) & 255)};
    };
    // A stored block has a 16-bit length, so the text may be at most 65535 bytes.
    std::uint16_t len = static_cast<std::uint16_t>(text.size());
    // The length 10 is needed because the header contains zero bytes; without it the string would
    // end after three.
    std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    // Marks the last block and, with its type bits zero, a stored one.
    out += '\x01';
    out += char(len & 255);
    out += char(len >> 8);
    // The length is followed by its bitwise complement as a check. The 12-byte text {"ext":null}
    // gives 0C 00 F3 FF.
    out += char(~len & 255);
    out += char((~len >> 8) & 255);
    // The trailer holds the checksum and size of the unpacked text, both with the lowest byte
    // first.
    out += text + le32(crc) + le32(static_cast<std::uint32_t>(text.size()));
    return out;
}

// The exchange's routes: a bid whose icon it also serves, the echo, and answers that must fail.
class Exchange : public TestSupport::LoopbackHttpServer {
public:
    Exchange() {
        auto& s = server();
        s.Post("/union/v2/list", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Handlers run on the server's threads while the test reads these fields from its
                // own, hence the lock. The inner scope releases it before the answer is built.
                std::lock_guard lock(_mutex);
                _bidBody = req.body;
                _bidContentType = req.get_header_value("Content-Type");
            }
            // Url() is called while a request is being answered, so Start() has already run and
            // the icon link leads back to this same server.
            json markup{
                {"native",
                 {{"assets",
                   json::array({json{{"id", 1}, {"required", 1}, {"title", {{"text", "Lantern"}}}},
                                json{{"id", 2}, {"required", 1}, {"img", {{"url", Url("/icon.png")}}}}})},
                  {"link", {{"url", "https://land.example/x"}}}}}};
            json answer{
                {"seatbid",
                 json::array({json{{"bid", json::array({json{{"price", 1}, {"adm", markup.dump()}}})}}})},
                {"ext", nullptr}};
            res.set_content(answer.dump(), "application/json; charset=utf-8");
        });
        s.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(IconPng(), "image/png");
        });
        s.Get("/ip", [](const httplib::Request&, httplib::Response& res) {
            // The line break is deliberate: the bid request must carry the address without it,
            // while GetString() must return it untouched.
            res.set_content("203.0.113.9\r\n", "text/plain");
        });
        s.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            // The body is well-formed JSON, so the failure has to come from the status code.
            res.set_content(R"({"ext":null,"seatbid":[]})", "application/json");
        });
        s.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            // One byte about every 200 ms keeps the connection active, so a limit on idle time
            // would not end it; the limit on the whole transfer must. The provider returns false
            // once WaitForClosing() reports true, which ends the response when the server closes.
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                return !WaitForClosing(200ms) && sink.write("x", 1);
            });
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // One byte more than 2 MiB, to test the edge of the size limit.
            res.set_content(std::string(2 * 1024 * 1024 + 1, 'x'), "text/plain");
        });
        s.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(Gzip(R"({"ext":null})"), "application/json");
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // The first URL is plain http and passes a check of its scheme, so the redirect target
            // has to be refused separately.
            res.set_redirect("file:///etc/hostname");
        });
        // Comes last so that the routes are in place before the first request can arrive.
        Start();
    }
    std::string BidBody() {
        // The body is returned by value, so the caller's copy stays valid after the lock is
        // released.
        std::lock_guard lock(_mutex);
        return _bidBody;
    }
    std::string BidContentType() {
        std::lock_guard lock(_mutex);
        return _bidContentType;
    }

private:
    std::mutex _mutex;
    std::string _bidBody, _bidContentType;
};

} // namespace

class QuarnTransport : public TestSupport::SDKFixture {
protected:
    void SetUp() override {
        SDKFixture::SetUp();
        QuarnAdsUtils::Reset();
        QuarnAdsUtils::SetTransport(nullptr); // the real one
    }
    // Running tasks are stopped first so that they can't start new transfers while Http shuts
    // down. The base fixture goes last, mirroring SetUp().
    void TearDown() override {
        SDK::Core::SDKTask::StopAll();
        Engine::Http::Shutdown();
        QuarnAdsUtils::Reset();
        SDKFixture::TearDown();
    }
    // Frames with real time passing, for the worker thread's transfers.
    template <class F> bool RunUntil(F done, std::chrono::milliseconds limit = 8000ms) {
        // The default of 8 s is longer than the 5 s request time-outs used below, so a stuck
        // request reports its own error before this wait gives up.
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(2ms);
        }
        // Asks once more, so a condition met by the very last frame still counts.
        return done();
    }
    QuarnHttpResponse Send(QuarnHttpRequest request) {
        QuarnHttpResponse out;
        bool done = false;
        // The transport is a temporary that is gone before the frames below run, so a pending
        // request can't rely on that object.
        QuarnAdsHttpTransport().Send(request, [&](const QuarnHttpResponse& r) {
            out = r;
            done = true;
        });
        EXPECT_TRUE(RunUntil([&] { return done; })) << request.url;
        return out;
    }
};

TEST_F(QuarnTransport, ARoundFetchesTheBidAndItsIcon) {
    Exchange exchange;
    // Region PH is outside India, so the round uses this endpoint.
    Settings().quarnEndpointOther = exchange.Url(""); // plain http, named explicitly
    Settings().quarnIpEchoUrl = exchange.Url("/ip");
    Settings().quarnDebugLog = true; // whole bodies in the log, ids still masked
    SDK::ZQuarnAds::QuarnDeviceFacts facts;
    facts.region = "PH";
    facts.gaid = "38400000-8cf0-11bd-b23e-10b96e40000d";
    QuarnAdsUtils::SetFacts(facts);

    auto ok = std::make_shared<bool>(false);
    std::string title, url;
    std::shared_ptr<Engine::Sprite> icon;
    auto loader = [&](const std::string& t, std::shared_ptr<Engine::Sprite> image, const std::string& u,
                      const json&) {
        title = t;
        icon = std::move(image);
        url = u;
    };
    bool finished = false;
    // The coroutine lambda has a name because its captures live in the lambda object, not in the
    // coroutine frame; it must outlive the routine. The same holds for the lambda named get in the
    // last test.
    auto round = [&]() -> Engine::Routine {
        auto load = QuarnAdsUtils::LoadAdsData(loader, false, ok);
        co_await std::move(load);
        finished = true;
    };
    SDK::Core::SDKTask::Run(round());
    ASSERT_TRUE(RunUntil([&] { return finished; }));
    ASSERT_TRUE(*ok);
    EXPECT_EQ(title, "Lantern");
    EXPECT_EQ(url, "https://land.example/x");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixelSize().x, 128);
    json sent = json::parse(exchange.BidBody());
    // The echo answered with a trailing line break, so this also shows that the address was
    // trimmed before sending.
    EXPECT_EQ(sent["device"]["ip"], "203.0.113.9");
    // The two-letter region PH is sent as a three-letter country code.
    EXPECT_EQ(sent["device"]["geo"]["country"], "PHL");
    EXPECT_EQ(exchange.BidContentType(), "application/json");
    EXPECT_EQ(LogCount("GenerateJsonAsync json:{"), 1u);
    EXPECT_EQ(LogCount("LoadAdsData response:{"), 1u);
    // Scans every captured line, not just the two counted above, since the debug log prints whole
    // bodies that contain both values.
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.second.find("38400000-8cf0"), std::string::npos) << line.second;
        EXPECT_EQ(line.second.find("203.0.113.9"), std::string::npos) << line.second;
    }
}

TEST_F(QuarnTransport, FailuresAreEmptyAnswers) {
    Exchange exchange;
    struct Case {
        const char* name;
        std::string path;
        double timeout;
        bool ok;
        std::string body;
        std::string error; // part of it
    };
    // "imeout" matches both Timeout and timeout. Successful rows have an empty error text, which
    // find() locates in any string, so the error check passes for them.
    const Case cases[] = {
        {"icon", "/icon.png", 5, true, IconPng(), ""},
        {"error status", "/error", 5, false, "", "status 500"},
        {"slow drip past the time-out", "/drip", 1, false, "", "imeout"},
        {"over 2 MiB", "/big", 5, false, "", "larger than"},
        {"gzip", "/gzip", 5, true, R"({"ext":null})", ""},
        {"redirect to a file", "/to-file", 5, false, "", "file"},
    };
    for (const auto& c : cases) {
        QuarnHttpRequest r;
        r.url = exchange.Url(c.path);
        r.timeoutSeconds = c.timeout;
        auto start = std::chrono::steady_clock::now();
        QuarnHttpResponse a = Send(r);
        EXPECT_EQ(a.ok, c.ok) << c.name << ": " << a.error;
        if (c.ok) {
            EXPECT_EQ(a.body, c.body) << c.name;
        }
        EXPECT_NE(a.error.find(c.error), std::string::npos) << c.name << ": " << a.error;
        // The 4 s bound lies below the 5 s time-out, so a row that should fail at once can't pass
        // by merely timing out. The drip row has 1 s and fits easily.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 4s) << c.name;
    }
}

TEST_F(QuarnTransport, TrackersAndEchoesAreOnlyFetchedOverHttp) {
    Exchange exchange;
    // Runs one GetString() to its end and returns a copy of the result. The result is shared with
    // the routine, which captures it by value.
    auto fetch = [&](const std::string& url) {
        auto result = std::make_shared<SDK::ZQuarnAds::QuarnText>();
        bool finished = false;
        auto get = [&, result]() -> Engine::Routine {
            auto r = QuarnAdsUtils::GetString(url, result);
            co_await std::move(r);
            finished = true;
        };
        SDK::Core::SDKTask::Run(get());
        EXPECT_TRUE(RunUntil([&] { return finished; })) << url;
        return *result;
    };
    using S = SDK::ZQuarnAds::QuarnText::Status;
    EXPECT_EQ(fetch(exchange.Url("/ip")).text, "203.0.113.9\r\n");
    // Skipped stands for a URL that is empty or not http, Failed for an http request that went
    // wrong. The redirect to a file is therefore Failed: its first URL was acceptable.
    EXPECT_EQ(fetch("file:///etc/passwd").status, S::Skipped);
    EXPECT_EQ(fetch("javascript:alert(1)").status, S::Skipped);
    EXPECT_EQ(fetch("").status, S::Skipped);
    EXPECT_EQ(fetch(exchange.Url("/error")).status, S::Failed);
    EXPECT_EQ(fetch(exchange.Url("/to-file")).status, S::Failed);
}
