/*
 * Gets the exchange's answer at once, inside Send, then rewrites it as the SDK's response with the
 * success flag, size limit and error text filled in, and hands it to the callback through the main
 * thread's queue.
 */
#include "app/boot/StandInQuarnTransport.h"

#include "Bridge/Services/QuarnExchange/QuarnExchangeStandIn.h"
#include "Engine/App/Application.h"

namespace Boot {

void StandInQuarnTransport::Send(const SDK::ZQuarnAds::QuarnHttpRequest& request, Callback done) {
    auto answer = Bridge::Services::QuarnExchangeStandIn::Answer(request.method, request.url, request.body);
    SDK::ZQuarnAds::QuarnHttpResponse response;
    response.status = answer.status;
    response.ok = answer.status >= 200 && answer.status <= 299;
    response.contentType = answer.contentType;
    // A body of exactly maxResponseBytes still passes. One byte more fails the request even with
    // status 200, and the body is left empty.
    if (answer.body.size() > request.maxResponseBytes) {
        response.ok = false;
        response.error =
            request.url + ": response larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    } else {
        response.body = std::move(answer.body);
        if (!response.ok) response.error = request.url + ": HTTP status " + std::to_string(answer.status);
    }
    // The closure owns the callback and the response, because Send has returned by the time a
    // queued call runs.
    auto deliver = [done = std::move(done), response = std::move(response)] {
        if (done) done(response);
    };
    // With no application there is no queue, so the callback runs before Send returns.
    if (auto* app = Engine::Application::Current())
        app->RunOnMainThread(std::move(deliver));
    else
        deliver();
}

} // namespace Boot
