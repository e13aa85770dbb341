#include "game/dev/selectors/RemoteCatalog.h"

#include <fmt/format.h>

#include "platform/assets/Assets.h"
#include "platform/core/Json.h"
#include "platform/net/Download.h"
#include "platform/net/Url.h"

namespace QELM::TarnWick::RemoteCatalog {
namespace {

namespace Net = Platform::Net;

Platform::Task FetchFile(std::string url, std::string& bytes) {
    Net::RequireTrustedSource(url);
    // Taken only up to what would be read of such a file once it is copied: a larger one would be
    // refused then all the same, after costing its memory and its room on the disk.
    const Net::Download download(
        {.Url = url, .LargestBody = static_cast<size_t>(Platform::Assets::LargestFileFor(url))});
    co_await download;
    if (!download.Get().Succeeded()) {
        throw Net::NetworkError(
            fmt::format("{}: {}", Net::WithoutUserInfo(url), download.Get().ErrorText));
    }
    bytes = download.Get().Body;
}

std::vector<std::string> FileNames(const std::string& url, std::string_view catalog) {
    const Platform::Json root = Platform::ParseJson(catalog, Net::WithoutUserInfo(url));
    const Platform::Json* files = Platform::FindMember(root, "files");
    if (!files || !files->is_array()) {
        throw Platform::FormatError(
            fmt::format("{} has no list of files.", Net::WithoutUserInfo(url)));
    }
    std::vector<std::string> names;
    for (const Platform::Json& file : *files) {
        names.push_back(file.is_string() ? file.get<std::string>() : "");
        if (!Platform::Files::IsSafeRelativePath(names.back())) {
            throw Platform::FormatError(fmt::format("{}: {:?} is no path below the catalog.",
                                                    Net::WithoutUserInfo(url), names.back()));
        }
    }
    return names;
}

}  // namespace

std::string BaseOf(const std::string& url) {
    return url.substr(0, url.rfind('/'));
}

Platform::Task CopyTo(std::string url, Platform::Files::Path folder) {
    std::string bytes;
    co_await FetchFile(url, bytes);
    const std::vector<std::string> names = FileNames(url, bytes);

    // What an earlier catalogue left would hide the build's own files.
    std::filesystem::remove_all(folder);
    for (const std::string& name : names) {
        co_await FetchFile(BaseOf(url) + "/" + Net::EscapePath(name), bytes);
        Platform::Files::Write(folder / name, bytes);
    }
}

}  // namespace QELM::TarnWick::RemoteCatalog
