/*
 * Gives Java callers C++ objects that behave like the ad SDK's classes and a few Android view
 * classes, and turns their calls into calls on OverseasAdSdk. Register installs the classes; from
 * then on control enters through their handlers, which check the arguments with Expect, hand the
 * work to the SDK singleton and report back by calling named methods on the caller's proxy. A load
 * returns as an ad object wired for its kind; a banner then goes through buildTemplateView and the
 * content view's addView to reach the screen. Ad state lives in the SDK, while the one content
 * view is shared here under its own mutex. After Reset, Register has to run again to create a new
 * content view.
 */
#include "Bridge/Services/Ads/OverseasAdStandIn.h"

#include "Bridge/Java/AndroidJavaProxy.h"
#include "Bridge/Java/ClassHost.h"
#include "Bridge/Services/Activity/ActivityStandIn.h"
#include "Bridge/Services/Ads/OverseasAdSdk.h"
#include <map>
#include <memory>
#include <mutex>

namespace Bridge::Services {

namespace {

// The two api strings are package prefixes ending in a dot, while kParams is a complete class
// name. Nested classes are formed from it by appending a dollar sign and the inner name, as Java's
// binary names do.
const std::string kApi = "com.dreq.overseas.ad.api.";
const std::string kEntry = "com.dreq.overseas.ad.entry.api.";
const std::string kParams = "com.dreq.overseas.ad.entry.nv.api.params.ReqNativeAdParams";

// Object-like arguments may be null, as in Java.
void Expect(const std::string& owner, const std::string& method, const JavaArgs& a,
            std::initializer_list<JavaType> types) {
    // The count is compared first and the loop stops as soon as ok is false, so a[i] is never read
    // past the end of a short argument list.
    bool ok = a.size() == types.size();
    std::size_t i = 0;
    for (JavaType t : types) {
        if (!ok) break;
        JavaType got = a[i++].type();
        // Int and the other types outside this list must match exactly. For {Object, Int}, the
        // arguments (null, 5) pass and (object, null) throws.
        bool nullable = t == JavaType::Object || t == JavaType::Proxy || t == JavaType::String;
        ok = got == t || (nullable && got == JavaType::Null);
    }
    // A mismatch surfaces as the error Java raises for an unknown signature, so a wrong call fails
    // at the call itself and does not reach the SDK with shifted arguments.
    if (!ok)
        throw JavaException("java.lang.NoSuchMethodError: " + owner + "." + method + " with these arguments");
}

// The upcast to JavaInstance is what lets handlers return any StandInObject subclass as a
// JavaValue.
JavaValue Obj(std::shared_ptr<StandInObject> o) {
    return JavaValue(std::static_pointer_cast<JavaInstance>(std::move(o)));
}

// A Java object that stands for one stand-in ad.
class AdObject : public StandInObject {
public:
    // This object holds the strong reference to the ad; the handlers attached in RegisterLoader
    // hold weak ones and rely on it.
    AdObject(std::string className, std::shared_ptr<StandInAd> ad)
        : StandInObject(std::move(className)), ad(std::move(ad)) {}
    // The serial tells apart ads of the same class: an ad with serial 3 prints as its class name
    // followed by #3.
    std::string ToString() const override { return className() + "#" + std::to_string(ad->serial()); }
    std::shared_ptr<StandInAd> ad;
};

// The Android view built from a template ad.
class BannerViewObject : public StandInObject {
public:
    // The concrete type matters as well as the class name: addView and removeView find the banner
    // by casting to BannerViewObject, so a plain StandInObject named android.view.View would not
    // be accepted.
    explicit BannerViewObject(std::shared_ptr<StandInBannerView> v)
        : StandInObject("android.view.View"), view(std::move(v)) {}
    std::shared_ptr<StandInBannerView> view;
};

// Each callback captures its own copy of the proxy value, because the SDK fires them long after
// the registering call has returned. The method names are looked up by string on the proxy and
// have to match the Java listener interface exactly.
AdEventListener ListenerOf(const JavaValue& proxy) {
    AdEventListener l;
    l.expose = [proxy] { CallProxy(proxy, "onAdExpose"); };
    l.click = [proxy] { CallProxy(proxy, "onAdClick"); };
    l.dismissed = [proxy] { CallProxy(proxy, "onAdDismissed"); };
    l.close = [proxy] { CallProxy(proxy, "onAdClose"); };
    l.error = [proxy](int code, const std::string& msg) {
        CallProxy(proxy, "onAdError", {JavaValue(code), JavaValue(msg)});
    };
    return l;
}

// Code and message are copied into the handlers, so the Java object stays valid after the SDK's
// error struct is gone. A no-fill result answers getErrCode with 3, the value of
// AdErrorResult::kNoFill.
JavaValue ErrorResult(const AdErrorResult& e) {
    auto o = std::make_shared<StandInObject>(kApi + "ErrorResult");
    o->On("getErrCode", [code = e.code](const JavaArgs&) { return JavaValue(code); });
    o->On("getErrMsg", [msg = e.message](const JavaArgs&) { return JavaValue(msg); });
    o->On("toString", [e](const JavaArgs&) {
        return JavaValue("ErrorResult{code=" + std::to_string(e.code) + ", msg=" + e.message + "}");
    });
    return Obj(o);
}

// A builder whose setters return the builder and whose build gives an object carrying the values
// as fields named after the setters (setAppId -> appId).
std::shared_ptr<StandInObject> Builder(const std::string& className, const std::string& builtClass,
                                       const std::vector<std::pair<std::string, JavaType>>& setters) {
    auto b = std::make_shared<StandInObject>(className);
    // The values and their mutex are shared pointers because every setter and build work on the
    // same map and outlive this function.
    auto values = std::make_shared<std::map<std::string, JavaValue>>();
    auto mutex = std::make_shared<std::mutex>();
    // The handlers are stored inside the builder itself, so capturing it strongly would form a
    // reference cycle and it would never be freed. The lock succeeds as long as the caller still
    // holds the builder.
    std::weak_ptr<StandInObject> self = b;
    for (auto& [name, type] : setters) {
        // Drops the three letters of "set" and lowers the next one: setMediaReqId becomes
        // MediaReqId, then mediaReqId. A setter name therefore needs that prefix and at least one
        // more character.
        std::string field = name.substr(3);
        field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
        // The bindings refer into the setters list, which is gone by the time a handler runs, so
        // name and type are copied explicitly.
        b->On(name, [=, name = name, type = type](const JavaArgs& a) {
            Expect(className, name, a, {type});
            std::lock_guard lock(*mutex);
            (*values)[field] = a[0];
            // Returning the same builder is what makes chained calls work. Calling a setter twice
            // keeps the last value.
            return Obj(self.lock());
        });
    }
    // Each build makes a new object from the values set so far, and the builder can be used again
    // afterwards. A setter that was not called leaves no field on the result, which is why readers
    // go through ReadField with a fallback.
    b->On("build", [=](const JavaArgs& a) {
        Expect(className, "build", a, {});
        auto built = std::make_shared<StandInObject>(builtClass);
        std::lock_guard lock(*mutex);
        for (auto& [k, v] : *values)
            built->Field(k, v);
        return Obj(built);
    });
    return b;
}

std::shared_ptr<StandInClass> Constants(const std::string& name,
                                        const std::vector<std::pair<std::string, JavaValue>>& fields) {
    auto c = std::make_shared<StandInClass>(name);
    for (auto& [k, v] : fields)
        c->StaticField(k, v);
    return c;
}

// The fallback covers a value without an instance and a Get that throws JavaException, such as for
// a field the builder was never given. Whatever Get does return is passed on unchanged, and other
// exception types are not caught.
JavaValue ReadField(const JavaValue& object, const std::string& field, JavaValue fallback) {
    auto o = object.AsInstance();
    if (!o) return fallback;
    try {
        return o->Get(field);
    } catch (const JavaException&) {
        return fallback;
    }
}

// Registers one loader class whose objects wrap a unit id and a listener. The four ad kinds share
// this code and differ in class names, the name of the loaded callback and the handlers put on the
// ad.
void RegisterLoader(StandInAdKind kind, const std::string& loaderClass, const std::string& adClass,
                    const std::string& loadedMethod) {
    auto c = std::make_shared<StandInClass>(loaderClass);
    c->OnNew([=](const JavaArgs& a) {
        // The first argument is only checked for its type; the unit id and the listener are kept
        // for later loads.
        Expect(loaderClass, "<init>", a, {JavaType::Object, JavaType::String, JavaType::Proxy});
        std::string unitId = a[1].AsString();
        JavaValue listener = a[2];
        auto loader = std::make_shared<StandInObject>(loaderClass);
        // A loader can be used repeatedly: each loadAd is a separate SDK request with the same
        // unit id and listener. The request object is checked for type, but its fields are not
        // read here.
        loader->On("loadAd", [=](const JavaArgs& la) {
            Expect(loaderClass, "loadAd", la, {JavaType::Object});
            OverseasAdSdk::Instance().LoadAd(
                kind, unitId,
                [=](std::shared_ptr<StandInAd> ad) {
                    auto object = std::make_shared<AdObject>(adClass, ad);
                    // The AdObject above keeps the ad alive, so lock gives the ad for as long as
                    // the Java object exists. The handlers add no further owners.
                    std::weak_ptr<StandInAd> weak = ad;
                    // The method set depends on the kind: a banner has setAdListener and
                    // buildTemplateView but no show, while the other kinds have registerAdListener
                    // and show.
                    if (kind == StandInAdKind::Banner) {
                        object->On("setAdListener", [=](const JavaArgs& sa) {
                            Expect(adClass, "setAdListener", sa, {JavaType::Proxy});
                            OverseasAdSdk::Instance().SetListener(weak.lock(), ListenerOf(sa[0]));
                            return JavaValue();
                        });
                        // The two arguments are checked but not used, so the size comes from the
                        // SDK's view and not from the attributes passed in.
                        object->On("buildTemplateView", [=](const JavaArgs& ba) {
                            Expect(adClass, "buildTemplateView", ba, {JavaType::Object, JavaType::Object});
                            auto view = OverseasAdSdk::Instance().BuildTemplateView(weak.lock());
                            auto vo = std::make_shared<BannerViewObject>(view);
                            // The getters read the shared view when they are called, so they
                            // report its current state and not a copy from build time.
                            vo->On("getWidth", [view](const JavaArgs&) { return JavaValue(view->width); });
                            vo->On("getHeight", [view](const JavaArgs&) { return JavaValue(view->height); });
                            vo->On("getVisibility",
                                   [view](const JavaArgs&) { return JavaValue(view->visibility); });
                            // The change goes through the SDK and is not written to the view
                            // directly, since the SDK is what tracks which banners are visible.
                            vo->On("setVisibility", [view](const JavaArgs& va) {
                                Expect("android.view.View", "setVisibility", va, {JavaType::Int});
                                OverseasAdSdk::Instance().SetBannerVisibility(view, va[0].AsInt());
                                return JavaValue();
                            });
                            return Obj(vo);
                        });
                    } else {
                        object->On("registerAdListener", [=](const JavaArgs& ra) {
                            Expect(adClass, "registerAdListener", ra, {JavaType::Proxy});
                            OverseasAdSdk::Instance().SetListener(weak.lock(), ListenerOf(ra[0]));
                            return JavaValue();
                        });
                        object->On("show", [=](const JavaArgs& sa) {
                            // Stays empty for app-open and interstitial ads, whose show takes one
                            // argument. A rewarded show takes a second, the proxy that receives
                            // onReward or onFailed.
                            AdRewardListener reward;
                            if (kind == StandInAdKind::Rewarded) {
                                Expect(adClass, "show", sa, {JavaType::Object, JavaType::Proxy});
                                JavaValue cb = sa[1];
                                reward.reward = [cb] { CallProxy(cb, "onReward"); };
                                reward.failed = [cb](const std::string& msg) {
                                    CallProxy(cb, "onFailed", {JavaValue(msg)});
                                };
                            } else {
                                Expect(adClass, "show", sa, {JavaType::Object});
                            }
                            OverseasAdSdk::Instance().Show(weak.lock(), std::move(reward));
                            return JavaValue();
                        });
                    }
                    // Shared by all kinds. It tells the SDK to destroy the ad but leaves this Java
                    // object and its reference in place, so later calls on it still reach the SDK
                    // with the same ad.
                    object->On("destroy", [=](const JavaArgs& da) {
                        Expect(adClass, "destroy", da, {});
                        OverseasAdSdk::Instance().Destroy(weak.lock());
                        return JavaValue();
                    });
                    // Comes last so that the ad is fully wired when the listener sees it; the
                    // listener may register itself or call show from inside this callback.
                    CallProxy(listener, loadedMethod, {Obj(object)});
                },
                [=](AdErrorResult e) { CallProxy(listener, "onError", {ErrorResult(e)}); });
            return JavaValue();
        });
        return std::static_pointer_cast<JavaInstance>(loader);
    });
    ClassHost::Register(c);
}

struct ContentView {
    std::mutex mutex;
    std::shared_ptr<StandInObject> view;
};
// A function-local static is created on first use, which C++ makes thread-safe, and does not
// depend on the initialisation order of other globals.
ContentView& Content() {
    static ContentView c;
    return c;
}

std::shared_ptr<StandInObject> MakeContentView() {
    auto v = std::make_shared<StandInObject>("android.widget.FrameLayout");
    // The size is asked from the SDK on every call, so a resized window is not hidden behind an
    // old value.
    v->On("getWidth", [](const JavaArgs&) { return JavaValue(OverseasAdSdk::Instance().ContentWidth()); });
    v->On("getHeight", [](const JavaArgs&) { return JavaValue(OverseasAdSdk::Instance().ContentHeight()); });
    v->On("addView", [](const JavaArgs& a) {
        Expect("android.widget.FrameLayout", "addView", a, {JavaType::Object, JavaType::Object});
        // The cast gives null both for a null argument and for an object that is not a banner
        // view, and both end in the exception below.
        auto view = std::dynamic_pointer_cast<BannerViewObject>(a[0].AsInstance());
        if (!view) throw JavaException("java.lang.IllegalArgumentException: addView without a view");
        // Of the layout parameters only gravity is read. Null parameters or a missing field give
        // 0; bottom centre arrives as 80 | 1 = 81.
        int gravity = ReadField(a[1], "gravity", JavaValue(0)).AsInt();
        OverseasAdSdk::Instance().AttachBanner(view->view, gravity);
        return JavaValue();
    });
    v->On("removeView", [](const JavaArgs& a) {
        Expect("android.widget.FrameLayout", "removeView", a, {JavaType::Object});
        // Unlike addView, a null or foreign view is ignored without an exception.
        if (auto view = std::dynamic_pointer_cast<BannerViewObject>(a[0].AsInstance()))
            OverseasAdSdk::Instance().DetachBanner(view->view);
        return JavaValue();
    });
    return v;
}

} // namespace

void OverseasAdStandIn::Register() {
    auto& sdk = OverseasAdSdk::Instance();

    // One manager object is created per Register call and captured by getInstance, so callers of
    // that class share it like a Java singleton.
    auto manager = std::make_shared<StandInObject>(kApi + "AdLoaderManager");
    manager->On("openDebugLog", [](const JavaArgs& a) {
        Expect(kApi + "AdLoaderManager", "openDebugLog", a, {JavaType::Object});
        OverseasAdSdk::Instance().OpenDebugLog();
        return JavaValue();
    });
    manager->On("init", [](const JavaArgs& a) {
        Expect(kApi + "AdLoaderManager", "init", a, {JavaType::Object, JavaType::Proxy});
        // Of the builder's five fields, init uses appId and region. A field that was never set
        // reads as an empty string.
        std::string appId = ReadField(a[0], "appId", JavaValue("")).AsString();
        std::string region = ReadField(a[0], "region", JavaValue("")).AsString();
        JavaValue cb = a[1];
        OverseasAdSdk::InitListener l;
        l.strategyInitComplete = [cb] { CallProxy(cb, "onStrategyInitComplete"); };
        l.mixAdInitComplete = [cb] { CallProxy(cb, "onMixAdInitComplete"); };
        // The channel information is handed over as an object that answers toString with the text,
        // because the Java callback takes an object there and not a string.
        l.channelInitComplete = [cb](int code, const std::string& info) {
            auto o = std::make_shared<StandInObject>(kApi + "ChannelAppInfoData");
            o->On("toString", [info](const JavaArgs&) { return JavaValue(info); });
            CallProxy(cb, "onChannelInitComplete", {JavaValue(code), Obj(o)});
        };
        l.initComplete = [cb] { CallProxy(cb, "onInitComplete"); };
        OverseasAdSdk::Instance().Init(appId, region, std::move(l));
        return JavaValue();
    });
    auto managerClass = std::make_shared<StandInClass>(kApi + "AdLoaderManager");
    managerClass->OnStatic("getInstance", [manager](const JavaArgs&) { return Obj(manager); });
    ClassHost::Register(managerClass);

    auto initBuilder = std::make_shared<StandInClass>(kApi + "params.InitParams$Builder");
    initBuilder->OnNew([](const JavaArgs& a) {
        Expect(kApi + "params.InitParams$Builder", "<init>", a, {JavaType::Object});
        return std::static_pointer_cast<JavaInstance>(Builder(kApi + "params.InitParams$Builder",
                                                              kApi + "params.InitParams",
                                                              {{"setAppId", JavaType::String},
                                                               {"setSystemId", JavaType::String},
                                                               {"setChannel", JavaType::String},
                                                               {"setBrand", JavaType::String},
                                                               {"setRegion", JavaType::String}}));
    });
    ClassHost::Register(initBuilder);

    auto pageInfo = std::make_shared<StandInClass>(kParams + "$PageInfo");
    pageInfo->OnNew([](const JavaArgs& a) {
        Expect(kParams + "$PageInfo", "<init>", a, {JavaType::String, JavaType::String, JavaType::String});
        // The ids become plain fields in constructor order. Each may be null, since Expect lets a
        // null String through.
        auto o = std::make_shared<StandInObject>(kParams + "$PageInfo");
        o->Field("pageId", a[0]).Field("modelId", a[1]).Field("posId", a[2]);
        return std::static_pointer_cast<JavaInstance>(o);
    });
    ClassHost::Register(pageInfo);

    auto reqBuilder = std::make_shared<StandInClass>(kParams + "$Builder");
    reqBuilder->OnNew([](const JavaArgs& a) {
        Expect(kParams + "$Builder", "<init>", a, {});
        // setTimeout needs a real Int, whereas the media request id and the page info accept null.
        return std::static_pointer_cast<JavaInstance>(Builder(kParams + "$Builder", kParams,
                                                              {{"setMediaReqId", JavaType::String},
                                                               {"setPageInfo", JavaType::Object},
                                                               {"setTimeout", JavaType::Int}}));
    });
    ClassHost::Register(reqBuilder);

    auto attrs = std::make_shared<StandInClass>(kApi + "template.TemplateAdViewAttributes$Builder");
    // There are no setters, so the builder offers only build and the result carries no fields.
    attrs->OnNew([](const JavaArgs& a) {
        Expect(kApi + "template.TemplateAdViewAttributes$Builder", "<init>", a, {});
        return std::static_pointer_cast<JavaInstance>(
            Builder(kApi + "template.TemplateAdViewAttributes$Builder",
                    kApi + "template.TemplateAdViewAttributes", {}));
    });
    ClassHost::Register(attrs);

    RegisterLoader(StandInAdKind::AppOpen, kEntry + "AppOpenAdLoader", kEntry + "AppOpenAd",
                   "onAppOpenAdLoaded");
    RegisterLoader(StandInAdKind::Banner, kEntry + "TemplateAdLoader", kApi + "template.TemplateAd",
                   "onTemplateAdLoaded");
    RegisterLoader(StandInAdKind::Interstitial, kEntry + "InterstitialAdLoader", kEntry + "InterstitialAd",
                   "onInterstitialAdLoaded");
    RegisterLoader(StandInAdKind::Rewarded, kEntry + "RewardedAdLoader", kEntry + "RewardedAd",
                   "onRewardedAdLoaded");

    ClassHost::Register(Constants("android.os.Build", {{"BRAND", JavaValue(kBrand)}}));
    // These numbers are Android's own and match what StandInBannerView stores in visibility, so
    // they pass through setVisibility without translation.
    ClassHost::Register(
        Constants("android.view.View",
                  {{"VISIBLE", JavaValue(0)}, {"INVISIBLE", JavaValue(4)}, {"GONE", JavaValue(8)}}));
    ClassHost::Register(Constants("android.R$id", {{"content", JavaValue(kContentId)}}));
    // Gravity values are bit flags meant to be combined with OR, and the SDK receives the combined
    // number as it is.
    ClassHost::Register(
        Constants("android.view.Gravity",
                  {{"TOP", JavaValue(48)}, {"BOTTOM", JavaValue(80)}, {"CENTER_HORIZONTAL", JavaValue(1)}}));
    ClassHost::Register(Constants("android.view.ViewGroup$LayoutParams",
                                  {{"WRAP_CONTENT", JavaValue(-2)}, {"MATCH_PARENT", JavaValue(-1)}}));
    auto frameParams = std::make_shared<StandInClass>("android.widget.FrameLayout$LayoutParams");
    frameParams->OnNew([](const JavaArgs& a) {
        Expect("android.widget.FrameLayout$LayoutParams", "<init>", a,
               {JavaType::Int, JavaType::Int, JavaType::Int});
        auto o = std::make_shared<StandInObject>("android.widget.FrameLayout$LayoutParams");
        // addView later looks up "gravity" by this name; renaming the field would silently turn
        // every banner's gravity into 0.
        o->Field("width", a[0]).Field("height", a[1]).Field("gravity", a[2]);
        return std::static_pointer_cast<JavaInstance>(o);
    });
    ClassHost::Register(frameParams);

    // The pointer is copied under the lock so that the handler below can use it without locking. A
    // view left by an earlier Register is kept, so repeated calls share one content view until
    // Reset.
    std::shared_ptr<StandInObject> content;
    {
        std::lock_guard lock(Content().mutex);
        if (!Content().view) Content().view = MakeContentView();
        content = Content().view;
    }
    // The handler owns its reference to the view, so Reset alone does not change what it returns;
    // it takes another Register to install one with the new view.
    ActivityStandIn::Activity()->On("findViewById", [content](const JavaArgs& a) {
        Expect("android.app.Activity", "findViewById", a, {JavaType::Int});
        // Any other id gives null, as Android's findViewById does for a view it cannot find.
        return a[0].AsInt() == kContentId ? Obj(content) : JavaValue();
    });
    sdk.InstallHooks();
}

// The SDK is reset before the content lock is taken, so the mutex is not held during that call.
// Classes registered with ClassHost are left in place.
void OverseasAdStandIn::Reset() {
    OverseasAdSdk::Instance().Reset();
    std::lock_guard lock(Content().mutex);
    Content().view.reset();
}

} // namespace Bridge::Services
