/*
 * Creates the game's services, starts them one after another with a single progress figure, and
 * keeps the music and sound switches. OnWake has to run before Initialize, because it fills the
 * list that Initialize works through. Initialize waits a frame, loads the language source, and
 * then hands the progress callback to InitializeServices.
 */
#include "game/shell/kernel/GameKernel.h"

#include "engine/common/VexaUtil.h"
#include "game/shell/services/DataManager.h"
#include "game/shell/services/NetworkManager.h"
#include "game/shell/services/SimulationManager.h"
#include "game/shell/services/SoclinkManager.h"
#include "game/shell/services/VelmorManager.h"
#include "platform/scene/Template.h"
#include "platform/services/Preferences.h"

namespace QELM::TarnWick {
namespace {

namespace Preferences = Platform::Preferences;

constexpr float CatalogueProgress = 0.15f;
// Reported once the language source is loaded; the services share the remaining 0.3 to 1.
constexpr float BaseProgress = 0.3f;

float OverallProgress(float loadedWeight, float totalWeight) {
    // With 1 of 4 units of weight loaded this gives 0.3 + 0.25 * 0.7 = 0.475. The total weight
    // must be above zero.
    return BaseProgress + loadedWeight / totalWeight * (1 - BaseProgress);
}

}  // namespace

void GameKernel::Describe(FieldTable<GameKernel>& table) {
    DescribeSingleton(table);
    // The switches live in Preferences and not in this object.
    table.Property("IsPlayMusic", &GameKernel::IsPlayMusic, &GameKernel::SetIsPlayMusic)
        .NotCopied();
    table.Property("IsPlaySound", &GameKernel::IsPlaySound, &GameKernel::SetIsPlaySound)
        .NotCopied();
}

void GameKernel::OnWake() {
    SceneObject* parent = &Owner();
    parent->KeepAcrossScenes();
    // The data goes to the Lua state, so that comes first.
    m_services = {&VelmorManager::Create(parent), &DataManager::Create(parent),
                  &SimulationManager::Create(parent), &NetworkManager::Create(parent),
                  &SoclinkManager::Create(parent)};
}

Task GameKernel::Initialize(ProgressCallback progressCallback) {
    // The catalogue is a search path with nothing to prepare; the frame shows the empty bar.
    VexaUtil::LogTiming("Initializing stowables");
    co_await Platform::NextFrame();
    VexaUtil::LogTiming("Before hack stowables");
    VexaUtil::HackStowables();
    VexaUtil::LogTiming("After hack stowables");
    progressCallback(CatalogueProgress);

    co_await LoadLanguageSource();
    VexaUtil::LogTiming("After loaded language source.");
    progressCallback(BaseProgress);

    // The callback is moved away here, so it must not be used after this line.
    Task services = InitializeServices(std::move(progressCallback));
    co_await std::move(services);
}

Task GameKernel::LoadLanguageSource() {
    const auto request =
        Platform::InstantiateAsync(LanguageSourceAddress, nullptr, false, [](SceneObject* source) {
            VexaUtil::LogTiming(" Loaded language source.");
            // A null source is skipped.
            if (source) {
                source->KeepAcrossScenes();
            }
        });
    co_await request;
}

Task GameKernel::InitializeServices(ProgressCallback progressCallback) {
    // The total has to be known before the first report, so the weights are summed in a pass of
    // their own.
    float total = 0;
    for (const auto service : m_services) {
        total += service->LoadingWeight();
    }
    float loaded = 0;
    for (const auto service : m_services) {
        // Captures loaded by copy, before this service's own weight is added. With weights 1 and 3
        // and the second service half done, 2.5 of 4 counts as loaded, which reports 0.7375.
        Task initialization = service->Initialize([=](float progress) {
            progressCallback(OverallProgress(loaded + service->LoadingWeight() * progress, total));
        });
        co_await std::move(initialization);
        loaded += service->LoadingWeight();
        // Counts the service in full even if it never reported progress itself.
        progressCallback(OverallProgress(loaded, total));
        VexaUtil::LogTiming("Finished loading {}", service->Owner().Name());
    }
}

bool GameKernel::IsPlayMusic() const {
    // A missing entry counts as on, and any stored value other than 1 as off. IsPlaySound follows
    // the same rule.
    return Preferences::GetInt("PlayMusic", 1) == 1;
}

void GameKernel::SetIsPlayMusic(bool isOn) {
    Preferences::SetInt("PlayMusic", isOn ? 1 : 0);
}

bool GameKernel::IsPlaySound() const {
    return Preferences::GetInt("PlaySound", 1) == 1;
}

void GameKernel::SetIsPlaySound(bool isOn) {
    Preferences::SetInt("PlaySound", isOn ? 1 : 0);
}

}  // namespace QELM::TarnWick
