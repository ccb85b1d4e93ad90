#include "GameSDK/SDK.Ads/AdsCore.h"

#include "GameSDK/SDK.Runtime/ZGameAnalytics/GameAnalyticsUtils.h"
#include "GameSDK/SDK.Runtime/ZTrack/TrackUtils.h"

namespace SDK::Core {

void AdsReport::NewAdEvent(GAAdAction action, GAAdType type, const std::string& placement) {
    ZGameAnalytics::GameAnalyticsUtils::NewAdEvent(action, type, placement, GAAdError::None);
}

void AdsReport::TrackAdExposeRevenue(AdFormat format, const std::string& placement) {
    // The ad SDK reports no revenue: 0 in the default currency.
    ZTrack::TrackUtils::TrackAdExposeRevenue(0, "", format, placement);
}

} // namespace SDK::Core
