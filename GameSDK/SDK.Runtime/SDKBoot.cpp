/*
 * Runs the start-up steps in a fixed order: the dispatcher comes before the SDK facade, whose
 * analytics start already hands it the copy of the remote configuration.
 */
#include "GameSDK/SDK.Runtime/SDKBoot.h"

#include "GameSDK/SDK.Ads/AdsCountDown.h"
#include "GameSDK/SDK.Core/Observable/ComparerAutoRegister.h"
#include "GameSDK/SDK.Core/SDKThreadDispatcher.h"
#include "GameSDK/SDK.Core/Track/AppDailyReach.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"

namespace SDK::Runtime {

void SDKBoot::BeforeFirstScene() {
    Core::ComparerAutoRegister::AutoRegister();
    Core::SDKThreadDispatcher::Initialize();
    SDKManager::Initialize();
    Core::AppDailyReach::Create();
    ZAds::AdsCountDown::CreatePersistent();
}

} // namespace SDK::Runtime
