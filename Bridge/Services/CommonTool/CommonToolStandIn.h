#pragma once
// The makers' utility class "com.tessivar.commontool.CommonTool": static "getGAID" (activity),
// "GetUserAgent", "getSDKVersion" and "getSystemModel", each a string. The advertising id is the
// advertising-id stand-in's.
namespace Bridge::Services {

class CommonToolStandIn {
public:
    static constexpr const char* kClass = "com.tessivar.commontool.CommonTool";
    static constexpr const char* kUserAgent =
        "Mozilla/5.0 (Linux; Android 13; Quietblade Desktop) AppleWebKit/537.36 (KHTML, like Gecko) Mobile";
    static constexpr const char* kSdkVersion = "33";
    static void Register();
};

} // namespace Bridge::Services
