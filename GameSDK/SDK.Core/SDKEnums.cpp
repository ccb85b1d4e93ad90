/*
 * Turns enumeration values into text and text back into values by searching one table of value and
 * name pairs per enumeration. The public ToString and TryParse overloads only pick the table;
 * NameOf and Parse do the work. The tables are the single place where a name is spelled, so
 * changing one changes both what is written and what is accepted. They are filled during static
 * initialization, so static initializers in other source files must not rely on these functions.
 */
#include "GameSDK/SDK.Core/SDKEnums.h"

#include <utility>
#include <vector>

namespace SDK::Core {

namespace {
// The names point to string literals, so the table owns no text. Searches run from the front and
// stop at the first match, which makes order matter only if a value or name is listed twice.
template <class E> using Names = std::vector<std::pair<E, const char*>>;

// An enumerator without a table row is not an error: it comes out as its number, so a value added
// to the enumeration needs a row here to get a name. AppTrackEventName 101 gives "Ad_show", while
// an unlisted 102 would give "102".
template <class E> std::string NameOf(const Names<E>& names, E v) {
    for (auto& [value, name] : names)
        if (value == v) return name;
    return std::to_string(static_cast<int>(v));
}

// Tries the exact, case-sensitive name first and then a decimal number. The number must belong to
// a listed value, so out never receives a value outside the table, and it is left untouched when
// the result is false. For AppTrackEventName, "Ad_show" and "101" both give Ad_show, while
// "ad_show" and "104" fail.
template <class E> bool Parse(const Names<E>& names, const std::string& text, E& out) {
    for (auto& [value, name] : names)
        if (text == name) {
            out = value;
            return true;
        }
    try {
        std::size_t used = 0;
        int n = std::stoi(text, &used);
        // stoi stops at the first character it cannot use, so the whole text must have been
        // consumed: "101x" reads 101 with used = 3 against a size of 4 and is refused.
        if (used != text.size()) return false;
        for (auto& [value, name] : names)
            if (static_cast<int>(value) == n) {
                out = value;
                return true;
            }
    } catch (...) {
    }
    return false;
}

// The settings reader accepts these names, or their numbers, for the "adSdk" field, so renaming
// one makes assets that still use the old name fall back to the default.
const Names<AdSdk> kAdSdk{{AdSdk::None, "None"},
                          {AdSdk::Max, "Max"},
                          {AdSdk::Admob, "Admob"},
                          {AdSdk::QUARN, "QUARN"},
                          {AdSdk::Other, "Other"}};
const Names<AdFormat> kAdFormat{{AdFormat::Interstitial, "Interstitial"},
                                {AdFormat::Rewarded, "Rewarded"},
                                {AdFormat::Banner, "Banner"},
                                {AdFormat::AppOpen, "AppOpen"},
                                {AdFormat::Native, "Native"}};
// Parsed as well as printed: "Bottom" and "1" both select the bottom position.
const Names<AdPosition> kAdPosition{{AdPosition::Top, "Top"}, {AdPosition::Bottom, "Bottom"}};
const Names<GAProgressionStatus> kProgression{{GAProgressionStatus::Start, "Start"},
                                              {GAProgressionStatus::Complete, "Complete"},
                                              {GAProgressionStatus::Fail, "Fail"}};
const Names<GAAdAction> kAction{{GAAdAction::Undefined, "Undefined"},
                                {GAAdAction::Clicked, "Clicked"},
                                {GAAdAction::Show, "Show"},
                                {GAAdAction::FailedShow, "FailedShow"},
                                {GAAdAction::RewardReceived, "RewardReceived"},
                                {GAAdAction::Request, "Request"},
                                {GAAdAction::Loaded, "Loaded"}};
const Names<GAAdType> kType{{GAAdType::Undefined, "Undefined"},
                            {GAAdType::Video, "Video"},
                            {GAAdType::RewardedVideo, "RewardedVideo"},
                            {GAAdType::Playable, "Playable"},
                            {GAAdType::Interstitial, "Interstitial"},
                            {GAAdType::OfferWall, "OfferWall"},
                            {GAAdType::Banner, "Banner"},
                            {GAAdType::AppOpen, "AppOpen"}};
// None and Undefined are separate values, 0 and 1, so a zero error prints "None" here, whereas
// zero in the action and type tables prints "Undefined".
const Names<GAAdError> kError{{GAAdError::None, "None"},
                              {GAAdError::Undefined, "Undefined"},
                              {GAAdError::Unknown, "Unknown"},
                              {GAAdError::Offline, "Offline"},
                              {GAAdError::NoFill, "NoFill"},
                              {GAAdError::InternalError, "InternalError"},
                              {GAAdError::InvalidRequest, "InvalidRequest"},
                              {GAAdError::UnableToPrecache, "UnableToPrecache"}};
const Names<LevelStatus> kLevel{
    {LevelStatus::Start, "Start"}, {LevelStatus::Successful, "Successful"}, {LevelStatus::Failed, "Failed"}};
const Names<AppState> kAppState{{AppState::Background, "Background"}, {AppState::Foreground, "Foreground"}};
// The numbers have gaps between groups, so a row's place in the table says nothing about its
// value; lookups compare values and do not index. These names are also what the "eventName" field
// of a settings row may hold.
const Names<AppTrackEventName> kTrackName{{AppTrackEventName::None, "None"},
                                          {AppTrackEventName::Ad_click, "Ad_click"},
                                          {AppTrackEventName::Ad_show, "Ad_show"},
                                          {AppTrackEventName::Ad_complete, "Ad_complete"},
                                          {AppTrackEventName::Ad_reward_complete, "Ad_reward_complete"},
                                          {AppTrackEventName::Register, "Register"},
                                          {AppTrackEventName::Login, "Login"},
                                          {AppTrackEventName::Level_up, "Level_up"},
                                          {AppTrackEventName::Daily_reach_10min, "Daily_reach_10min"},
                                          {AppTrackEventName::Daily_reach_15min, "Daily_reach_15min"},
                                          {AppTrackEventName::Vb_skincare_complete, "Vb_skincare_complete"},
                                          {AppTrackEventName::Vb_makeup_complete, "Vb_makeup_complete"}};
// The names accepted for the "eventRule" field of a settings row.
const Names<AppTrackEventRule> kTrackRule{{AppTrackEventRule::None, "None"},
                                          {AppTrackEventRule::FirstOnce, "FirstOnce"},
                                          {AppTrackEventRule::FirstTime, "FirstTime"},
                                          {AppTrackEventRule::EveryTime, "EveryTime"},
                                          {AppTrackEventRule::EveryDay, "EveryDay"}};
} // namespace

std::string ToString(AdSdk v) {
    return NameOf(kAdSdk, v);
}
std::string ToString(AdFormat v) {
    return NameOf(kAdFormat, v);
}
std::string ToString(AdPosition v) {
    return NameOf(kAdPosition, v);
}
std::string ToString(GAProgressionStatus v) {
    return NameOf(kProgression, v);
}
std::string ToString(GAAdAction v) {
    return NameOf(kAction, v);
}
std::string ToString(GAAdType v) {
    return NameOf(kType, v);
}
std::string ToString(GAAdError v) {
    return NameOf(kError, v);
}
std::string ToString(LevelStatus v) {
    return NameOf(kLevel, v);
}
std::string ToString(AppState v) {
    return NameOf(kAppState, v);
}
std::string ToString(AppTrackEventName v) {
    return NameOf(kTrackName, v);
}
std::string ToString(AppTrackEventRule v) {
    return NameOf(kTrackRule, v);
}

// Parsing exists for just the four enumerations that the settings reader takes as names; its
// ReadEnum template needs such an overload to compile for a further type.
bool TryParse(const std::string& text, AppTrackEventName& out) {
    return Parse(kTrackName, text, out);
}
bool TryParse(const std::string& text, AppTrackEventRule& out) {
    return Parse(kTrackRule, text, out);
}
bool TryParse(const std::string& text, AdSdk& out) {
    return Parse(kAdSdk, text, out);
}
bool TryParse(const std::string& text, AdPosition& out) {
    return Parse(kAdPosition, text, out);
}

} // namespace SDK::Core
