/*
 * Runs the HTTP client against real servers on the loopback address and checks its results,
 * limits, redirects, cancelling and threading. Each test starts its own server on a separate
 * thread, sends requests and then drives the completions from the test thread. Without an
 * application that is done by polling; with the engine fixture they run during a frame step.
 * Failures are expected to arrive as a response with an error text, not as an exception.
 */
#include "Engine/Net/Http.h"
#include "support/EngineFixture.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// A loopback HTTP server on a free port, for the client's tests.
class LoopbackServer {
public:
    // Routes are registered before the thread starts, so the handler table does not change while
    // it is being served from. The wait at the end lets a test send requests as soon as the object
    // exists. The no_proxy variable keeps a proxy configured on the machine from taking the
    // loopback requests.
    LoopbackServer() {
        ::setenv("no_proxy", "127.0.0.1", 1);
        // One request per connection, so stopping does not wait out idle keep-alive connections.
        _server.set_keep_alive_max_count(1);
        _server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // Holds the answer back for up to 5 s, longer than the 0.3 s time-out tested against it.
        // The destructor sets _closing to end the wait early.
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _cv.wait_for(lock, 5s, [this] { return _closing; });
            res.set_content("late", "text/plain");
        });
        _server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        // Sends no length in advance, so the client can notice an oversized body only while
        // reading it. The offset is the number of bytes sent so far: ten parts of 10,000, then
        // done.
        _server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= 100000) {
                    sink.done();
                    return true;
                }
                std::string part(10000, 'y');
                return sink.write(part.data(), part.size());
            });
        });
        _server.Get("/to-ok",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        _server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // Returns what arrived as token|content type|body, with an empty string for a missing
        // header, so a test can see exactly what the client sent.
        _server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content(req.get_header_value("X-Token") + "|" + req.get_header_value("Content-Type") +
                                "|" + req.body,
                            "text/plain");
        });
        _server.Get("/token", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content("token=" + req.get_header_value("X-Token"), "text/plain");
        });
        // 307 to wherever redirectTarget points (set before any request).
        auto toTarget = [this](const httplib::Request&, httplib::Response& res) {
            // 307 asks the client to repeat the same method and body, unlike the 302 that
            // set_redirect uses by default. That makes it the telling case for a POST.
            res.set_redirect(redirectTarget, 307);
        };
        _server.Get("/to-target", toTarget);
        _server.Post("/to-target", toTarget);
        _server.Get("/to-token",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/token"); });
        // /hop/N redirects N times before it answers.
        _server.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int n = std::stoi(req.matches[1]);
            if (n == 0)
                res.set_content("end", "text/plain");
            else
                res.set_redirect("/hop/" + std::to_string(n - 1));
        });
        // Binding happens here and not on the thread, so the port is known before the constructor
        // returns.
        port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    // The flag is set under the mutex so that a waiting /slow handler cannot miss it. Waking the
    // handlers comes before stop and join; otherwise the join could take as long as the rest of
    // their 5 s wait.
    ~LoopbackServer() {
        {
            std::lock_guard lock(_mutex);
            _closing = true;
        }
        _cv.notify_all();
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    int port = 0;
    std::string redirectTarget;
    // Atomic because server threads count while the test thread reads.
    std::atomic<int> hits{0};

private:
    httplib::Server _server;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _closing = false;
};

// A port nothing listens on: bound, then closed again.
int RefusingPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system choose a free one; getsockname then reads back
    // which it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Polls until the predicate holds or the deadline passes.
template <class F> bool PollUntil(F done, std::chrono::milliseconds limit = 8000ms) {
    // Completions run inside Poll on the calling thread, so predicates can read plain local
    // variables. The predicate is asked once more after the loop, so a result from the last poll
    // still counts.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        Http::Poll();
        std::this_thread::sleep_for(2ms);
    }
    return done();
}

} // namespace

TEST(Http, ResponsesAndFailuresAreReportedNeverThrown) {
    LoopbackServer server;
    std::string refused = "http://127.0.0.1:" + std::to_string(RefusingPort()) + "/ok";
    struct Case {
        const char* name;
        HttpRequest request;
        bool ok;
        long status;
        std::string body;  // expected exactly
        std::string error; // a part of the error text ("" when ok)
    };
    // A path with "://" is taken as a full URL, and anything else is placed on the test server.
    auto get = [&](const std::string& path, std::size_t cap = 4 * 1024 * 1024, double timeout = 5) {
        HttpRequest r;
        r.url = path.find("://") == std::string::npos ? server.Url(path) : path;
        r.maxResponseBytes = cap;
        r.timeoutSeconds = timeout;
        return r;
    };
    HttpRequest post = get("/echo");
    post.method = "POST";
    // The explicit length keeps the zero byte: 6 characters, the NUL and "two" make 10. A plain C
    // string would end at the NUL.
    post.body = std::string("a=1&b=\0two", 10);
    post.headers = {{"X-Token", "t0k3n"}, {"Content-Type", "application/x-www-form-urlencoded"}};
    HttpRequest badMethod = get("/ok");
    badMethod.method = "DELETE";
    HttpRequest injected = get("/ok");
    // Sent as it stands, the line break would begin a second header, so the client has to refuse
    // the request.
    injected.headers = {{"X-Token", "a\r\nX-Admin: 1"}};
    HttpRequest nul = get("/ok");
    nul.headers = {{"X-Token", std::string("a\0X-Admin: 1", 13)}};

    // Status 0 means that no HTTP answer came, while a body over the cap or a redirect that is not
    // followed keeps the server's status. The cap is inclusive: 100,000 bytes pass a cap of
    // 100,000. "onnect" matches the error text with either a capital or a small c.
    std::vector<Case> cases = {
        {"good response", get("/ok"), true, 200, "hello", ""},
        {"redirect followed", get("/to-ok"), true, 200, "hello", ""},
        {"POST body and headers arrive", post, true, 200,
         "t0k3n|application/x-www-form-urlencoded|" + std::string("a=1&b=\0two", 10), ""},
        {"error status keeps status and body", get("/missing"), false, 404, "no such page",
         "HTTP status 404"},
        {"time-out", get("/slow", 1024, 0.3), false, 0, "", "Timeout"},
        {"body over the cap (length known)", get("/big", 1000), false, 200, "", "larger than 1000 bytes"},
        {"body over the cap (chunked)", get("/big-chunked", 1000), false, 200, "", "larger than 1000 bytes"},
        {"body exactly at the cap", get("/big", 100000), true, 200, std::string(100000, 'x'), ""},
        {"connection refused", get(refused), false, 0, "", "onnect"},
        {"redirect to file: not followed", get("/to-file"), false, 302, "", "file"},
        {"file: URL refused", get("file:///etc/hostname"), false, 0, "", "file"},
        {"unsupported method", badMethod, false, 0, "", "unsupported method"},
        {"header injection refused", injected, false, 0, "", "line break"},
        {"NUL in a header refused", nul, false, 0, "", "NUL"},
        {"five redirects followed", get("/hop/5"), true, 200, "end", ""},
        {"the sixth is not", get("/hop/6"), false, 302, "", "too many redirects"},
    };
    // Sized before sending, since the callbacks write into it by index and requests may finish in
    // any order.
    std::vector<std::optional<HttpResponse>> got(cases.size());
    auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < cases.size(); ++i)
        Http::Send(cases[i].request, [&got, i](const HttpResponse& r) { got[i] = r; });
    // All requests are still pending, even if some have finished on the network, because
    // completions wait for a poll.
    EXPECT_EQ(Http::Pending(), cases.size());
    ASSERT_TRUE(PollUntil(
        [&] { return std::all_of(got.begin(), got.end(), [](auto& g) { return g.has_value(); }); }));
    // The slow request ended at its time-out, not at the server's 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(Http::Pending(), 0u);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const HttpResponse& r = *got[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        if (c.error.empty())
            EXPECT_EQ(r.error, "");
        else
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(Http, CancelAndShutdownDropCompletionsAndDoNotWaitForTheServer) {
    LoopbackServer server;
    int calls = 0;
    // The 10 s time-out is longer than the server's 5 s delay, so a quick shutdown below cannot be
    // the result of a request timing out.
    auto slow = Http::Get(
        server.Url("/slow"), [&](const HttpResponse&) { ++calls; }, 10);
    Http::Get(
        server.Url("/slow"), [&](const HttpResponse&) { ++calls; }, 10);
    Http::Cancel(slow);
    // A cancelled request leaves the count at once, without waiting for its transfer.
    EXPECT_EQ(Http::Pending(), 1u);
    auto start = std::chrono::steady_clock::now();
    Http::Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(Http::Pending(), 0u);
    // Would deliver a completion that had survived the shutdown.
    Http::Poll();
    EXPECT_EQ(calls, 0);
    // The client starts again on the next request.
    std::optional<HttpResponse> r;
    Http::Get(server.Url("/ok"), [&](const HttpResponse& x) { r = x; });
    ASSERT_TRUE(PollUntil([&] { return r.has_value(); }));
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(calls, 0);
}

namespace {
// Gives the test an application, which moves completions from Poll to the frame step.
class HttpAppTest : public TestSupport::EngineFixture {};
} // namespace

TEST_F(HttpAppTest, CompletionRunsOnTheMainThreadDuringAStepAndAThrowIsContained) {
    LoopbackServer server;
    const auto mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> ranOn;
    int frameSeen = -1;
    bool second = false;
    Http::Get(server.Url("/ok"), [&](const HttpResponse& r) {
        ranOn = std::this_thread::get_id();
        frameSeen = Time::frameCount();
        // Thrown on purpose: the error must end up in the log, and the other request's completion
        // must still run.
        throw std::runtime_error("handler broke");
    });
    Http::Post(server.Url("/echo"), "x", "text/plain", [&](const HttpResponse& r) { second = r.ok; });
    // With an application the completion waits for its frame; Poll does not run it.
    std::this_thread::sleep_for(300ms);
    Http::Poll();
    EXPECT_FALSE(ranOn.has_value());
    // The short sleep in the predicate gives the network real time, so 4000 steps allow at least
    // four seconds.
    bool done = StepUntil(
        [&] {
            std::this_thread::sleep_for(1ms);
            return ranOn.has_value() && second;
        },
        4000);
    ASSERT_TRUE(done);
    EXPECT_EQ(*ranOn, mainThread);
    // The -1 set at the start would show that the handler never ran.
    EXPECT_GT(frameSeen, 0);
    EXPECT_TRUE(log.ContainsError("handler broke"));
    EXPECT_EQ(Http::Pending(), 0u);
}

// Both servers share one address and differ only in port, so a different port already counts as
// another server.
TEST(Http, RedirectsCarryNoBodyAndNoCustomHeadersToAnotherServer) {
    LoopbackServer here, there;
    here.redirectTarget = there.Url("/echo");
    HttpRequest post;
    post.method = "POST";
    post.url = here.Url("/to-target");
    post.body = "secret=1";
    post.headers = {{"X-Token", "t0k3n"}};
    auto getWithToken = [](const std::string& url) {
        HttpRequest r;
        r.url = url;
        r.headers = {{"X-Token", "t0k3n"}};
        return r;
    };
    std::optional<HttpResponse> posted, sameHost, otherHost;
    Http::Send(post, [&](const HttpResponse& r) { posted = r; });
    Http::Send(getWithToken(here.Url("/to-token")), [&](const HttpResponse& r) { sameHost = r; });
    // Waits for both answers before redirectTarget changes, because the server thread reads that
    // string while it handles a request.
    ASSERT_TRUE(PollUntil([&] { return posted && sameHost; }));
    here.redirectTarget = there.Url("/token");
    Http::Send(getWithToken(here.Url("/to-target")), [&](const HttpResponse& r) { otherHost = r; });
    ASSERT_TRUE(PollUntil([&] { return otherHost.has_value(); }));

    // The POST's answer is the 307 itself; nothing reached the other server.
    EXPECT_FALSE(posted->ok);
    EXPECT_EQ(posted->status, 307);
    EXPECT_EQ(sameHost->body, "token=t0k3n");
    EXPECT_TRUE(otherHost->ok) << otherHost->error;
    // The GET was followed to the other server but arrived without its token, whereas the redirect
    // within one server above kept it.
    EXPECT_EQ(otherHost->body, "token=");
    // Only the GET is counted. A forwarded POST would have made it 2.
    EXPECT_EQ(there.hits, 1);
}
