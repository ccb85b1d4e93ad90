/*
 * Registers a utility class whose calls return fixed strings or the device model, except getGAID,
 * which goes through the advertising id class in the ClassHost.
 */
#include "Bridge/Services/CommonTool/CommonToolStandIn.h"

#include "Bridge/Java/Android.h"
#include "Bridge/Java/AndroidJavaObject.h"
#include "Bridge/Java/ClassHost.h"
#include "Bridge/Services/AdvertisingId/AdvertisingIdStandIn.h"

namespace Bridge::Services {

void CommonToolStandIn::Register() {
    auto cls = std::make_shared<StandInClass>(kClass);
    cls->OnStatic("getGAID", [](const JavaArgs& a) {
        // The tool asks the advertising id service itself.
        auto info =
            ClassHost::Find(AdvertisingIdStandIn::kClass)->CallStatic("getAdvertisingIdInfo", a).AsObject();
        // A null info object becomes an empty string. The lookup's exceptions pass through, so
        // getGAID also fails on the UI thread or without a context.
        return JavaValue(info ? info.Call<std::string>("getId") : std::string());
    });
    cls->OnStatic("GetUserAgent", [](const JavaArgs&) { return JavaValue(kUserAgent); });
    cls->OnStatic("getSDKVersion", [](const JavaArgs&) { return JavaValue(kSdkVersion); });
    cls->OnStatic("getSystemModel", [](const JavaArgs&) { return JavaValue(Android::DeviceModel()); });
    ClassHost::Register(cls);
}

} // namespace Bridge::Services
