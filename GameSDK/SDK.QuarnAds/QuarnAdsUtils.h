#pragma once
// The native icon ad's bid client: asks the QUARN native-ad exchange of the device's region for
// one native ad (an OpenRTB style bid request with a native request inside), picks a bid from the
// answer (the highest price, or the next one in turn), downloads its icon and hands title, icon,
// click link and the bid's native markup to the caller; and fetches trackers with a plain GET.
// The icon ad panel is its only user.
//
// Everything here reads outside input, so: endpoints are https unless the settings name plain
// http; every request has connect and total time-outs and a size cap; a non-2xx answer is an
// empty answer; only http and https URLs are fetched; icons must be PNG or JPEG of at most
// 1024 × 1024; the advertising id and the public address never reach the log in clear.
//
// The rounds are routines (main thread): start them from a behaviour's routine, so they stop with
// it. Results come back through the shared slots passed in.
#include "Engine/Scene/Routine.h"
#include "GameSDK/SDK.QuarnAds/IQuarnAdsTransport.h"
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace SDK::Core {
class SDKSettings;
}

namespace SDK::ZQuarnAds {

// What a bid request says about the device and the app; gathered once from the Android side.
struct QuarnDeviceFacts {
    std::string region; // as the tracking SDK gives it
    std::string gaid, userAgent, systemVersion, systemModel;
    std::string bundle, appVersion, productName;
    std::string os, language;
    int screenWidth = 0, screenHeight = 0;
};

// One answer read: the chosen bid's index and what the ad shows.
struct QuarnBidChoice {
    bool ok = false;
    int index = -1;
    std::string title;
    std::string clickUrl;
    std::vector<std::string> imageUrls; // of the required assets, in order
    nlohmann::json markup;              // the bid's native markup
};

struct QuarnText {
    enum class Status { Skipped, Failed, Ok };
    Status status = Status::Failed;
    std::string text;
};

class QuarnAdsUtils {
public:
    using Loader = std::function<void(const std::string& title, std::shared_ptr<Engine::Sprite> image,
                                      const std::string& url, const nlohmann::json& adm)>;

    static constexpr const char* kBidPath = "/union/v2/list";
    static constexpr std::size_t kBodyCap = 2 * 1024 * 1024;
    static constexpr int kMaxImageSide = 1024;
    static constexpr double kBidTimeoutSeconds = 100;
    static constexpr double kGetTimeoutSeconds = 10;
    static constexpr double kConnectTimeoutSeconds = 10;
    static constexpr const char* kHttpsUserAgent =
        "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.2; .NET CLR 1.1.4322; .NET CLR 2.0.50727)";

    // One bid round: *result true once the loader has been called with a usable bid.
    static Engine::Routine LoadAdsData(Loader loader, bool next, std::shared_ptr<bool> result);
    // GET of a tracker URL and its text. Not http or https: skipped (logged).
    static Engine::Routine GetString(std::string url, std::shared_ptr<QuarnText> result);

    // The regions the exchange serves (for reporting) and the device's, read at first use.
    static const std::vector<std::string>& regions();
    static const QuarnDeviceFacts& Facts();
    static int curIndex();

    // The transport; QuarnAdsHttpTransport until another is set (null goes back to it).
    static void SetTransport(std::shared_ptr<IQuarnAdsTransport> transport);
    static IQuarnAdsTransport& Transport();

    // The bid endpoint for a region: "" with why when the region names no known region or the
    // setting is not an http(s) address.
    static std::string EndpointFor(const std::string& region, const Core::SDKSettings& settings,
                                   std::string* why = nullptr);
    // "host/path" → "https://host/path"; http and https kept; other schemes and host-less "".
    static std::string NormalizeUrl(const std::string& value);
    // The same without trailing slashes, for appending a path.
    static std::string NormalizeBaseUrl(const std::string& value);
    // Two- and three-letter ISO codes of a region code in any case; none when unknown.
    struct RegionCodes {
        std::string two, three;
    };
    static std::optional<RegionCodes> RegionInfo(const std::string& region);

    // The request text for these facts, public address and ids.
    static std::string BuildRequestJson(const QuarnDeviceFacts& facts, const std::string& ip,
                                        const std::function<std::string()>& newGuid, const std::string& appId,
                                        const std::string& tagId);
    // Reads an answer; curIndex follows the choice.
    static QuarnBidChoice ReadBidResponse(const std::string& text, bool next, int& curIndex);

    // The charset named by a Content-Type header, "utf-8" when none.
    static std::string GetResponseEncoding(const std::string& contentType);
    // bytes in charset as UTF-8; none when the charset is unknown or the bytes are not in it.
    static std::optional<std::string> DecodeText(const std::string& bytes, const std::string& charset);
    // An http or https URL with a host, nothing else.
    static bool IsFetchableUrl(const std::string& url);
    // A PNG or JPEG of at most kMaxImageSide each way; null with why otherwise.
    static std::shared_ptr<Engine::Sprite> DecodeImage(const std::string& name, const std::string& bytes,
                                                       std::string* why);
    // The text with the advertising id and the public address masked.
    static std::string Mask(std::string text, const std::string& gaid, const std::string& ip);
    static std::string NewGuid();
    // The echo service's text without carriage returns and line feeds.
    static std::string CleanIp(std::string text);

    // Tests: device facts instead of the Android side's; forget all state.
    static void SetFacts(const QuarnDeviceFacts& facts);
    static void Reset();

private:
    static void EnsureInitialized();
    static void GetRegionInfo();
    static void GetSystemInfo();
    static Engine::Routine GenerateJsonAsync(std::shared_ptr<std::string> json);
    static Engine::Routine GetExtranetIp(std::shared_ptr<std::string> ip);
    static Engine::Routine PostJsonAsync(std::string url, std::string body,
                                         std::shared_ptr<std::string> text);
    static Engine::Routine LoadImage(std::string url, std::shared_ptr<std::shared_ptr<Engine::Sprite>> image);
    static Engine::Routine Fetch(QuarnHttpRequest request, std::shared_ptr<QuarnHttpResponse> response);
    static QuarnHttpRequest GetRequest(const std::string& url, std::size_t cap);
    static std::string BodyText(const QuarnHttpResponse& response, const char* step);
};

} // namespace SDK::ZQuarnAds
