/*
 * Turns what lies under the pointer into a verdict on the waiting ability's target. An update
 * passes three gates in order: targeting mode, a caster that still exists, and a pointer on the
 * ground. Failing one hides the splat and makes the target invalid; otherwise the position is
 * stored first, because the splat is placed from it, and then the target is judged and the cursor
 * chosen.
 */
#include "engine/simulation/input/TargetingSystem.h"

#include <utility>

#include "engine/components/PoseComponents.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/SelectTargetSystem.h"
#include "engine/simulation/input/SelectedSystem.h"

namespace QELM::Engine {

TargetingSystem::TargetingSystem()
    : ComponentSystemWithInitializer({.After = {"SelectTargetSystem"}}) {}

void TargetingSystem::OnCreate() {
    m_splatArchetype =
        Entities().CreateArchetype<SplatComponent, PositionComponent, RotationComponent>();
}

void TargetingSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem, m_selectTargetSystem, m_selectedSystem, m_localInputSystem);
}

void TargetingSystem::OnUpdate() {
    const SelectionStatus& status = m_localInputSystem->SelectionStatus;
    // The order counts: the second test may leave targeting mode and the third may change the
    // cursor, so neither may run outside targeting mode.
    if (!status.IsTargeting() || EndIfCasterIsGone(status) || !PointsAtGround(status)) {
        HideSplat();
        m_targetValid = false;
        return;
    }
    m_targetPosition = m_selectTargetSystem->TargetPosition();
    ShowSplat(status.TargetingAbility);
    JudgeTarget(status.TargetingTargetType);
}

bool TargetingSystem::EndIfCasterIsGone(const SelectionStatus& status) {
    const bool byOneUnit = status.TargetingSourceType == TargetingSourceType::Unit;
    if (byOneUnit ? Entities().Exists(status.TargetingEntity)
                  : !m_selectedSystem->SelectedEntities().empty()) {
        return false;
    }
    m_localInputSystem->ExitTargetingMode();
    Log::Info(byOneUnit
                  ? "Existing targeting mode because targeting unit is not available any more."
                  : "Existing targeting mode because no unit is selected any more.");
    return true;
}

bool TargetingSystem::PointsAtGround(const SelectionStatus& status) const {
    if (status.MousePositionType == MousePositionType::OutOfBound) {
        return false;
    }
    // Without a pointer the cursor is left alone; only one that points at no valid place gets the
    // invalid cursor.
    if (!m_selectTargetSystem->TargetPositionValid()) {
        m_sharedDataSystem->SelectionController().ShowInvalidCursor();
        return false;
    }
    return true;
}

void TargetingSystem::JudgeTarget(TargetingTargetType wanted) {
    const bool unitFound = !m_selectTargetSystem->TargetEntity().IsNull();
    if (unitFound) {
        m_targetEntity = m_selectTargetSystem->TargetEntity();
    }
    // Written for this one kind only, so after the other kinds it still holds an older answer.
    if (wanted == TargetingTargetType::UnitOrLocation) {
        m_targetUnitValid = unitFound;
    }
    // Over empty ground, an ability that wants a `Unit` has no valid target. One that wants a
    // `Location` is valid even over a unit, and then shows the location cursor.
    m_targetValid = unitFound || wanted != TargetingTargetType::Unit;

    CursorHooks& cursor = m_sharedDataSystem->SelectionController();
    if (!m_targetValid) {
        cursor.ShowInvalidCursor();
    } else if (unitFound && wanted != TargetingTargetType::Location) {
        cursor.ShowSelectUnitCursor();
    } else {
        cursor.ShowSelectLocationCursor();
    }
}

void TargetingSystem::ShowSplat(int ability) {
    const auto* splat = Entities().TryGet<SplatComponent>(m_splat);
    // A change of ability replaces the entity; otherwise the same splat just follows the pointer.
    if (splat == nullptr || splat->Ability != ability) {
        Entities().DestroyEntity(m_splat);
        m_splat = Entities().CreateEntity(m_splatArchetype);
        Entities().Set(m_splat, SplatComponent{ability});
    }
    Entities().Set(m_splat, PositionComponent{m_targetPosition});
}

void TargetingSystem::HideSplat() {
    if (!m_splat.IsNull()) {
        // The handle is cleared at once although the destruction is queued, so a second hide
        // queues nothing more and the next `ShowSplat` makes a new entity.
        PostUpdateCommands().DestroyEntity(std::exchange(m_splat, Entity::Null));
    }
}

}  // namespace QELM::Engine
