#pragma once
// The start-up report SDK "com.tarv_zintu.tarvlib.TarvSDKInit": static fields "appIn", "AppId",
// "AppKey", "AppSecret"; static "SetDefaultRegion", "InitTarvSDK", then messages built with
// "CreateMsg", "SetMsg" (key, text), "SetMsgInt" (key, int), "PostMsg" (two texts) and sent by
// "CompleteMsg", which writes the message to "startup_report.jsonl"; and "PostSendMsg" (package,
// advertising id, revenue, currency). Messages before "InitTarvSDK" fail.
namespace Bridge::Services {

class TarvStandIn {
public:
    static constexpr const char* kClass = "com.tarv_zintu.tarvlib.TarvSDKInit";
    static constexpr const char* kRecordFile = "startup_report.jsonl";
    static void Register();
};

} // namespace Bridge::Services
