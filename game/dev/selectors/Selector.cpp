#include "game/dev/selectors/Selector.h"

#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/net/Download.h"

namespace QELM::TarnWick {
namespace {

constexpr double ListTimeoutSeconds = 3;

Platform::Json EntriesOf(const Platform::Net::Download::Result& answer, const char* key) {
    if (!answer.Succeeded()) {
        throw Platform::Net::NetworkError(answer.ErrorText);
    }
    Platform::Json list = Platform::ParseJson(Platform::Text::WithoutByteOrderMark(answer.Body));
    if (list.is_object() && !list.contains(key)) {
        return Platform::Json::array();
    }
    if (!list.is_object() || !list[key].is_array()) {
        throw Platform::FormatError(fmt::format("The answer holds no list of {}.", key));
    }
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
    return address.erase(address.find_last_not_of('/') + 1);
}

void Selector::OnWake() {
    if (!BuildInfo) {
        BuildInfo = std::make_shared<TarnWick::BuildInfo>();
    }
    CurrentBuild->SetText(
        fmt::format("This build: {} built for {}", BuildInfo->Version(), BuildInfo->Platform()));
    CatalogItemTemplate->Owner().SetActive(false);
}

SceneObject& Selector::AddButton(std::function<void()> onClick) {
    Ui::Button& button =
        Platform::Instantiate(*CatalogItemTemplate, CatalogItemTemplate->GetTransform().Parent());
    button.OnClick.Add(*this, std::move(onClick));
    button.Owner().SetActive(true);
    return button.Owner();
}

Task Selector::FetchList(std::string url, const char* key, EntryReader read,
                         std::optional<std::string>& error) {
    const Platform::Net::Download download({.Url = url, .TimeoutSeconds = ListTimeoutSeconds});
    co_await download;
    try {
        for (const Platform::Json& entry : EntriesOf(download.Get(), key)) {
            read(entry);
        }
    } catch (const std::exception& failure) {
        error = failure.what();
        Log::Error(*error);
    }
}

}  // namespace QELM::TarnWick
