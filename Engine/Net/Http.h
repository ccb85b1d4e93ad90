#pragma once
// Asynchronous HTTP over libcurl. Requests run on a worker thread; the completion runs on the main
// thread (through Application::RunOnMainThread, or Http::Poll when no application runs). Every
// request has a time-out and a cap on the response size; a response over the cap fails.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Engine {

struct HttpRequest {
    std::string method = "GET"; // GET or POST
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    double timeoutSeconds = 10;
    std::size_t maxResponseBytes = 4 * 1024 * 1024;
};

struct HttpResponse {
    bool ok = false;      // transport succeeded and status is 2xx
    long status = 0;      // 0 when no response came
    std::string body;
    std::string error;    // what failed, when !ok
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    // Returns a request id; the callback runs once, on the main thread.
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
};

// Opens a web page in the desktop's browser: http and https only, started without a shell.
// Returns false for any other scheme or when no browser could be started.
bool OpenURL(const std::string& url);

} // namespace Engine
