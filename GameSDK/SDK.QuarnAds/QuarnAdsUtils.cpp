/*
 * Runs one round of a native ad bid as engine routines and hands the winning title, icon, link and
 * markup to a loader callback. LoadAdsData drives it: device facts are gathered once, the endpoint
 * is chosen by region, the public IP is looked up, the request JSON is built and posted, a bid is
 * picked from the answer and its icon is fetched and decoded. The steps between the waits are
 * plain functions that take their input as arguments. The rest shares one process-wide state,
 * which holds the facts, the transport and the index of the bid last chosen. Routines return
 * results through shared pointers that they clear first, so a failed step leaves an empty result.
 */
#include "GameSDK/SDK.QuarnAds/QuarnAdsUtils.h"

#include "Bridge/Java/AndroidJavaObject.h"
#include "Engine/Core/StringUtil.h"
#include "Engine/Net/Http.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Screen.h"
#include "GameSDK/SDK.Core/SDKAndroidUtils.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.QuarnAds/RequestJson.h"
#include "GameSDK/SDK.Runtime/ZGameAnalytics/GameAnalyticsUtils.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <random>
#include <sys/utsname.h>

namespace SDK::ZQuarnAds {

using Core::GAAdAction;
using Core::GAAdError;
using Core::GAAdType;
using Core::SDKDebug;
using nlohmann::json;
using ZGameAnalytics::GameAnalyticsUtils;

namespace {

// The name and version sent in the bid request are fixed here, not read from the package, so a
// renamed or newer build reports the old values until these are edited.
constexpr const char* kProductName = "Quietblade";
constexpr const char* kAppVersion = "1.0";
// Both Java classes are found by these names at run time, so renaming or stripping them on the
// Java side still compiles here and shows up only as a logged exception and missing facts.
constexpr const char* kRegionClass = "com.zintu.pindo.track.TrackApiHelper";
constexpr const char* kCommonToolClass = "com.tessivar.commontool.CommonTool";
// Separators of a Content-Type header's parameters: ASCII and a full-width semicolon as some
// servers send it, read as GBK.
const std::vector<std::string> kSemicolonSeparator = {";", "\xA3\xBB"};

// Shared by all rounds. EnsureInitialized fills regions and facts, while curIndex outlives a round
// so that a later one can step on to the next bid.
struct State {
    bool initialized = false;
    bool factsInjected = false;
    std::vector<std::string> regions;
    QuarnDeviceFacts facts;
    int curIndex = 0;
    std::string lastIp; // the public address of the last request, masked in the answer's log
    std::shared_ptr<IQuarnAdsTransport> transport;
};

// Built on first use, so it does not depend on the order of static initialisation. Reset assigns
// into this same object, so references to it or to its facts stay valid.
State& S() {
    static State s;
    return s;
}

// The cast to unsigned char matters because tolower is undefined for negative values, which bytes
// above 0x7F would be where char is signed.
std::string Lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The ad type is fixed to OfferWall; the placement string tells a region problem ("Region") from
// the steps of a round ("Icon").
void AdEvent(GAAdAction action, const char* placement, GAAdError error = GAAdError::None) {
    GameAnalyticsUtils::NewAdEvent(action, GAAdType::OfferWall, placement, error);
}

// Without settings this is false, so the logs give only the sizes of the request and the answer,
// not their text.
bool DebugLog() {
    auto* s = Core::SDKSettings::Instance();
    return s && s->quarnDebugLog;
}

// Gives the kernel's name and release joined by a space, or plain "Linux" when uname fails, so the
// request never carries an empty os.
std::string OsDescription() {
    utsname u{};
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

// A string member of an object, or none.
const json* Member(const json& j, const char* key) {
    // Null means that j is no object or lacks the key. A member holding JSON null still gives a
    // pointer, a difference ReadBidResponse relies on for "ext". The pointer reaches into j and is
    // good only while j lives unchanged.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
// A missing member, one of another type and an empty string all come back as "", so callers need a
// single check.
std::string StringAt(const json& j, const char* key) {
    const json* m = Member(j, key);
    return m && m->is_string() ? m->get<std::string>() : std::string();
}

} // namespace

// --- set-up ---------------------------------------------------------------------------------

const std::vector<std::string>& QuarnAdsUtils::regions() {
    EnsureInitialized();
    return S().regions;
}

const QuarnDeviceFacts& QuarnAdsUtils::Facts() {
    EnsureInitialized();
    return S().facts;
}

// Unlike regions() and Facts(), this does not trigger the set-up, so reading the index makes no
// Java calls.
int QuarnAdsUtils::curIndex() {
    return S().curIndex;
}

void QuarnAdsUtils::EnsureInitialized() {
    auto& s = S();
    if (s.initialized) return;
    // Set before the work, so a Java lookup that fails is not tried again on later calls; only
    // Reset makes the next call start over.
    s.initialized = true;
    // This list decides only whether the "Region" event is sent. A region outside it still gets a
    // bid if RegionInfo knows it: "US" raises the event and then uses the other endpoint.
    s.regions = {"IN", "ID", "MY", "PH", "TW", "RU", "TH", "VN"};
    s.curIndex = 0;
    if (!s.factsInjected) {
        GetRegionInfo();
        GetSystemInfo();
    } else if (std::find(s.regions.begin(), s.regions.end(), Upper(s.facts.region)) == s.regions.end()) {
        // Injected facts skip the Java lookups but get the same region check that GetRegionInfo
        // makes.
        AdEvent(GAAdAction::FailedShow, "Region");
    }
}

void QuarnAdsUtils::GetRegionInfo() {
    auto& s = S();
    try {
        Bridge::AndroidJavaClass helper(kRegionClass);
        auto instance = helper.GetStatic<Bridge::AndroidJavaObject>("INSTANCE");
        // A null instance gives an empty region. That is not in the list, so the event below is
        // sent, and EndpointFor later refuses the round.
        s.facts.region = instance ? instance.Call<std::string>("getRegion") : std::string();
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("QuarnAdsUtils GetRegionInfo: ") + e.what());
    }
    if (std::find(s.regions.begin(), s.regions.end(), Upper(s.facts.region)) != s.regions.end())
        SDKDebug::Log("QuarnAdsUtils GetRegionInfo region:" + s.facts.region);
    else
        AdEvent(GAAdAction::FailedShow, "Region");
}

void QuarnAdsUtils::GetSystemInfo() {
    auto& f = S().facts;
    try {
        Bridge::AndroidJavaClass tool(kCommonToolClass);
        // The four calls share one try, so the first that throws also skips those after it, and
        // their facts keep the values they had.
        f.gaid = tool.CallStatic<std::string>("getGAID", Core::SDKAndroidUtils::Activity());
        f.userAgent = tool.CallStatic<std::string>("GetUserAgent");
        f.systemVersion = tool.CallStatic<std::string>("getSDKVersion");
        f.systemModel = tool.CallStatic<std::string>("getSystemModel");
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("QuarnAdsUtils GetSystemInfo: ") + e.what());
    }
    // Set outside the try, so a failure of the Java tool class does not lose these.
    f.bundle = Core::SDKAndroidUtils::PackageName();
    f.appVersion = kAppVersion;
    f.productName = kProductName;
    f.os = OsDescription();
    // The game runs in the culture its launch sets.
    f.language = "en-US";
}

// Call it before the first use of the facts, so that set-up finds the flag and leaves Java alone.
// Set later, the facts still replace the current ones, but no region check runs.
void QuarnAdsUtils::SetFacts(const QuarnDeviceFacts& facts) {
    S().facts = facts;
    S().factsInjected = true;
}

void QuarnAdsUtils::Reset() {
    // The transport is carried over the reset, so one installed by SetTransport stays in use.
    // Injected facts are dropped, and the next use reads the device again unless SetFacts is
    // called first.
    auto transport = S().transport;
    S() = State();
    S().transport = std::move(transport);
}

void QuarnAdsUtils::SetTransport(std::shared_ptr<IQuarnAdsTransport> transport) {
    S().transport = std::move(transport);
}

IQuarnAdsTransport& QuarnAdsUtils::Transport() {
    // The HTTP transport is made on demand, so setting a null transport amounts to going back to
    // it.
    if (!S().transport) S().transport = std::make_shared<QuarnAdsHttpTransport>();
    return *S().transport;
}

// --- pure steps -----------------------------------------------------------------------------

std::optional<QuarnAdsUtils::RegionCodes> QuarnAdsUtils::RegionInfo(const std::string& region) {
    static const std::map<std::string, std::string> kIso = {
        {"AE", "ARE"}, {"AR", "ARG"}, {"AU", "AUS"}, {"BD", "BGD"}, {"BR", "BRA"}, {"CA", "CAN"},
        {"CL", "CHL"}, {"CN", "CHN"}, {"CO", "COL"}, {"DE", "DEU"}, {"EG", "EGY"}, {"ES", "ESP"},
        {"FR", "FRA"}, {"GB", "GBR"}, {"HK", "HKG"}, {"ID", "IDN"}, {"IN", "IND"}, {"IT", "ITA"},
        {"JP", "JPN"}, {"KH", "KHM"}, {"KR", "KOR"}, {"LK", "LKA"}, {"MM", "MMR"}, {"MX", "MEX"},
        {"MY", "MYS"}, {"NG", "NGA"}, {"NL", "NLD"}, {"NP", "NPL"}, {"PE", "PER"}, {"PH", "PHL"},
        {"PK", "PAK"}, {"PL", "POL"}, {"RU", "RUS"}, {"SA", "SAU"}, {"SG", "SGP"}, {"TH", "THA"},
        {"TR", "TUR"}, {"TW", "TWN"}, {"UA", "UKR"}, {"US", "USA"}, {"VN", "VNM"}, {"ZA", "ZAF"},
    };
    // Trimmed and upper-cased first, so " in " gives IN and IND. A code not in the table gives no
    // value, which EndpointFor turns into a refusal and BuildRequestJson into a geo without region
    // and country.
    auto it = kIso.find(Upper(Engine::StringUtil::Trim(region)));
    if (it == kIso.end()) return std::nullopt;
    return RegionCodes{it->first, it->second};
}

// A value without "://" is taken as a bare host and gets https; a scheme other than http or https
// gives "". The scheme is compared in lower case, but the value keeps its own spelling.
std::string QuarnAdsUtils::NormalizeUrl(const std::string& value) {
    std::string v = Engine::StringUtil::Trim(value);
    if (v.empty()) return "";
    auto sep = v.find("://");
    if (sep == std::string::npos) {
        v = "https://" + v;
    } else {
        std::string scheme = Lower(v.substr(0, sep));
        if (scheme != "http" && scheme != "https") return "";
    }
    return IsFetchableUrl(v) ? v : "";
}

std::string QuarnAdsUtils::NormalizeBaseUrl(const std::string& value) {
    std::string v = NormalizeUrl(value);
    // Drops all trailing slashes, so EndpointFor joins kBidPath in the same way whether the
    // setting ends in none, one or several.
    while (!v.empty() && v.back() == '/')
        v.pop_back();
    return v;
}

std::string QuarnAdsUtils::EndpointFor(const std::string& region, const Core::SDKSettings& settings,
                                       std::string* why) {
    auto codes = RegionInfo(region);
    if (!codes) {
        if (why) *why = "the region \"" + region + "\" names no known region";
        return "";
    }
    // The choice uses the normalised code, so "in" and "IN" both take the Indian endpoint and the
    // other known regions share the second one.
    const std::string& setting =
        codes->two == "IN" ? settings.quarnEndpointIndia : settings.quarnEndpointOther;
    std::string base = NormalizeBaseUrl(setting);
    if (base.empty()) {
        if (why) *why = "the bid endpoint \"" + setting + "\" is not an http or https address";
        return "";
    }
    return base + kBidPath;
}

std::string QuarnAdsUtils::BuildRequestJson(const QuarnDeviceFacts& f, const std::string& ip,
                                            const std::function<std::string()>& newGuid,
                                            const std::string& appId, const std::string& tagId) {
    namespace R = RequestJson;
    R::BidRequest2_X request;
    // newGuid is called twice, first for the request and then for the impression; a test that
    // supplies its own ids gets them in that order.
    request.id = newGuid();

    R::Imp imp;
    imp.id = newGuid();
    imp.tagid = tagId;
    R::Asset title;
    title.id = 1;
    // Both assets are marked required, and ReadBidResponse reads only assets whose "required" is
    // 1, so an answer has to repeat the mark for its title or image to be used.
    title.required = 1;
    title.title = R::NativeTitle{30};
    R::Asset image;
    image.id = 2;
    image.required = 1;
    image.img = R::NativeImage{1, 0, 0, 64, 64, std::nullopt};
    R::NativeRequest nativeRequest;
    nativeRequest.native = R::NativeRequestBody{std::vector<R::Asset>{title, image}, "1.1"};
    R::Native native;
    // The native request travels as JSON text inside a string member, so it is dumped here and
    // escaped once more when the whole request is dumped.
    native.request = R::ToJson(nativeRequest).dump();
    native.ver = "1.1";
    imp.native = native;
    imp.bidfloor = 0.01;
    request.imp = std::vector<R::Imp>{imp};

    R::App app;
    app.id = appId;
    app.bundle = f.bundle;
    app.ver = f.appVersion;
    app.name = f.productName;
    request.app = app;

    R::Device device;
    device.ifa = f.gaid;
    R::Geo geo;
    // An unknown region leaves region and country unset instead of sending a code that is not in
    // the table.
    if (auto codes = RegionInfo(f.region)) {
        geo.region = codes->two;
        geo.country = codes->three;
    }
    device.geo = geo;
    device.ip = ip;
    device.make = "QUARN";
    device.model = f.systemModel;
    device.ua = f.userAgent;
    device.h = f.screenHeight;
    device.w = f.screenWidth;
    device.os = f.os;
    device.osv = f.systemVersion;
    device.language = f.language;
    device.carrier = "Tsel-PakaiMasker";
    device.ext = R::Ext{std::nullopt, "26"};
    request.device = device;

    request.bcat = std::vector<std::string>{"IAB-23", "IAB-24", "IAB-25", "IAB-26"};
    return R::ToJson(request).dump();
}

// Any return before the end leaves ok false. curIndex is both input and output, and it moves as
// soon as a bid is picked, even if that bid's markup then proves unusable, so the following call
// with next set goes past it.
QuarnBidChoice QuarnAdsUtils::ReadBidResponse(const std::string& text, bool next, int& curIndex) {
    QuarnBidChoice c;
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return c;
    // The exchange marks a refused request with "ext"; an answer without the member is not one
    // we know either.
    const json* ext = Member(root, "ext");
    // "ext" has to be present and null: a missing member and one with a value are both refused.
    if (!ext || !ext->is_null()) return c;
    const json* seatbid = Member(root, "seatbid");
    if (!seatbid || !seatbid->is_array() || seatbid->empty()) return c;
    // Only the first seat is read; bids of further seats are ignored.
    const json* bids = Member((*seatbid)[0], "bid");
    if (!bids || !bids->is_array() || bids->empty()) return c;

    const int count = static_cast<int>(bids->size());
    if (!next) {
        int best = 0;
        double bestPrice = 0;
        for (int i = 0; i < count; ++i) {
            const json* price = Member((*bids)[i], "price");
            double p = price && price->is_number() ? price->get<double>() : 0.0;
            // The first bid is taken whatever its price, so there is a choice even if all prices
            // are missing or zero. The strict comparison keeps the earlier of equal bids: 0.2,
            // 0.5, 0.5 gives index 1.
            if (i == 0 || p > bestPrice) {
                best = i;
                bestPrice = p;
            }
        }
        curIndex = best;
    } else {
        // Wraps round and keeps the index in range even when this answer has fewer bids than the
        // last: with 3 bids, 2 goes to 0 and 4 goes to 2. Adding count before the second % makes a
        // negative remainder positive.
        curIndex = ((curIndex + 1) % count + count) % count;
    }
    const json& bid = (*bids)[curIndex];
    c.index = curIndex;

    // The markup is itself JSON text inside a string, so it needs a parse of its own.
    std::string adm = StringAt(bid, "adm");
    if (adm.empty()) return c;
    json markup = json::parse(adm, nullptr, false);
    if (markup.is_discarded() || !markup.is_object()) return c;
    const json* native = Member(markup, "native");
    const json* assets = native ? Member(*native, "asset") : nullptr;
    // Both spellings of the list are accepted, "asset" first. Past the check below native cannot
    // be null, which the link lookup relies on.
    if (!assets && native) assets = Member(*native, "assets");
    if (!assets || !assets->is_array()) return c;

    const json* bidExt = Member(bid, "ext");
    std::string deeplink = bidExt ? StringAt(*bidExt, "deeplink") : std::string();
    // A deeplink on the bid takes precedence over the link in the markup. With neither, clickUrl
    // stays empty and the bid still counts as ok.
    if (!deeplink.empty()) {
        c.clickUrl = deeplink;
    } else if (const json* link = Member(*native, "link")) {
        c.clickUrl = StringAt(*link, "url");
    }
    for (const json& asset : *assets) {
        const json* required = Member(asset, "required");
        // Only the integer 1 passes; true, "1" and 1.0 are skipped. Of several titles the last one
        // stays, while image addresses are collected in order.
        if (!required || !required->is_number_integer() || required->get<long long>() != 1) continue;
        if (const json* title = Member(asset, "title")) {
            if (const json* text = Member(*title, "text"); text && text->is_string())
                c.title = text->get<std::string>();
        }
        if (const json* img = Member(asset, "img")) {
            std::string url = StringAt(*img, "url");
            if (!url.empty()) c.imageUrls.push_back(url);
        }
    }
    // Has to come last: native, assets and link point into markup, and the move takes their
    // contents away.
    c.markup = std::move(markup);
    c.ok = true;
    return c;
}

std::string QuarnAdsUtils::GetResponseEncoding(const std::string& contentType) {
    std::string charset;
    std::vector<std::string> parts{contentType};
    for (const auto& sep : kSemicolonSeparator) {
        std::vector<std::string> split;
        for (const auto& p : parts) {
            std::size_t start = 0;
            for (;;) {
                // Splits at each separator in turn and drops empty pieces. The type text/html;
                // charset="GBK" becomes two parts, and the second yields gbk after trimming,
                // unquoting and lower-casing.
                auto at = p.find(sep, start);
                std::string piece = p.substr(start, at == std::string::npos ? std::string::npos : at - start);
                if (!piece.empty()) split.push_back(piece);
                if (at == std::string::npos) break;
                start = at + sep.size();
            }
        }
        parts = std::move(split);
    }
    for (const auto& part : parts) {
        if (Lower(part).find("charset") == std::string::npos) continue;
        auto eq = part.find('=');
        if (eq == std::string::npos) continue;
        std::string value = Engine::StringUtil::Trim(part.substr(eq + 1));
        // Quotes are removed only as a matching pair, and the size check keeps a lone quote
        // character from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        charset = value; // the last one wins
    }
    return charset.empty() ? "utf-8" : Lower(charset);
}

std::optional<std::string> QuarnAdsUtils::DecodeText(const std::string& bytes, const std::string& charset) {
    std::string cs = Lower(charset);
    // UTF-8 is passed through unchanged and is not checked for validity.
    if (cs.empty() || cs == "utf-8" || cs == "utf8") return bytes;
    // The charset comes from a response header, so only characters of plain encoding names go on
    // to iconv_open. A slash is refused, which keeps out suffixes such as //IGNORE that change how
    // iconv treats bad input.
    for (char ch : cs)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_' && ch != ':' && ch != '.')
            return std::nullopt;
    iconv_t cd = ::iconv_open("UTF-8", cs.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    std::string in = bytes;
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char buffer[4096];
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // What was converted is kept before the error check, because E2BIG only means that the
        // 4096-byte buffer is full: the loop goes on with the rest of the input. Other errors,
        // including a character cut off at the end, discard the whole text.
        out.append(buffer, sizeof buffer - outLeft);
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    ::iconv_close(cd);
    if (!ok) return std::nullopt;
    return out;
}

bool QuarnAdsUtils::IsFetchableUrl(const std::string& url) {
    return Engine::IsOpenableURL(url);
}

std::shared_ptr<Engine::Sprite> QuarnAdsUtils::DecodeImage(const std::string& name, const std::string& bytes,
                                                           std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::shared_ptr<Engine::Sprite> {
        if (why) *why = reason;
        return nullptr;
    };
    // Sizes are put together from unsigned bytes; a signed char above 0x7F would spoil the shifts
    // and the marker comparisons.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The size is read from the header first, so an image over the limit is refused before the
    // decoder allocates its pixels.
    long width = 0, height = 0;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= 24 && std::equal(kPng, kPng + 8, bytes.begin(), [](unsigned char a, char b) {
            return a == static_cast<unsigned char>(b);
        })) {
        // A PNG holds width and height as big-endian 32-bit numbers at offsets 16 and 20, hence
        // the 24-byte minimum. The bytes 00 00 01 00 give 256.
        width = (long(byte(16)) << 24) | (long(byte(17)) << 16) | (long(byte(18)) << 8) | long(byte(19));
        height = (long(byte(20)) << 24) | (long(byte(21)) << 16) | (long(byte(22)) << 8) | long(byte(23));
    } else if (bytes.size() >= 4 && byte(0) == 0xFF && byte(1) == 0xD8 && byte(2) == 0xFF) {
        // Walk the segments to the frame header, which holds the size.
        std::size_t i = 2;
        // The bound covers the furthest read below, at i + 8. Data that ends early or loses its
        // 0xFF markers leaves the size at 0, which is refused further down.
        while (i + 9 < bytes.size() && byte(i) == 0xFF) {
            unsigned char marker = byte(i + 1);
            std::size_t length = (std::size_t(byte(i + 2)) << 8) | byte(i + 3);
            bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                height = (long(byte(i + 5)) << 8) | long(byte(i + 6));
                width = (long(byte(i + 7)) << 8) | long(byte(i + 8));
                break;
            }
            // The length counts its own two bytes but not the marker's two, hence the step of 2 +
            // length: a segment at 2 with length 16 is followed by one at 20. A length below 2 is
            // malformed and ends the walk.
            if (length < 2) break;
            i += 2 + length;
        }
    } else {
        return refuse("not a PNG or JPEG image");
    }
    if (width <= 0 || height <= 0) return refuse("no image size found");
    if (width > kMaxImageSide || height > kMaxImageSide)
        return refuse("image of " + std::to_string(width) + " x " + std::to_string(height) +
                      " is larger than " + std::to_string(kMaxImageSide) + " x " +
                      std::to_string(kMaxImageSide));
    Engine::AssetError error;
    auto sprite = Engine::Sprite::FromBytes(name, bytes, &error);
    if (!sprite) return refuse(error.message);
    // Checked again on the decoded sprite, as the header's numbers are only what the data claims.
    auto size = sprite->pixelSize();
    if (sprite->isSvg() || size.x > kMaxImageSide || size.y > kMaxImageSide)
        return refuse("unexpected image");
    return sprite;
}

std::string QuarnAdsUtils::Mask(std::string text, const std::string& gaid, const std::string& ip) {
    auto replaceAll = [&](const std::string& what, const std::string& with) {
        // The limit also keeps out an empty string, which find would match at every position
        // without end.
        if (what.size() < 4) return; // nothing worth hiding, and masking it would garble the line
        // The search resumes behind the replacement, so a mask that contained the searched text
        // could not make it loop.
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
            text.replace(at, what.size(), with);
    };
    replaceAll(gaid, Core::SDKAndroidUtils::MaskId(gaid));
    replaceAll(ip, "***");
    return text;
}

std::string QuarnAdsUtils::NewGuid() {
    static std::mt19937_64 generator{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Two 64-bit values give 16 digits each, lowest digit first, so 0x1A starts with "a1". The
    // result is 32 hex digits without dashes.
    for (int half = 0; half < 2; ++half) {
        std::uint64_t v = generator();
        for (int i = 0; i < 16; ++i, v >>= 4)
            out += hex[v & 15];
    }
    return out;
}

std::string QuarnAdsUtils::CleanIp(std::string text) {
    // Echo services often end their answer with a line break, which would otherwise land in the
    // request's ip. Spaces and other characters are kept.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// --- rounds ---------------------------------------------------------------------------------

QuarnHttpRequest QuarnAdsUtils::GetRequest(const std::string& url, std::size_t cap) {
    QuarnHttpRequest r;
    r.method = "GET";
    r.url = url;
    r.timeoutSeconds = kGetTimeoutSeconds;
    r.connectTimeoutSeconds = kConnectTimeoutSeconds;
    r.maxResponseBytes = cap;
    if (Lower(url).rfind("https", 0) == 0) r.userAgent = kHttpsUserAgent;
    return r;
}

Engine::Routine QuarnAdsUtils::Fetch(QuarnHttpRequest request, std::shared_ptr<QuarnHttpResponse> response) {
    // The flag and the response are shared with the callback, so an answer that arrives after the
    // routine was destroyed still writes to live memory. An answer given inside Send is noticed as
    // well, since the flag is read afterwards. A transport has to call back on failure too, or the
    // wait never ends.
    auto done = std::make_shared<bool>(false);
    Transport().Send(request, [response, done](const QuarnHttpResponse& r) {
        *response = r;
        *done = true;
    });
    Engine::WaitUntil answered([done] { return *done; });
    co_await answered;
}

std::string QuarnAdsUtils::BodyText(const QuarnHttpResponse& response, const char* step) {
    std::string charset = GetResponseEncoding(response.contentType);
    auto text = DecodeText(response.body, charset);
    // An unreadable body becomes "", which callers cannot tell from an empty answer except by this
    // log line.
    if (!text) {
        SDKDebug::LogError(std::string("QuarnAdsUtils ") + step + " the answer is not readable as \"" +
                           charset + "\"");
        return "";
    }
    return *text;
}

Engine::Routine QuarnAdsUtils::GetString(std::string url, std::shared_ptr<QuarnText> result) {
    *result = QuarnText{};
    if (url.empty()) {
        // Skipped sets an unusable address apart from a request that failed, which leaves the
        // initial status. Ok means that the request succeeded, even if the text is empty.
        result->status = QuarnText::Status::Skipped;
        co_return;
    }
    if (!IsFetchableUrl(url)) {
        SDKDebug::LogWarning("QuarnAdsUtils GetString skipped a URL that is not http or https");
        result->status = QuarnText::Status::Skipped;
        co_return;
    }
    auto response = std::make_shared<QuarnHttpResponse>();
    auto fetch = Fetch(GetRequest(url, kBodyCap), response);
    co_await std::move(fetch);
    if (!response->ok) {
        // Tracker addresses can carry the advertising id and an error message may quote the
        // address, so the id is masked before logging.
        SDKDebug::LogError("QuarnAdsUtils GetString " + Mask(response->error, S().facts.gaid, ""));
        co_return;
    }
    result->text = BodyText(*response, "GetString");
    result->status = QuarnText::Status::Ok;
}

Engine::Routine QuarnAdsUtils::GetExtranetIp(std::shared_ptr<std::string> ip) {
    ip->clear();
    auto* settings = Core::SDKSettings::Instance();
    std::string url = settings ? NormalizeUrl(settings->quarnIpEchoUrl) : std::string();
    if (url.empty()) {
        SDKDebug::LogError("QuarnAdsUtils GetExtranetIp: no usable echo service address");
        co_return;
    }
    auto response = std::make_shared<QuarnHttpResponse>();
    // An address is short, so the answer is capped at 4096 bytes. When the lookup fails ip stays
    // empty and GenerateJsonAsync goes on without it.
    auto fetch = Fetch(GetRequest(url, 4096), response);
    co_await std::move(fetch);
    if (!response->ok) {
        SDKDebug::LogError("QuarnAdsUtils GetExtranetIp:" + response->error);
        co_return;
    }
    *ip = CleanIp(BodyText(*response, "GetExtranetIp"));
}

Engine::Routine QuarnAdsUtils::GenerateJsonAsync(std::shared_ptr<std::string> json) {
    co_await Engine::NextFrame();
    auto* settings = Core::SDKSettings::Instance();
    auto ip = std::make_shared<std::string>();
    auto lookup = GetExtranetIp(ip);
    co_await std::move(lookup);
    QuarnDeviceFacts facts = Facts();
    // The screen size is read anew for each request and put in this copy only, so it follows a
    // change of resolution. Injected facts keep the size they came with.
    if (!S().factsInjected) {
        facts.screenWidth = Engine::Screen::width();
        facts.screenHeight = Engine::Screen::height();
    }
    *json = BuildRequestJson(
        facts, *ip, [] { return NewGuid(); }, settings ? settings->quarnAppId : "",
        settings ? settings->quarnAdsId : "");
    // Kept for LoadAdsData, which masks this address if the answer echoes it.
    S().lastIp = *ip;
    std::string masked = Mask(*json, facts.gaid, *ip);
    if (DebugLog())
        SDKDebug::Log("QuarnAdsUtils GenerateJsonAsync json:" + masked);
    else
        SDKDebug::Log("QuarnAdsUtils GenerateJsonAsync json: " + std::to_string(json->size()) + " bytes");
}

Engine::Routine QuarnAdsUtils::PostJsonAsync(std::string url, std::string body,
                                             std::shared_ptr<std::string> text) {
    text->clear();
    QuarnHttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = std::move(body);
    r.contentType = "application/json";
    r.timeoutSeconds = kBidTimeoutSeconds;
    r.connectTimeoutSeconds = kConnectTimeoutSeconds;
    r.maxResponseBytes = kBodyCap;
    if (Lower(url).rfind("https", 0) == 0) r.userAgent = kHttpsUserAgent;
    auto response = std::make_shared<QuarnHttpResponse>();
    auto fetch = Fetch(std::move(r), response);
    co_await std::move(fetch);
    // The status is checked before ok, so an error page that arrived intact is not read as a bid.
    // Status 0 is let through, and the ok check below then decides.
    if (response->status != 0 && (response->status < 200 || response->status > 299)) {
        // Not a bid, whatever the body says.
        SDKDebug::LogError("QuarnAdsUtils PostAsync StateCode:" + std::to_string(response->status));
        co_return;
    }
    if (!response->ok) {
        SDKDebug::LogError("QuarnAdsUtils PostAsync " + response->error);
        co_return;
    }
    *text = BodyText(*response, "PostAsync");
}

Engine::Routine QuarnAdsUtils::LoadImage(std::string url,
                                         std::shared_ptr<std::shared_ptr<Engine::Sprite>> image) {
    image->reset();
    if (url.empty()) co_return;
    if (!IsFetchableUrl(url)) {
        SDKDebug::LogWarning("QuarnAdsUtils LoadImage skipped a URL that is not http or https");
        co_return;
    }
    auto response = std::make_shared<QuarnHttpResponse>();
    // Images use the engine's default response limit in place of kBodyCap, which is the limit for
    // text answers.
    auto fetch = Fetch(GetRequest(url, Engine::HttpRequest{}.maxResponseBytes), response);
    co_await std::move(fetch);
    if (!response->ok) {
        SDKDebug::LogError("QuarnAdsUtils LoadImage " + Mask(response->error, S().facts.gaid, ""));
        co_return;
    }
    std::string why;
    *image = DecodeImage("QuarnAds icon", response->body, &why);
    if (!*image) SDKDebug::LogError("QuarnAdsUtils LoadImage " + why);
}

// The result turns true only after the loader has run. On every earlier exit it stays false and
// the loader is not called, so a caller can treat false as a failed round.
Engine::Routine QuarnAdsUtils::LoadAdsData(Loader loader, bool next, std::shared_ptr<bool> result) {
    *result = false;
    EnsureInitialized();
    AdEvent(GAAdAction::Request, "Icon");
    auto* settings = Core::SDKSettings::Instance();
    if (!settings) co_return;
    std::string why;
    // Checked before anything is sent, so an unknown region or a bad endpoint setting costs no
    // network traffic.
    std::string url = EndpointFor(S().facts.region, *settings, &why);
    if (url.empty()) {
        SDKDebug::LogError("QuarnAdsUtils LoadAdsData " + why);
        co_return;
    }
    auto body = std::make_shared<std::string>();
    auto generate = GenerateJsonAsync(body);
    co_await std::move(generate);
    auto text = std::make_shared<std::string>();
    auto post = PostJsonAsync(url, *body, text);
    co_await std::move(post);

    const auto& facts = S().facts;
    if (DebugLog())
        SDKDebug::Log("QuarnAdsUtils LoadAdsData response:" + Mask(*text, facts.gaid, S().lastIp));
    else
        SDKDebug::Log("QuarnAdsUtils LoadAdsData response: " + std::to_string(text->size()) + " bytes");
    // Empty text stands for a failed request, a refused status and an unreadable body alike, and
    // all of them are reported as Offline.
    if (text->empty()) {
        AdEvent(GAAdAction::FailedShow, "Icon", GAAdError::Offline);
        co_return;
    }
    // The stored index is passed by reference, so the choice carries over to the next round even
    // if this one fails later on.
    QuarnBidChoice choice = ReadBidResponse(*text, next, S().curIndex);
    if (!choice.ok) co_return;

    std::shared_ptr<Engine::Sprite> icon;
    for (const auto& imageUrl : choice.imageUrls) {
        AdEvent(GAAdAction::Show, "Icon");
        auto image = std::make_shared<std::shared_ptr<Engine::Sprite>>();
        auto load = LoadImage(imageUrl, image);
        co_await std::move(load);
        // The last image that loads wins, and a failed one does not replace an icon already found.
        if (*image) icon = *image;
    }
    // A bid that lists no images is still shown, with a null icon. Only when images were listed
    // and none loaded does the round fail.
    if (!choice.imageUrls.empty() && !icon) {
        SDKDebug::LogError("QuarnAdsUtils LoadAdsData no icon could be loaded");
        co_return;
    }
    if (loader) loader(choice.title, icon, choice.clickUrl, choice.markup);
    *result = true;
}

} // namespace SDK::ZQuarnAds
