#pragma once
// Asynchronous HTTP over libcurl. Requests run on a worker thread; the completion runs on the main
// thread (through Application::RunOnMainThread, or Http::Poll when no application runs). Every
// request has a time-out and a cap on the response size; a response over the cap fails. A GET
// follows at most five redirects, to http and https only, and sends its own headers only to its
// own scheme, host and port; a POST follows none (its 3xx is the answer), so a body never goes
// where the caller did not send it. Header names and values with line breaks or NUL are refused.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

struct HttpRequest {
    std::string method = "GET"; // GET or POST
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    double timeoutSeconds = 10;       // the whole transfer; not finite or <= 0 means the default
    double connectTimeoutSeconds = 5; // reaching the server; never more than timeoutSeconds
    std::size_t maxResponseBytes = 4 * 1024 * 1024;
    // Offer every content encoding libcurl can undo; the body arrives decoded (the size cap
    // counts decoded bytes).
    bool decompress = false;
};

struct HttpResponse {
    bool ok = false; // transport succeeded and status is 2xx
    long status = 0; // 0 when no response came
    std::string body;
    std::string error;       // what failed, when !ok
    std::string contentType; // the Content-Type header of the answer, "" when none
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    // Call from the main thread. Returns a request id; the callback runs once, on the main thread
    // (through the application current at the call, else from Poll), with ok or with the error.
    static std::uint64_t Send(HttpRequest request, Callback done);
    static std::uint64_t Get(const std::string& url, Callback done, double timeoutSeconds = 10);
    static std::uint64_t Post(const std::string& url, const std::string& body, const std::string& contentType,
                              Callback done, double timeoutSeconds = 10);
    // The completion will not be called (the request may still finish in the background).
    static void Cancel(std::uint64_t id);
    // Runs completions that are due, for use without an Application (tools, tests).
    static void Poll();
    // Requests in flight.
    static std::size_t Pending();
    // Aborts every request (their completions will not run) and joins the worker thread; the next
    // Send starts it again. Runs by itself at exit.
    static void Shutdown();
};

// Opens a web page in the desktop's browser: http and https only, started without a shell.
// Returns false for any other scheme or when no browser could be started. Headless (no display,
// a headless application, or QB_NO_BROWSER set) it only logs what it would open and returns true.
bool OpenURL(const std::string& url);
// The check OpenURL makes: an http or https URL (scheme in any case) with a host, printable ASCII
// only, no spaces. why says what is wrong when it is refused.
bool IsOpenableURL(const std::string& url, std::string* why = nullptr);
// The argument vector OpenURL starts (the URL is one argument, no shell reads it).
std::vector<std::string> OpenURLCommand(const std::string& url);
// URLs OpenURL accepted, in order, whether a browser was started or not (headless); for tests.
std::vector<std::string> OpenURLLog();
void ClearOpenURLLog();

} // namespace Engine
