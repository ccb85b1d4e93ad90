/*
 * Models a start-up report SDK as a small state machine inside the registered class. The caller
 * sets appIn, runs InitTarvSDK, opens a message with CreateMsg, fills it, and closes it with
 * CompleteMsg, which appends it to the record file as one JSON line. PostSendMsg stands apart: it
 * needs only the initialisation and writes its own line at once. Calls out of order throw a Java
 * exception.
 */
#include "Bridge/Services/Tarv/TarvStandIn.h"

#include "Bridge/Java/ClassHost.h"
#include "Bridge/Services/DesktopServices.h"
#include <mutex>
#include <nlohmann/json.hpp>

namespace Bridge::Services {

namespace {
// The class's statics live with the class, so a new registration starts clean.
class TarvClass : public StandInClass {
public:
    // The handlers capture this, so they must stay with this object; the mutex member also makes
    // the class uncopyable.
    TarvClass() : StandInClass(TarvStandIn::kClass) {
        StaticField("appIn", JavaValue());
        StaticField("AppId", JavaValue(std::int64_t{0}));
        StaticField("AppKey", JavaValue(""));
        StaticField("AppSecret", JavaValue(""));
        OnStatic("SetDefaultRegion", [](const JavaArgs&) { return JavaValue(); });
        OnStatic("InitTarvSDK", [this](const JavaArgs&) {
            if (GetStatic("appIn").IsNull())
                throw JavaException("java.lang.IllegalStateException: TarvSDKInit.appIn is not set");
            std::lock_guard lock(_mutex);
            _initialised = true;
            return JavaValue();
        });
        OnStatic("CreateMsg", [this](const JavaArgs&) {
            std::lock_guard lock(_mutex);
            RequireInit();
            // A message still open at this point is replaced and never written.
            _message = nlohmann::json::object();
            _message["fields"] = nlohmann::json::object();
            return JavaValue();
        });
        OnStatic("SetMsg", [this](const JavaArgs& a) {
            std::lock_guard lock(_mutex);
            RequireMessage();
            // Text and integer fields share one object, so setting a key again replaces its value,
            // whichever setter is used.
            _message["fields"][a.at(0).AsString()] = a.at(1).AsString();
            return JavaValue();
        });
        OnStatic("SetMsgInt", [this](const JavaArgs& a) {
            std::lock_guard lock(_mutex);
            RequireMessage();
            _message["fields"][a.at(0).AsString()] = a.at(1).AsInt();
            return JavaValue();
        });
        OnStatic("PostMsg", [this](const JavaArgs& a) {
            std::lock_guard lock(_mutex);
            RequireMessage();
            // Stores the two texts as an array in the open message; nothing is written until
            // CompleteMsg. A second call replaces the pair.
            _message["post"] = {a.at(0).AsString(), a.at(1).AsString()};
            return JavaValue();
        });
        OnStatic("CompleteMsg", [this](const JavaArgs&) {
            std::lock_guard lock(_mutex);
            RequireMessage();
            // AppId is read at completion, so a value set after CreateMsg still counts. With AppId
            // 7 and the fields a="b" and n=3, the line is {"appId":7,"fields":{"a":"b","n":3}}.
            _message["appId"] = GetStatic("AppId").AsLong();
            AppendRecord(TarvStandIn::kRecordFile, _message.dump());
            // Null marks that no message is open, so another SetMsg or CompleteMsg throws until
            // CreateMsg runs again.
            _message = nullptr;
            return JavaValue();
        });
        OnStatic("PostSendMsg", [this](const JavaArgs& a) {
            std::lock_guard lock(_mutex);
            RequireInit();
            nlohmann::json j{{"revenue",
                              {{"package", a.at(0).AsString()},
                               {"gaid", a.at(1).AsString()},
                               {"value", a.at(2).AsInt()},
                               {"currency", a.at(3).AsString()}}}};
            AppendRecord(TarvStandIn::kRecordFile, j.dump());
            return JavaValue();
        });
    }

private:
    void RequireInit() const {
        if (!_initialised)
            throw JavaException("java.lang.IllegalStateException: TarvSDKInit.InitTarvSDK has not run");
    }
    // Call with _mutex held. Initialisation is tested first, so a caller that skipped InitTarvSDK
    // gets that error and not the one about a missing message.
    void RequireMessage() const {
        RequireInit();
        if (_message.is_null())
            throw JavaException("java.lang.IllegalStateException: TarvSDKInit has no open message");
    }
    std::mutex _mutex;
    bool _initialised = false;
    nlohmann::json _message;
};
} // namespace

void TarvStandIn::Register() {
    ClassHost::Register(std::make_shared<TarvClass>());
}

} // namespace Bridge::Services
