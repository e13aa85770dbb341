#pragma once

#include "engine/components/SelectionComponents.h"
#include "engine/simulation/SystemBases.h"
#include "engine/simulation/input/SelectionStatus.h"

namespace QELM::Engine {

class LocalInputSystem;
class SelectTargetSystem;
class SelectedSystem;
class SharedDataSystem;

/// While an ability waits for its target: says whether the pointer is on the right kind of thing,
/// shows that with the cursor and the splat, and gives up when the caster is gone. Range, filter
/// and cost are checked later, by the action that starts the ability.
class TargetingSystem final : public ComponentSystemWithInitializer {
public:
    using Label = LocalPlayerGroup;
    using SplatComponent = Engine::SplatComponent;

    TargetingSystem();

    bool TargetValid() const { return m_targetValid; }
    const FVector& TargetPosition() const { return m_targetPosition; }

    /// For an ability that takes a unit or a place: whether it is a unit.
    bool TargetUnitValid() const { return m_targetUnitValid; }

    /// The last unit that was under the pointer.
    Entity TargetEntity() const { return m_targetEntity; }

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    bool EndIfCasterIsGone(const SelectionStatus& status);
    bool PointsAtGround(const SelectionStatus& status) const;
    void JudgeTarget(TargetingTargetType wanted);
    void ShowSplat(int ability);
    void HideSplat();

    bool m_targetValid = false;
    FVector m_targetPosition;
    bool m_targetUnitValid = false;
    Entity m_targetEntity;
    Entity m_splat;
    EntityArchetype m_splatArchetype = nullptr;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    SelectTargetSystem* m_selectTargetSystem = nullptr;
    SelectedSystem* m_selectedSystem = nullptr;
    LocalInputSystem* m_localInputSystem = nullptr;
};

}  // namespace QELM::Engine
