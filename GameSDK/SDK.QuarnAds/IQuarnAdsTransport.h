#pragma once
// How the native icon ad reaches its exchange: one HTTP request at a time, answered through a
// callback on the main thread. The engine's HTTP client serves on a phone (QuarnAdsHttpTransport);
// the desktop boot puts the offline stand-in exchange in its place, and tests their fakes.
#include <cstddef>
#include <functional>
#include <string>

namespace SDK::ZQuarnAds {

struct QuarnHttpRequest {
    std::string method = "GET"; // GET or POST
    std::string url;
    std::string body;
    std::string contentType; // of the body, POST only
    std::string userAgent;   // "" sends none
    double timeoutSeconds = 10;
    double connectTimeoutSeconds = 5;
    std::size_t maxResponseBytes = 2 * 1024 * 1024;
};

struct QuarnHttpResponse {
    bool ok = false; // an answer came and its status is 2xx
    long status = 0; // 0 when no answer came
    std::string contentType;
    std::string body; // the raw bytes, decompressed
    std::string error;
};

class IQuarnAdsTransport {
public:
    using Callback = std::function<void(const QuarnHttpResponse&)>;
    virtual ~IQuarnAdsTransport() = default;
    // Call on the main thread; done runs once, later, on the main thread.
    virtual void Send(const QuarnHttpRequest& request, Callback done) = 0;
};

// Over the engine's HTTP client (libcurl): http and https only, redirects kept to them, TLS 1.2
// or newer with the peer verified, content encodings undone.
class QuarnAdsHttpTransport : public IQuarnAdsTransport {
public:
    void Send(const QuarnHttpRequest& request, Callback done) override;
};

} // namespace SDK::ZQuarnAds
