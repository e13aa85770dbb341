/*
 * Runs a request on the shared thread pool and hands its outcome back through a future, with HTTP
 * and network errors turned into fields of the result.
 */
#include "platform/net/Download.h"

#include "platform/core/Settings.h"
#include "platform/net/ThreadPool.h"

namespace Platform::Net {
namespace {

Download::Result Fetch(const HttpRequest& request, const std::stop_token& stop) {
    try {
        HttpResponse response = Send(request, stop);
        // Only 200 is a success; even a 204 is reported as an HTTP error.
        if (response.Status != 200) {
            return {.IsHttpError = true,
                    .Status = response.Status,
                    .ErrorText = "HTTP " + std::to_string(response.Status)};
        }
        return {.Status = response.Status, .Body = std::move(response.Body)};
    } catch (const ReplyTooLargeError& error) {
        return {.IsNetworkError = true, .IsTooLarge = true, .ErrorText = error.what()};
    } catch (const NetworkError& error) {
        return {.IsNetworkError = true, .ErrorText = error.what()};
    }
}

}  // namespace

Download::Download(HttpRequest request) {
    const auto promise = std::make_shared<std::promise<Result>>();
    m_result = promise->get_future();
    // The task holds the promise and the request but nothing of the Download, which may go away
    // while it runs.
    ThreadPool::Shared().Run([promise, request = std::move(request)](const std::stop_token& stop) {
        promise->set_value(Fetch(request, stop));
    });
}

bool Download::IsDone() const {
    // With a frame time set, this blocks until the result is there, so the answer is then always
    // true.
    if (Settings::Current().FrameTime) {
        m_result.wait();
    }
    return m_result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace Platform::Net
