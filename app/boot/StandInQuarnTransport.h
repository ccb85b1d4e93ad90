#pragma once
// The native icon ad's transport on desktop: every request goes to the offline stand-in exchange
// instead of the network, and its answer comes back on a later pass of the main loop, as a
// network answer would.
#include "GameSDK/SDK.QuarnAds/IQuarnAdsTransport.h"

namespace Boot {

class StandInQuarnTransport : public SDK::ZQuarnAds::IQuarnAdsTransport {
public:
    void Send(const SDK::ZQuarnAds::QuarnHttpRequest& request, Callback done) override;
};

} // namespace Boot
