#include "platform/net/Http.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>

#include "platform/core/Text.h"
#include "platform/net/Url.h"

namespace Platform::Net {
namespace {

constexpr int StatusOk = 200;
constexpr int LargestRedirectChain = 8;

/// One use of the library: a handle and everything that must outlive its transfer.
class Exchange {
public:
    Exchange(const HttpRequest& request, double timeoutSeconds, const std::stop_token& stop)
        : m_stop(stop),
          m_url(WithoutUserInfo(request.Url)),
          m_largestBody(request.LargestBody),
          m_address(ReadUrl(request.Url)) {
        // The request goes where the reading that every check of the address made leads, and not
        // where the library's own, which guesses a scheme for an address without one, would.
        if (!m_address) {
            throw NetworkError(fmt::format("{} is not a whole address.", m_url));
        }
        Set(CURLOPT_CURLU, m_address.get());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 0L);
        Set(CURLOPT_NOSIGNAL, 1L);
        // A proxy named in the environment would take a request for this machine to its own, or
        // answer it itself, and plain http to this machine is trusted only because it stays here.
        if (IsLoopbackUrl(request.Url)) {
            Set(CURLOPT_PROXY, "");
        }
        Set(CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds * 1000)));
        Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_largestBody));
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_NOPROGRESS, 0L);
        Set(CURLOPT_XFERINFOFUNCTION, &ShouldStop);
        Set(CURLOPT_XFERINFODATA, this);
        if (request.Body) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body->size()));
            Set(CURLOPT_POSTFIELDS, request.Body->data());
        }

        // A header without a value takes away the one that the library would add.
        for (const std::string& header :
             {"Content-Type:" + (request.ContentType.empty() ? "" : " " + request.ContentType),
              std::string("Expect:")}) {
            m_headers.reset(curl_slist_append(m_headers.release(), header.c_str()));
        }
        Set(CURLOPT_HTTPHEADER, m_headers.get());
    }

    HttpResponse Perform() {
        const CURLcode result = curl_easy_perform(m_handle.get());
        // A body is read only for 200; what else comes need not fit.
        const bool bodyDeclined =
            (result == CURLE_WRITE_ERROR || result == CURLE_FILESIZE_EXCEEDED) &&
            Status() != StatusOk;
        if (m_outOfMemory) {
            // The allocation functions noted what was being made; the caller says so.
            throw std::bad_alloc();
        }
        if (m_tooLarge || (result == CURLE_FILESIZE_EXCEEDED && !bodyDeclined)) {
            throw ReplyTooLargeError(fmt::format("The reply from {} is larger than {}.", m_url,
                                                 Text::FromByteCount(m_largestBody)));
        }
        if (result != CURLE_OK && !bodyDeclined) {
            throw NetworkError(curl_easy_strerror(result));
        }
        const char* type = nullptr;
        curl_easy_getinfo(m_handle.get(), CURLINFO_CONTENT_TYPE, &type);
        return {Status(), type ? type : "", std::move(m_body)};
    }

    /// Where a redirect leads, as a whole address; empty when the answer is none.
    std::string RedirectUrl() const {
        const char* url = nullptr;
        curl_easy_getinfo(m_handle.get(), CURLINFO_REDIRECT_URL, &url);
        return url ? url : "";
    }

private:
    static CURL* NewHandle() {
        static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        return started == CURLE_OK ? curl_easy_init() : nullptr;
    }

    static size_t Receive(const char* bytes, size_t, size_t count, Exchange* self) {
        if (self->Status() != StatusOk) {
            return CURL_WRITEFUNC_ERROR;
        }
        if (self->m_body.size() + count > self->m_largestBody) {
            self->m_tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        // Called from the library's C code, which no exception may cross.
        try {
            if (self->m_body.empty()) {
                self->ReserveForDeclaredLength();
            }
            self->m_body.append(bytes, count);
        } catch (const std::bad_alloc&) {
            self->m_outOfMemory = true;
            return CURL_WRITEFUNC_ERROR;
        }
        return count;
    }

    /// A body that grows by doubling holds up to half as much again as it needs, and a copy of the
    /// whole as it moves; one that says its length, within the bound, gets its room at once.
    void ReserveForDeclaredLength() {
        curl_off_t length = -1;
        curl_easy_getinfo(m_handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0 && static_cast<uint64_t>(length) <= m_largestBody) {
            m_body.reserve(static_cast<size_t>(length));
        }
    }

    static int ShouldStop(Exchange* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return self->m_stop.stop_requested();
    }

    template <typename Value>
    void Set(CURLoption option, Value value) {
        if (const CURLcode result = curl_easy_setopt(m_handle.get(), option, value)) {
            throw NetworkError(curl_easy_strerror(result));
        }
    }

    int Status() const {
        long status = 0;
        curl_easy_getinfo(m_handle.get(), CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    std::stop_token m_stop;
    /// As it may be shown.
    std::string m_url;
    size_t m_largestBody;
    std::string m_body;
    bool m_tooLarge = false;
    bool m_outOfMemory = false;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_headers{nullptr,
                                                                          &curl_slist_free_all};
    /// Read before the handle is made, and so freed after it.
    UrlReading m_address;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_handle{NewHandle(), &curl_easy_cleanup};
};

std::string CharacterSetOf(std::string_view contentType) {
    constexpr std::string_view Key = "charset=";
    for (const std::string& parameter : Text::Split(Text::ToLower(contentType), ';')) {
        if (const std::string_view trimmed = Text::Trim(parameter); trimmed.starts_with(Key)) {
            return Text::Replace(trimmed.substr(Key.size()), "\"", "");
        }
    }
    return "utf-8";
}

}  // namespace

std::string HttpResponse::TakeText() {
    std::string body = std::move(Body);
    const std::string characterSet = CharacterSetOf(ContentType);
    if ((characterSet == "utf-8" || characterSet == "utf8") && Text::IsUtf8(body)) {
        body.erase(0, body.size() - Text::WithoutByteOrderMark(body).size());
        return body;
    }
    const icu::UnicodeString decoded(body.data(), static_cast<int32_t>(body.size()),
                                     characterSet.c_str());
    body = {};
    if (decoded.isBogus()) {
        throw FormatError("The reply is in the unknown character set \"" + characterSet + "\".");
    }
    std::string text;
    decoded.toUTF8String(text);
    text.erase(0, text.size() - Text::WithoutByteOrderMark(text).size());
    return text;
}

HttpResponse Send(const HttpRequest& request, const std::stop_token& stop) {
    const auto start = std::chrono::steady_clock::now();
    HttpRequest next = request;
    for (int redirects = 0;; ++redirects) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() >= request.TimeoutSeconds) {
            throw NetworkError(fmt::format("{}: no answer within {} s",
                                           WithoutUserInfo(request.Url), request.TimeoutSeconds));
        }
        Exchange exchange(next, request.TimeoutSeconds - spent.count(), stop);
        HttpResponse response = exchange.Perform();
        const std::string location = exchange.RedirectUrl();
        if (!request.FollowRedirects || location.empty()) {
            return response;
        }
        if (!IsSameOrigin(request.Url, location)) {
            throw NetworkError(
                fmt::format("{} redirects to {}, another host or scheme, and that is not followed.",
                            WithoutUserInfo(next.Url), WithoutUserInfo(location)));
        }
        if (redirects == LargestRedirectChain) {
            throw NetworkError(
                fmt::format("{}: more than {} redirects", WithoutUserInfo(request.Url), redirects));
        }
        // As browsers do, only these two keep the method and the body.
        if (response.Status != 307 && response.Status != 308) {
            next.Body.reset();
        }
        next.Url = location;
    }
}

std::string EscapePath(std::string_view path) {
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, std::string(path).c_str(), static_cast<int>(path.size())),
        &curl_free);
    return escaped ? Text::Replace(escaped.get(), "%2F", "/") : "";
}

}  // namespace Platform::Net
