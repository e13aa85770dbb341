#pragma once

#include <vector>

#include "game/shell/kernel/MonoSingleton.h"

namespace QELM::TarnWick {

/// Owns the shell's services for the whole run. It creates them when it wakes, and initialises
/// them one after another behind a single progress figure.
class GameKernel : public MonoSingleton<GameKernel> {
public:
    static constexpr const char* LanguageSourceAddress =
        "Assets/Bundles/Data/Localization/LanguageSource.prefab";

    static void Describe(FieldTable<GameKernel>& table);

    Task Initialize(ProgressCallback progressCallback) override;

    // The player's switches, which live in the preferences.
    bool IsPlayMusic() const;
    void SetIsPlayMusic(bool isOn);
    bool IsPlaySound() const;
    void SetIsPlaySound(bool isOn);

protected:
    void OnWake() override;

private:
    static Task LoadLanguageSource();
    Task InitializeServices(ProgressCallback progressCallback);

    std::vector<Handle<BaseMonoSingleton>> m_services;
};

}  // namespace QELM::TarnWick
