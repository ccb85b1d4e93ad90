/*
 * Plays an HTTP server in memory: Answer records the request, then picks a response from the
 * method and the URL's path. SetFailing overrides that choice with an error, while Requests lets a
 * caller see what was asked. The shared flag and request list have their own mutex, which is
 * released before files or assets are read.
 */
#include "Bridge/Services/QuarnExchange/QuarnExchangeStandIn.h"

#include "Bridge/Services/DesktopServices.h"
#include "Engine/Assets/Assets.h"
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Bridge::Services {

namespace {
struct State {
    std::mutex mutex;
    bool failing = false;
    std::vector<std::string> requests;
};
State& Current() {
    static State s;
    return s;
}

// The path of a URL, without query or fragment ("" for a bare host).
std::string PathOf(const std::string& url) {
    auto sep = url.find("://");
    // Skips the slashes of the scheme, which would otherwise be taken for the start of the path.
    // "host/a.png?x=1" has no scheme, so the search starts at 0, finds the slash at 4 and the
    // query at 10, and returns "/a.png".
    std::size_t start = sep == std::string::npos ? 0 : sep + 3;
    auto slash = url.find('/', start);
    if (slash == std::string::npos) return "";
    auto end = url.find_first_of("?#", slash);
    return url.substr(slash, end == std::string::npos ? std::string::npos : end - slash);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string CannedBid() {
    // The file is read again on each call, so an edit shows in the next bid. If it opens but is
    // empty, the result is empty and the asset is not tried.
    if (!DataDir().empty()) {
        std::ifstream in(std::filesystem::path(DataDir()) / QuarnExchangeStandIn::kDataBidFile,
                         std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return Engine::Assets::LoadText(QuarnExchangeStandIn::kBidAsset).value_or("");
}
} // namespace

StandInHttpAnswer QuarnExchangeStandIn::Answer(const std::string& method, const std::string& url,
                                               const std::string& body) {
    {
        std::lock_guard lock(Current().mutex);
        // Recorded before the failing check, so forced failures also appear in Requests and in the
        // file. The file gets the body's size, not its content.
        Current().requests.push_back(method + " " + url);
    }
    AppendRecord(kRecordFile,
                 nlohmann::json{{"method", method}, {"url", url}, {"bytes", body.size()}}.dump());
    StandInHttpAnswer answer;
    {
        std::lock_guard lock(Current().mutex);
        if (Current().failing) {
            answer.status = 503;
            answer.contentType = "text/plain";
            answer.body = "the stand-in exchange is failing (forced)";
            return answer;
        }
    }
    std::string path = PathOf(url);
    if (method == "POST") {
        if (!EndsWith(path, "/union/v2/list")) {
            answer.status = 404;
            return answer;
        }
        answer.contentType = "application/json; charset=utf-8";
        answer.body = CannedBid();
        // No bid from either source is a 204, which tells it apart from the 404 of an unknown POST
        // path.
        if (answer.body.empty()) answer.status = 204;
    } else if (EndsWith(path, ".png")) {
        answer.contentType = "image/png";
        answer.body = Engine::Assets::LoadText(kIconAsset).value_or("");
        if (answer.body.empty()) answer.status = 404;
    } else if (path.empty() || path == "/") {
        answer.contentType = "text/plain";
        answer.body = std::string(kEchoAddress) + "\n";
    } else {
        answer.contentType = "text/plain";
    }
    return answer;
}

void QuarnExchangeStandIn::SetFailing(bool failing) {
    std::lock_guard lock(Current().mutex);
    Current().failing = failing;
}

std::vector<std::string> QuarnExchangeStandIn::Requests() {
    std::lock_guard lock(Current().mutex);
    return Current().requests;
}

void QuarnExchangeStandIn::Reset() {
    std::lock_guard lock(Current().mutex);
    Current().failing = false;
    Current().requests.clear();
}

} // namespace Bridge::Services
