#include "GameSDK/SDK.QuarnAds/IQuarnAdsTransport.h"

#include "Engine/Net/Http.h"

namespace SDK::ZQuarnAds {

void QuarnAdsHttpTransport::Send(const QuarnHttpRequest& request, Callback done) {
    Engine::HttpRequest r;
    r.method = request.method;
    r.url = request.url;
    r.body = request.body;
    if (!request.contentType.empty()) r.headers["Content-Type"] = request.contentType;
    if (!request.userAgent.empty()) r.headers["User-Agent"] = request.userAgent;
    r.timeoutSeconds = request.timeoutSeconds;
    r.connectTimeoutSeconds = request.connectTimeoutSeconds;
    r.maxResponseBytes = request.maxResponseBytes;
    r.decompress = true;
    Engine::Http::Send(std::move(r), [done = std::move(done)](const Engine::HttpResponse& answer) {
        QuarnHttpResponse out;
        out.ok = answer.ok;
        out.status = answer.status;
        out.contentType = answer.contentType;
        out.body = answer.body;
        out.error = answer.error;
        if (done) done(out);
    });
}

} // namespace SDK::ZQuarnAds
