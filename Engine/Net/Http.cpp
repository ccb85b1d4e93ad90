/*
 * Runs HTTP requests on one worker thread with libcurl's multi interface and returns each result
 * through a callback. Send stores the callback under a new id and queues a Transfer; WorkerLoop
 * sets it up, drives it, follows redirects and posts the response. Deliver then runs the callback
 * from the application's main-thread queue, or from Poll when no application is attached. An entry
 * in callbacks means the request is still open, so Cancel and Shutdown stop a delivery by erasing
 * it. One mutex guards the shared state and must not be held while a callback runs.
 */
#include "Engine/Net/Http.h"

#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Scene/Scene.h"
#include <cctype>
#include <chrono>
#include <cmath>
#include <curl/curl.h>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

namespace Engine {

namespace {

constexpr double kDefaultTimeout = 10;
// One day is 86,400,000 ms, which still fits a 32-bit long in Millis.
constexpr double kMaxTimeout = 24 * 3600;

// Five redirects are followed; a sixth ends the request with an error.
constexpr int kMaxRedirects = 5;

// One request on its way. libcurl holds raw pointers to this object, its error buffer and its
// request body, so it lives in a unique_ptr and must not move while the handle exists.
struct Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool oversized = false;
    char errorText[CURL_ERROR_SIZE] = {};
    // Redirects are followed here, not by libcurl, which would re-send a body and every custom
    // header to wherever the server points.
    int redirects = 0;
    std::string origin; // of the request's own URL
    // Set once in Setup and kept over redirects, so each hop gets only the time that is left.
    std::chrono::steady_clock::time_point deadline;
    double connectSeconds = 0;

    ~Transfer() {
        // The handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

struct Completion {
    std::uint64_t id;
    HttpResponse response;
};

// All state lives here; the mutex guards everything the worker and the caller share.
struct Client {
    std::mutex mutex;
    std::thread worker;
    bool running = false;
    bool stop = false;
    // Set before the worker starts and freed after it is joined. In between the worker drives it,
    // and other threads only call curl_multi_wakeup, which libcurl allows from any thread.
    CURLM* multi = nullptr;
    std::deque<std::unique_ptr<Transfer>> incoming;
    // Ids the worker must drop; it takes this set together with incoming under one lock.
    std::set<std::uint64_t> cancelled;
    std::unordered_map<std::uint64_t, Http::Callback> callbacks;
    // Finished requests waiting for Poll or for the next application to attach.
    std::deque<Completion> pollQueue;
    // The application completions are handed to; dropped at its quit notification, before it goes.
    Application* app = nullptr;
    int quitListener = 0;
    // Never reset, not even by Shutdown, so a late completion cannot meet the callback of a newer
    // request.
    std::uint64_t nextId = 1;

    ~Client() { Http::Shutdown(); }
};

Client& C() {
    static Client client;
    return client;
}

std::string Describe(const HttpRequest& r) {
    return r.method + " " + r.url;
}

// Takes the callback out under the lock and runs it after the lock is released, so it may call
// Send or Cancel itself. Erasing the entry also means a callback runs at most once.
void Deliver(std::uint64_t id, const HttpResponse& response) {
    Http::Callback done;
    {
        std::lock_guard lock(C().mutex);
        auto it = C().callbacks.find(id);
        if (it == C().callbacks.end()) return; // cancelled
        done = std::move(it->second);
        C().callbacks.erase(it);
    }
    if (done) Scene::Guard("HTTP completion", [&] { done(response); });
}

// Caller holds the mutex.
void PostLocked(Client& c, std::uint64_t id, HttpResponse response) {
    if (c.app) {
        // Deliver locks the same mutex, so RunOnMainThread has to queue this job and not run it on
        // the spot.
        c.app->RunOnMainThread([id, r = std::move(response)] { Deliver(id, r); });
    } else {
        c.pollQueue.push_back({id, std::move(response)});
    }
}

// Called on the main thread (from Send): follow the application that is current now.
void AttachLocked(Client& c) {
    Application* app = Application::Current();
    if (app == c.app) return;
    // A quit notification has already emptied c.app, so this only concerns an application that was
    // replaced before it announced its quit.
    if (c.app) c.app->RemoveListener(c.quitListener);
    c.app = app;
    if (!app) return;
    c.quitListener = app->AddQuitListener([app] {
        std::lock_guard lock(C().mutex);
        if (C().app == app) C().app = nullptr;
    });
    // Completions that came in while no application ran go to this one.
    while (!c.pollQueue.empty()) {
        auto done = std::move(c.pollQueue.front());
        c.pollQueue.pop_front();
        PostLocked(c, done.id, std::move(done.response));
    }
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // Counts the bytes libcurl hands over, which are the decompressed ones, so a small compressed
    // reply that unpacks past the limit is stopped too. A body of exactly the limit passes.
    if (t->body.size() + n > t->request.maxResponseBytes) {
        // The abort reaches Finish as a plain write error; this flag lets it report the size
        // instead.
        t->oversized = true;
        return 0; // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

long Millis(double seconds) {
    // Rounds up because libcurl reads 0 as no time-out: 0.0004 s becomes 1 ms, not 0.
    return static_cast<long>(std::ceil(seconds * 1000.0));
}

// Returns "" or why the request cannot be sent.
std::string Validate(const HttpRequest& r) {
    if (r.method != "GET" && r.method != "POST") return "unsupported method \"" + r.method + "\"";
    if (r.url.empty()) return "empty URL";
    // The header lines are C strings: a NUL would silently cut them.
    static const std::string kBadInName(":\r\n \t\0", 6);
    for (const auto& [name, value] : r.headers) {
        if (name.empty() || name.find_first_of(kBadInName) != std::string::npos)
            return "bad header name \"" + name + "\"";
        if (value.find_first_of("\r\n") != std::string::npos)
            return "header \"" + name + "\" has a line break";
        if (value.find('\0') != std::string::npos) return "header \"" + name + "\" has a NUL character";
    }
    return "";
}

// "scheme://host:port" of an http or https URL (lower case, default port filled in), or "" when
// the URL is not one.
std::string OriginOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return "";
    std::string origin;
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        origin = std::string(scheme) + "://" + host + ":" + port;
        for (auto& ch : origin)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (origin.rfind("http://", 0) != 0 && origin.rfind("https://", 0) != 0) origin.clear();
    }
    // Each part is a separate allocation by libcurl, and curl_free accepts the null of a part
    // never reached.
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return origin;
}

// The request's own headers go only to its own origin; a redirect elsewhere gets none of them.
bool SetHeaders(Transfer& t, bool custom) {
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = nullptr;
    if (custom)
        for (const auto& [name, value] : t.request.headers) {
            // libcurl takes "name:" as an order to leave the header out; "name;" sends it with an
            // empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            t.headers = curl_slist_append(t.headers, line.c_str());
        }
    // No "100 continue" round trip before a POST body.
    t.headers = curl_slist_append(t.headers, "Expect:");
    return curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK;
}

// The whole transfer has one time-out, however many redirects it takes; false once it is spent.
bool SetTimeouts(Transfer& t) {
    // Worked out afresh for each hop, since libcurl's own time-outs start again with every
    // transfer.
    auto left = std::chrono::duration<double>(t.deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    bool ok = curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, Millis(left)) == CURLE_OK;
    // Connecting may not outlast the remaining total: a connect limit of 5 s with 2 s left becomes
    // 2 s.
    ok &= curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(std::min(t.connectSeconds, left))) ==
          CURLE_OK;
    return ok;
}

// Runs on the worker, so the deadline counts from the moment the worker picks the request up, not
// from Send. The results of the options are gathered in ok, and one failure makes the whole
// request fail before it starts.
bool Setup(Transfer& t) {
    const HttpRequest& r = t.request;
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    // Zero, negative and non-finite time-outs fall back to the default. A total of 0 with a
    // connect limit of 30 gives 10 s for both.
    double total = std::isfinite(r.timeoutSeconds) && r.timeoutSeconds > 0
                       ? std::min(r.timeoutSeconds, kMaxTimeout)
                       : kDefaultTimeout;
    t.connectSeconds = std::isfinite(r.connectTimeoutSeconds) && r.connectTimeoutSeconds > 0
                           ? std::min(r.connectTimeoutSeconds, total)
                           : total;
    t.deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(total));
    t.origin = OriginOf(r.url);
    bool ok = curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    // Keeps libcurl from using signals for time-outs, which do not mix with threads.
    ok &= curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // TLS 1.2 or newer, with the peer's certificate and host name checked.
    ok &= curl_easy_setopt(e, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (r.decompress) ok &= curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    ok &= SetTimeouts(t);
    ok &= curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText) == CURLE_OK;
    // Lets WorkerLoop find the Transfer again from the bare handle in a finished message.
    ok &= curl_easy_setopt(e, CURLOPT_PRIVATE, &t) == CURLE_OK;
    // A declared length over the cap fails before any byte is read (0 would mean "no limit").
    if (r.maxResponseBytes > 0)
        ok &= curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes)) ==
              CURLE_OK;
    ok &= SetHeaders(t, true);
    if (r.method == "POST") {
        ok &= curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK;
        // The explicit size lets a body contain NUL bytes; without it libcurl would measure the
        // body as a C string.
        ok &= curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())) ==
              CURLE_OK;
        // libcurl keeps this pointer without copying, so request.body must stay unchanged until
        // the transfer ends.
        ok &= curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str()) == CURLE_OK;
    } else {
        ok &= curl_easy_setopt(e, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    }
    return ok;
}

bool IsRedirect(long status) {
    // Other 3xx codes, such as 304, are not hops and reach the caller as the answer.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// After a finished hop: "" when the transfer is done, else why a redirect cannot be followed, or
// "follow" after the handle was pointed at the next URL. Only GETs follow: a request with a body
// gets its 3xx as the answer.
std::string NextHop(Transfer& t, CURLcode result) {
    // The handle must already be out of the multi handle, because its URL, headers and time-outs
    // are changed here and WorkerLoop then adds it again.
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK || t.request.method != "GET" || !IsRedirect(status)) return "";
    char* location = nullptr;
    // A redirect status without a target is treated as the final answer, which Finish reports as
    // an HTTP status error.
    if (curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) return "";
    // The pointer belongs to the handle, so the URL is copied before the handle is changed.
    std::string next = location;
    if (t.redirects >= kMaxRedirects)
        return "too many redirects (more than " + std::to_string(kMaxRedirects) + ")";
    std::string origin = OriginOf(next);
    if (origin.empty()) return "redirect to a URL that is not http or https refused: " + next;
    if (!SetTimeouts(t)) return "Timeout was reached during redirects";
    ++t.redirects;
    // What the redirect itself sent must not end up in the final body or count towards its size
    // limit.
    t.body.clear();
    t.oversized = false;
    t.errorText[0] = 0;
    bool ok = curl_easy_setopt(t.easy, CURLOPT_URL, next.c_str()) == CURLE_OK;
    // Scheme, host and port must all match: a move from http to https on the same host counts as
    // another origin and loses the custom headers.
    ok &= SetHeaders(t, origin == t.origin);
    return ok ? "follow" : "could not set up the redirect";
}

HttpResponse Finish(Transfer& t, CURLcode result) {
    HttpResponse r;
    // libcurl writes through a pointer to long, so status has to keep that type. It is 0 when no
    // response arrived.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    char* contentType = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        r.contentType = contentType;
    // Two ways lead to the size error: WriteBody stopped the transfer, or libcurl refused a
    // declared length.
    if (t.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        r.error = Describe(t.request) + ": response larger than " +
                  std::to_string(t.request.maxResponseBytes) + " bytes";
    } else if (result != CURLE_OK) {
        r.error = Describe(t.request) + ": " + curl_easy_strerror(result);
        if (t.errorText[0]) r.error += std::string(" (") + t.errorText + ")";
    } else if (r.status < 200 || r.status > 299) {
        r.error = Describe(t.request) + ": HTTP status " + std::to_string(r.status);
        // The body is kept for a status outside 200 to 299, so callers can read the server's error
        // text. Failed transfers return none.
        r.body = std::move(t.body);
    } else {
        r.ok = true;
        r.body = std::move(t.body);
    }
    return r;
}

// Each round takes the queued work, drops what was cancelled, starts new transfers, lets libcurl
// work, handles finished hops and then sleeps. active belongs to this thread alone, so the lock is
// needed only for the exchange with the callers and for posting results.
void WorkerLoop(Client& c) {
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> fresh;
        std::set<std::uint64_t> cancelled;
        {
            std::lock_guard lock(c.mutex);
            if (c.stop) break;
            // Swapping keeps the lock short. Both lists are taken together, so a request cancelled
            // before it started is found in fresh and skipped below.
            fresh.swap(c.incoming);
            cancelled.swap(c.cancelled);
        }
        for (auto id : cancelled) {
            auto it = active.find(id);
            // The request had already finished or was still in fresh; ids are not reused, so a
            // leftover one does no harm.
            if (it == active.end()) continue;
            curl_multi_remove_handle(c.multi, it->second->easy);
            active.erase(it);
        }
        for (auto& t : fresh) {
            if (cancelled.count(t->id)) continue;
            if (!Setup(*t) || curl_multi_add_handle(c.multi, t->easy) != CURLM_OK) {
                HttpResponse r;
                r.error = Describe(t->request) + ": could not set up the transfer";
                std::lock_guard lock(c.mutex);
                // The transfer never entered active, so it is freed at the end of this round while
                // its error is still reported.
                PostLocked(c, t->id, std::move(r));
                continue;
            }
            active.emplace(t->id, std::move(t));
        }
        int stillRunning = 0;
        curl_multi_perform(c.multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(c.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // Read before the handle is removed, because removal invalidates msg.
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(c.multi, msg->easy_handle);
            std::string hop = NextHop(*t, result);
            // On success the transfer stays in active under the same id and goes on with the next
            // URL. If adding fails, the code below reports it.
            if (hop == "follow" && curl_multi_add_handle(c.multi, t->easy) == CURLM_OK) continue;
            HttpResponse r = Finish(*t, result);
            // A redirect that could not be followed replaces what Finish made of the 3xx answer,
            // body included.
            if (!hop.empty()) {
                r.ok = false;
                r.body.clear();
                r.error =
                    Describe(t->request) + ": " + (hop == "follow" ? "could not follow the redirect" : hop);
            }
            // Copied first, because erasing the entry destroys t.
            std::uint64_t id = t->id;
            active.erase(id);
            std::lock_guard lock(c.mutex);
            PostLocked(c, id, std::move(r));
        }
        // Sleeps until there is traffic, a time-out, a wakeup or one second has passed. A wakeup
        // sent before this call makes it return at once, so a Send during the round is not left
        // waiting.
        curl_multi_poll(c.multi, nullptr, 0, 1000, nullptr);
    }
    // The handles leave the multi handle before active destroys them. Nothing is posted for these
    // requests.
    for (auto& [id, t] : active)
        curl_multi_remove_handle(c.multi, t->easy);
}

// Caller holds the mutex.
bool StartLocked(Client& c) {
    if (c.running) return true;
    // Undone step by step on failure, so a later Send can try again from the start.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    c.multi = curl_multi_init();
    if (!c.multi) {
        curl_global_cleanup();
        return false;
    }
    // Still set after an earlier Shutdown; the new worker would otherwise leave at once.
    c.stop = false;
    c.running = true;
    // Send still holds the mutex here, so the worker waits at its first lock until the request is
    // queued.
    c.worker = std::thread([&c] { WorkerLoop(c); });
    return true;
}

} // namespace

// Returns at once, and every outcome except a cancel or shutdown comes through done. Ids start at
// 1. An empty callback is allowed: Deliver skips it, but Pending counts it until then.
std::uint64_t Http::Send(HttpRequest request, Callback done) {
    auto& c = C();
    std::lock_guard lock(c.mutex);
    AttachLocked(c);
    std::uint64_t id = c.nextId++;
    // Stored before validation, because a refused request also reports through this entry.
    c.callbacks[id] = std::move(done);
    std::string invalid = Validate(request);
    if (invalid.empty() && !StartLocked(c)) invalid = "the HTTP client could not start";
    if (!invalid.empty()) {
        // Still reported through the completion, never from inside Send.
        HttpResponse r;
        r.error = Describe(request) + ": " + invalid;
        PostLocked(c, id, std::move(r));
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->request = std::move(request);
    c.incoming.push_back(std::move(t));
    curl_multi_wakeup(c.multi);
    return id;
}

std::uint64_t Http::Get(const std::string& url, Callback done, double timeoutSeconds) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeoutSeconds;
    return Send(std::move(r), std::move(done));
}

std::uint64_t Http::Post(const std::string& url, const std::string& body, const std::string& contentType,
                         Callback done, double timeoutSeconds) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = body;
    if (!contentType.empty()) r.headers["Content-Type"] = contentType;
    r.timeoutSeconds = timeoutSeconds;
    return Send(std::move(r), std::move(done));
}

void Http::Cancel(std::uint64_t id) {
    auto& c = C();
    std::lock_guard lock(c.mutex);
    // Without its callback a completion already under way is dropped in Deliver. An unknown or
    // finished id ends here; for a running client the worker is told to stop the transfer too.
    if (!c.callbacks.erase(id) || !c.running) return;
    c.cancelled.insert(id);
    curl_multi_wakeup(c.multi);
}

void Http::Poll() {
    std::deque<Completion> due;
    {
        std::lock_guard lock(C().mutex);
        // Callbacks run without the lock and may send new requests; completions that arrive
        // meanwhile wait for the next Poll.
        due.swap(C().pollQueue);
    }
    for (auto& d : due)
        Deliver(d.id, d.response);
}

std::size_t Http::Pending() {
    // Counts requests whose callback has not been taken yet, including finished ones that wait for
    // delivery.
    std::lock_guard lock(C().mutex);
    return C().callbacks.size();
}

// Drops open requests without calling their callbacks and blocks until the worker has ended. A
// later Send starts the client again.
void Http::Shutdown() {
    auto& c = C();
    std::unique_lock lock(c.mutex);
    c.callbacks.clear();
    c.pollQueue.clear();
    // The listener is removed only while that application is still the current one; otherwise the
    // stored pointer is just forgotten.
    if (c.app && Application::Current() == c.app) c.app->RemoveListener(c.quitListener);
    c.app = nullptr;
    if (!c.running) return;
    c.stop = true;
    curl_multi_wakeup(c.multi);
    std::thread worker = std::move(c.worker);
    // The worker needs the mutex to see stop, so joining while holding it would hang.
    lock.unlock();
    worker.join();
    lock.lock();
    // Another thread may have called Send while the lock was open, and running was still true
    // then, so its request is dropped here as well.
    c.callbacks.clear();
    c.incoming.clear();
    c.cancelled.clear();
    // Only after the join, since the worker uses the multi handle to the end; the global cleanup
    // must follow as the last libcurl call.
    curl_multi_cleanup(c.multi);
    c.multi = nullptr;
    c.running = false;
    curl_global_cleanup();
}

} // namespace Engine
