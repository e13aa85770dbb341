#pragma once

#include <future>
#include <string>

#include "platform/net/Http.h"

namespace Platform::Net {

/// A request that runs on the thread pool while frames go on. Dropping it abandons the result.
class Download {
public:
    struct Result {
        /// No answer came at all.
        bool IsNetworkError = false;
        /// The answer's status was not 200.
        bool IsHttpError = false;
        /// The answer's body was larger than the request takes; counts as a network error too.
        bool IsTooLarge = false;
        /// The answer's status, or 0 when there was none.
        int Status = 0;
        std::string ErrorText;
        std::string Body;

        bool Succeeded() const { return !IsNetworkError && !IsHttpError; }
    };

    explicit Download(HttpRequest request);

    /// With a pinned frame time this waits for the result, so that a run takes the same number of
    /// frames however slow the network is.
    bool IsDone() const;

    /// Waits for it if need be.
    const Result& Get() const { return m_result.get(); }

private:
    std::shared_future<Result> m_result;
};

}  // namespace Platform::Net
