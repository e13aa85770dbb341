/*
 * Fills a screen with buttons and fetches the lists that some of them stand for. FetchList
 * downloads an answer, has EntriesOf take out the array under one key, and hands its entries in
 * order to the caller's reader, which may pick out members with MemberOf. These helpers report bad
 * input by throwing, and FetchList turns what they throw into one logged text for the caller.
 */
#include "game/dev/selectors/Selector.h"

#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/net/Download.h"
#include "platform/net/Url.h"

namespace QELM::TarnWick {
namespace {

constexpr double ListTimeoutSeconds = 3;

Platform::Json EntriesOf(const Platform::Net::Download::Result& answer, const char* key) {
    if (!answer.Succeeded()) {
        throw Platform::Net::NetworkError(answer.ErrorText);
    }
    Platform::Json list =
        Platform::ParseJson(Platform::Text::WithoutByteOrderMark(answer.Body), "the answer");
    // An object without the key counts as an empty list, not as an error. With that case gone, the
    // lookup below meets only objects that have the key.
    if (list.is_object() && !list.contains(key)) {
        return Platform::Json::array();
    }
    if (!list.is_object() || !list[key].is_array()) {
        throw Platform::FormatError(fmt::format("The answer holds no list of {}.", key));
    }
    // `list` ends with this call, so its array is moved out; a plain `list[key]` would be copied.
    return std::move(list[key]);
}

}  // namespace

void Selector::Describe(FieldTable<Selector>& table) {
    table.Field("CurrentBuild", &Selector::CurrentBuild)
        .Field("StatusLabel", &Selector::StatusLabel)
        .Field("CatalogItemTemplate", &Selector::CatalogItemTemplate)
        .Field("BuildInfo", &Selector::BuildInfo)
        .StaticProperty("ServerAddress", &Selector::ServerAddress);
}

std::string Selector::ServerAddress() {
    std::string address =
        Platform::IsDevelopmentBuild() ? Platform::Settings::Value("DEV_SERVER") : "";
    // For "host//" the last character that is no slash is at 3, so everything from 4 on goes. In
    // an empty text the search gives npos, and npos + 1 wraps to 0, which erases nothing.
    return address.erase(address.find_last_not_of('/') + 1);
}

void Selector::OnWake() {
    if (!BuildInfo) {
        BuildInfo = std::make_shared<TarnWick::BuildInfo>();
    }
    CurrentBuild->SetText(
        fmt::format("This build: {} built for {}", BuildInfo->Version(), BuildInfo->Platform()));
    // The template is only a pattern, so it is hidden, and AddButton has to switch each copy on.
    CatalogItemTemplate->Owner().SetActive(false);
}

SceneObject& Selector::AddButton(std::function<void()> onClick) {
    Ui::Button& button =
        Platform::Instantiate(*CatalogItemTemplate, CatalogItemTemplate->GetTransform().Parent());
    button.OnClick.Add(*this, std::move(onClick));
    button.Owner().SetActive(true);
    return button.Owner();
}

// The task keeps `url` and `read` itself but only refers to `key` and `error`, so both must
// outlive it.
Task Selector::FetchList(std::string url, const char* key, EntryReader read,
                         std::optional<std::string>& error) {
    const Platform::Net::Download download(
        {.Url = url, .TimeoutSeconds = ListTimeoutSeconds, .LargestBody = LargestListBytes});
    co_await download;
    const std::string shownUrl = Platform::Net::WithoutUserInfo(url);
    try {
        const Platform::Json entries = EntriesOf(download.Get(), key);
        if (entries.size() > LargestListEntries) {
            Log::Warning("{} lists {} {}; only the first {} are offered.", shownUrl, entries.size(),
                         key, LargestListEntries);
        }
        // Of 1200 entries, those at 0 to 999 are read. A malformed entry ends the loop: if entry 3
        // throws, the reader has already taken 0 to 2, and 4 onwards are not read.
        for (size_t index = 0; index < std::min(entries.size(), LargestListEntries); ++index) {
            try {
                read(entries[index]);
            } catch (const std::exception& failure) {
                throw Platform::FormatError(
                    fmt::format("entry {} of the {}: {}", index, key, failure.what()));
            }
        }
    } catch (const std::exception& failure) {
        error = fmt::format("{}: {}", shownUrl, failure.what());
        Log::Error(*error);
    }
}

template <typename T>
T Selector::MemberOf(const Platform::Json& entry, const char* key, T fallback) {
    if (!entry.is_object()) {
        throw Platform::FormatError(
            fmt::format("it is of kind {}, not an object", ToString(Platform::KindOf(entry))));
    }
    const Platform::Json* member = Platform::FindMember(entry, key);
    if (member == nullptr) {
        return fallback;
    }
    const auto refuse = [&](const char* wanted) {
        return Platform::FormatError(fmt::format("\"{}\" is of kind {}, not {}", key,
                                                 ToString(Platform::KindOf(*member)), wanted));
    };
    // bool is tested first because it is an integral type too, and would otherwise be held to the
    // rule for whole numbers.
    if constexpr (std::is_same_v<T, bool>) {
        if (!member->is_boolean()) {
            throw refuse("true or false");
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!member->is_number_integer()) {
            throw refuse("a whole number");
        }
    } else if (!member->is_string()) {
        throw refuse("a text");
    }
    return member->get<T>();
}

// The template's body is in this file, so other files can link only to the kinds instantiated
// here; a further T needs its own line.
template std::string Selector::MemberOf(const Platform::Json&, const char*, std::string);
template bool Selector::MemberOf(const Platform::Json&, const char*, bool);
template int Selector::MemberOf(const Platform::Json&, const char*, int);

}  // namespace QELM::TarnWick
