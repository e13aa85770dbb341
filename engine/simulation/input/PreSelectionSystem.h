#pragma once

#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class LocalInputSystem;
class SelectTargetSystem;
class SharedDataSystem;

/// Keeps the unit that the pointer hovers over, with its highlight and the cursor, for as long as
/// no ability is being aimed.
class PreSelectionSystem final : public ComponentSystemWithInitializer {
public:
    using Label = LocalPlayerGroup;

    PreSelectionSystem();

    /// Null when there is none.
    Entity PreSelectedEntity() const { return m_preSelectedEntity; }
    void HidePreSelectedEntity();

    /// Whether the first of two units under the pointer is the one meant. In this order it counts
    /// to be alive, to be the player's, to have priority, to be a hero rather than a troop, to be
    /// a unit rather than a structure or a missile, and to be nearer.
    static bool Prefer(const UnitComponent& unit1, const UnitStatsComponent& stats1,
                       const BehaviorComponent& behavior1, FP dis1, const UnitComponent& unit2,
                       const UnitStatsComponent& stats2, const BehaviorComponent& behavior2,
                       FP dis2);

private:
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    Entity m_preSelectedEntity;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    SelectTargetSystem* m_selectTargetSystem = nullptr;
    LocalInputSystem* m_localInputSystem = nullptr;
    ActorEventSink* m_actorSystem = nullptr;
};

}  // namespace QELM::Engine
