#pragma once

#include <map>
#include <string>

#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class SharedDataSystem;

/// How many towers of one card may stand at once, and how many do.
struct BuildLimit {
    /// Corpses count until they are removed.
    int Built = 0;
    /// 0 or less limits nothing, although it shows none available.
    int Limit = 0;
    /// The card's.
    std::string Name;

    int Available() const { return Built < Limit ? Limit - Built : 0; }
    bool Limited() const { return Limit >= 1 && Built >= Limit; }
};

/// Recounts the structures of each capped card every frame. The HUD enforces the caps.
class TowerBuildLimitSystem final : public JobComponentSystemWithInitializer {
public:
    using BuildLimit = Engine::BuildLimit;

    TowerBuildLimitSystem();

    /// By card id; empty until the first update. The records stay where they are.
    const std::map<int, BuildLimit>& Limits() const { return m_limits; }

private:
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void ReadLimits();

    std::map<int, BuildLimit> m_limits;
    bool m_limitsRead = false;
    SharedDataSystem* m_sharedDataSystem = nullptr;
};

}  // namespace QELM::Engine
