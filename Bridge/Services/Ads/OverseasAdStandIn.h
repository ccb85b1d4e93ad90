#pragma once
// The Java classes of the overseas ad SDK and of the few Android classes the banner uses, as the
// desktop's Java side answers them, over OverseasAdSdk:
//   com.dreq.overseas.ad.api.AdLoaderManager (getInstance; openDebugLog, init),
//   com.dreq.overseas.ad.api.params.InitParams$Builder, the loaders
//   com.dreq.overseas.ad.entry.api.{AppOpen,Template,Interstitial,Rewarded}AdLoader (loadAd),
//   com.dreq.overseas.ad.entry.nv.api.params.ReqNativeAdParams$Builder and $PageInfo,
//   com.dreq.overseas.ad.api.template.TemplateAdViewAttributes$Builder, the loaded ads
//   (registerAdListener / setAdListener, show, buildTemplateView, destroy), and
//   android.os.Build, android.view.View, android.view.Gravity, android.R$id,
//   android.view.ViewGroup$LayoutParams, android.widget.FrameLayout$LayoutParams and the
//   activity's content view (findViewById; getWidth, getHeight, addView, removeView).
// Calls with the wrong arguments fail as a missing method would.
namespace Bridge::Services {

class OverseasAdStandIn {
public:
    static constexpr const char* kBrand = "Desktop";
    static constexpr int kContentId = 16908290; // android.R.id.content
    static void Register();
    static void Reset();
};

} // namespace Bridge::Services
