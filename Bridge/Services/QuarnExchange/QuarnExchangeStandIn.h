#pragma once
// The QUARN native-ad exchange on desktop, offline: it answers the icon ad's requests from files
// instead of the network. A POST to ".../union/v2/list" gets the canned bid ("quarn_bid.json" in
// the data dir when there is one, else the asset below); a GET of a ".png" the canned icon; a GET
// of a bare host (the public-address echo) "127.0.0.1"; any other GET (trackers) an empty 200.
// Every request is recorded (method and URL) in "quarn_exchange.jsonl" and in memory. Thread-safe.
#include <string>
#include <vector>

namespace Bridge::Services {

struct StandInHttpAnswer {
    long status = 200;
    std::string contentType;
    std::string body;
};

class QuarnExchangeStandIn {
public:
    static constexpr const char* kRecordFile = "quarn_exchange.jsonl";
    static constexpr const char* kDataBidFile = "quarn_bid.json";
    static constexpr const char* kBidAsset = "Assets/GameSDK/QuarnExchange/Bid.json";
    static constexpr const char* kIconAsset = "Assets/GameSDK/QuarnExchange/Icon.png";
    static constexpr const char* kEchoAddress = "127.0.0.1";

    static StandInHttpAnswer Answer(const std::string& method, const std::string& url,
                                    const std::string& body);
    // Every answer a 503 (for the SDK's failure path).
    static void SetFailing(bool failing);
    // "METHOD url" of every request so far.
    static std::vector<std::string> Requests();
    static void Reset();
};

} // namespace Bridge::Services
