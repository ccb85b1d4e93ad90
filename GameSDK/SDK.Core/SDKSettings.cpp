/*
 * Builds the settings object from a JSON asset and later lets stored remote values override some
 * of its fields. Instance loads the asset under a mutex and hands the object to FromJson, which
 * fills a default-constructed SDKSettings through Reader, so a missing or bad field costs only
 * that field. RemoteConfigsUpdate then works on the loaded object in place, with the strict text
 * parsers at the end of the file. The mutex covers the shared pointer alone: reading or changing
 * fields takes no lock.
 */
#include "GameSDK/SDK.Core/SDKSettings.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/StringUtil.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include <cctype>
#include <climits>
#include <mutex>
#include <nlohmann/json.hpp>

namespace SDK::Core {

namespace {
std::mutex gInstanceMutex;
// Owns the shared settings. Pointers handed out by Instance are borrowed and end when SetInstance
// replaces the object.
std::unique_ptr<SDKSettings> gInstance;

// Reads one field when present; a value of the wrong type is reported and skipped.
class Reader {
public:
    // Keeps a reference to the JSON, which must outlive the reader; source is only the prefix of
    // its warnings.
    Reader(const nlohmann::json& j, std::string source) : _j(j), _source(std::move(source)) {}

    template <class T> void Read(const char* key, T& field) {
        auto it = _j.find(key);
        // A missing key and an explicit null are treated alike: the field keeps its value and
        // nothing is logged.
        if (it == _j.end() || it->is_null()) return;
        try {
            // The types are checked before converting because the JSON library turns one kind of
            // number into another without complaint: 2.5 read as an int would become 2, and true
            // would become 1.
            if constexpr (std::is_same_v<T, bool>) {
                if (!it->is_boolean()) throw std::runtime_error("not a boolean");
            } else if constexpr (std::is_same_v<T, int>) {
                if (!it->is_number_integer()) throw std::runtime_error("not an integer");
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!it->is_string()) throw std::runtime_error("not a string");
            }
            field = it->template get<T>();
        } catch (const std::exception& e) {
            Bad(key, e.what());
        }
    }
    template <class E> void ReadEnum(const char* key, E& field) {
        auto it = _j.find(key);
        if (it == _j.end() || it->is_null()) return;
        E value;
        // A value that is not a string is turned into its JSON text, so the number 1 becomes "1"
        // and TryParse can match it by value; 1.0 becomes "1.0" and is refused.
        std::string text = it->is_string() ? it->template get<std::string>() : it->dump();
        if (TryParse(text, value))
            field = value;
        else
            Bad(key, "unknown value " + text);
    }
    // For enumerations that have no TryParse: the asset gives a plain number, and lo and hi, both
    // included, must enclose exactly the declared values, since the cast itself checks nothing.
    template <class E> void ReadEnumInt(const char* key, E& field, int lo, int hi) {
        int v = static_cast<int>(field);
        auto it = _j.find(key);
        if (it == _j.end() || it->is_null()) return;
        // The type test has to come first, because reading a string as an int throws and nothing
        // here catches it.
        if (!it->is_number_integer() || it->template get<int>() < lo || it->template get<int>() > hi) {
            Bad(key, "not a number from " + std::to_string(lo) + " to " + std::to_string(hi));
            return;
        }
        v = it->template get<int>();
        field = static_cast<E>(v);
    }
    void Bad(const std::string& key, const std::string& what) {
        SDKDebug::LogWarning(_source + ": field " + key + ": " + what + "; the default is kept");
    }

private:
    const nlohmann::json& _j;
    std::string _source;
};
} // namespace

SDKSettings* SDKSettings::Instance() {
    // Held during the load as well, so threads that arrive together wait for one load and share
    // its result.
    std::lock_guard lock(gInstanceMutex);
    if (gInstance) return gInstance.get();
    Engine::AssetError error;
    auto json = Engine::Assets::LoadJson(kAssetPath, &error);
    if (!json) {
        SDKDebug::LogError("SDKSettings Instance: " + error.message);
        return nullptr;
    }
    // Checked here although FromJson accepts other JSON, because FromJson would quietly return
    // defaults, and those would then be cached for good.
    if (!json->is_object()) {
        SDKDebug::LogError(std::string("SDKSettings Instance: ") + kAssetPath + ": not a JSON object");
        return nullptr;
    }
    gInstance = FromJson(*json, kAssetPath);
    return gInstance.get();
}

void SDKSettings::SetInstance(std::unique_ptr<SDKSettings> settings) {
    std::lock_guard lock(gInstanceMutex);
    gInstance = std::move(settings);
}

std::unique_ptr<SDKSettings> SDKSettings::FromJson(const nlohmann::json& j, const std::string& source) {
    auto s = std::make_unique<SDKSettings>();
    // Anything but an object yields the defaults without a log line.
    if (!j.is_object()) return s;
    Reader r(j, source);
    // The key strings are the asset's format. A key renamed on one side only is not reported, as
    // it looks like a missing field and leaves the default in place.
    r.ReadEnum("adSdk", s->adSdk);
    r.Read("launcher", s->launcher);
    r.Read("admobTest", s->admobTest);
    r.Read("admobAppId", s->admobAppId);
    r.Read("admobBannerId", s->admobBannerId);
    r.Read("admobRewardedId", s->admobRewardedId);
    r.Read("admobAppOpenId", s->admobAppOpenId);
    r.Read("admobInterstitialId", s->admobInterstitialId);
    r.Read("overseasDebugLog", s->overseasDebugLog);
    r.Read("overseasAppId", s->overseasAppId);
    r.Read("overseasBannerId", s->overseasBannerId);
    r.Read("overseasRewardedId", s->overseasRewardedId);
    r.Read("overseasAppOpenId", s->overseasAppOpenId);
    r.Read("overseasInterstitialId", s->overseasInterstitialId);
    r.Read("overseasAdmobAppId", s->overseasAdmobAppId);
    r.Read("quarnAppId", s->quarnAppId);
    r.Read("quarnAdsId", s->quarnAdsId);
    r.Read("quarnCountdown", s->quarnCountdown);
    r.Read("quarnMinReward", s->quarnMinReward);
    r.Read("quarnAddReward", s->quarnAddReward);
    r.Read("quarnMaxReward", s->quarnMaxReward);
    r.Read("gameAnalyticsGameKey", s->gameAnalyticsGameKey);
    r.Read("gameAnalyticsGameSecret", s->gameAnalyticsGameSecret);
    r.Read("adjustAppToken", s->adjustAppToken);
    // The upper bounds are the last enumerators, Production = 1 and Suppress = 6, and must grow
    // with the enumerations.
    r.ReadEnumInt("adjustEnvironment", s->adjustEnvironment, 0, 1);
    r.ReadEnumInt("adjustLogLevel", s->adjustLogLevel, 0, 6);
    r.Read("adjustDefaultTracker", s->adjustDefaultTracker);
    r.Read("adjustDefaultTrackerEnable", s->adjustDefaultTrackerEnable);
    r.Read("facebookAppName", s->facebookAppName);
    r.Read("facebookAppId", s->facebookAppId);
    r.Read("facebookClientToken", s->facebookClientToken);
    r.Read("appOpenBefore", s->appOpenBefore);
    r.Read("appOpenLaunch", s->appOpenLaunch);
    r.Read("appOpenLaunchCountdown", s->appOpenLaunchCountdown);
    r.Read("appOpenResume", s->appOpenResume);
    r.Read("appOpenFollow", s->appOpenFollow);
    r.Read("bannerViewVisible", s->bannerViewVisible);
    r.Read("bannerRefreshCountdown", s->bannerRefreshCountdown);
    r.ReadEnum("bannerViewPosition", s->bannerViewPosition);
    r.Read("interstitialLoopCountdown", s->interstitialLoopCountdown);
    r.Read("retryDelay", s->retryDelay);
    r.Read("quarnEndpointIndia", s->quarnEndpointIndia);
    r.Read("quarnEndpointOther", s->quarnEndpointOther);
    r.Read("quarnIpEchoUrl", s->quarnIpEchoUrl);
    r.Read("quarnDebugLog", s->quarnDebugLog);
    if (auto it = j.find("appTrackEvents"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) {
            r.Bad("appTrackEvents", "not a list");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& row = (*it)[i];
                // Gives warnings the row's index from zero, so a wrong type in the third row is
                // reported under "appTrackEvents[2]".
                std::string where = source + ": appTrackEvents[" + std::to_string(i) + "]";
                if (!row.is_object()) {
                    SDKDebug::LogWarning(where + ": not an object; the row is skipped");
                    continue;
                }
                Reader rr(row, where);
                AppTrackEvent e;
                rr.Read("eventDesc", e.eventDesc);
                rr.ReadEnum("eventName", e.eventName);
                rr.Read("adjustToken", e.adjustToken);
                rr.ReadEnum("eventRule", e.eventRule);
                rr.Read("eventNote", e.eventNote);
                rr.Read("adjust", e.adjust);
                rr.Read("facebook", e.facebook);
                rr.Read("firebase", e.firebase);
                // A row with a bad field is still added, with that field at its default; only rows
                // that are not objects are dropped.
                s->appTrackEvents.push_back(std::move(e));
            }
        }
    }
    return s;
}

// The map holds copies made on the first call, so later changes to appTrackEvents do not show in
// it. The first call builds the map without a lock and must not overlap another call. With two
// Login rows, emplace leaves the first in place and ignores the second.
const std::map<AppTrackEventName, AppTrackEvent>& SDKSettings::AppTrackEvents() {
    if (!appTrackEventDict) {
        appTrackEventDict = std::make_unique<std::map<AppTrackEventName, AppTrackEvent>>();
        for (auto& row : appTrackEvents)
            appTrackEventDict->emplace(row.eventName, row); // first row wins
    }
    return *appTrackEventDict;
}

// Can be repeated: each call reads the store again. A key that is absent leaves the field as it
// is, including a value set by an earlier override.
void SDKSettings::RemoteConfigsUpdate() {
    RemoteConfigUpdate(appOpenFollow, "AppOpenFollow");
    RemoteConfigUpdate(quarnCountdown, "QuarnCountdown");
}

bool SDKSettings::RemoteConfigUpdate(bool& field, const std::string& key) {
    if (!Engine::PlayerPrefs::HasKey(key)) return field;
    // The current value serves as the fallback text, in a spelling that TryParseBool reads back to
    // the same value.
    std::string text = Engine::PlayerPrefs::GetString(key, field ? "True" : "False");
    bool value;
    if (!TryParseBool(text, value)) {
        // A bad remote value must not switch a feature off: keep the setting.
        SDKDebug::LogWarning("RemoteConfigUpdate " + key + ": \"" + text + "\" is not a boolean; kept " +
                             (field ? "True" : "False"));
        return field;
    }
    field = value;
    SDKDebug::Log("RemoteConfigUpdate " + key + ":" + (field ? "True" : "False"));
    return field;
}

int SDKSettings::RemoteConfigUpdate(int& field, const std::string& key) {
    if (!Engine::PlayerPrefs::HasKey(key)) return field;
    std::string text = Engine::PlayerPrefs::GetString(key, std::to_string(field));
    // Set only when parsing succeeds, so it must not be read on the failure path.
    int value;
    if (!TryParseInt(text, value)) {
        SDKDebug::LogWarning("RemoteConfigUpdate " + key + ": \"" + text + "\" is not an integer; kept " +
                             std::to_string(field));
        return field;
    }
    field = value;
    SDKDebug::Log("RemoteConfigUpdate " + key + ":" + std::to_string(field));
    return field;
}

bool TryParseBool(const std::string& text, bool& out) {
    std::string t = Engine::StringUtil::Trim(text);
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which bytes outside ASCII can be.
    for (auto& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") {
        out = true;
        return true;
    }
    if (t == "false") {
        out = false;
        return true;
    }
    // Other words and numbers are refused, "1" and "0" included, and out keeps its value.
    return false;
}

// Accumulates in a wider type and writes out only after the range check, so a failed parse leaves
// the caller's value alone.
bool TryParseInt(const std::string& text, int& out) {
    std::string t = Engine::StringUtil::Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // Refuses empty text and a lone sign, which would otherwise pass as 0.
    if (i == t.size()) return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        v = v * 10 + (t[i] - '0');
        // Stops long digit strings before v can overflow. The limit is one above INT_MAX because
        // the sign is not applied yet, and "-2147483648" needs 2147483648 at this point.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    // Refuses the one positive value that the loop let through: "2147483648" fails here, while its
    // negative passes.
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace SDK::Core
