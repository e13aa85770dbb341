/*
 * Rebuilds the list of selected units in each update and compares it with the list of the update
 * before. Units that are new to it go to OnSelected and units that left it to OnDeselected, which
 * queue the events for the parent's actors. The parent is remembered in m_parents between the two
 * calls.
 */
#include "engine/simulation/input/SelectedSystem.h"

#include <algorithm>

#include "engine/components/BehaviorComponents.h"
#include "engine/components/SelectionComponents.h"
#include "engine/simulation/hooks/ActorEventSink.h"

namespace QELM::Engine {

SelectedSystem::SelectedSystem() : ComponentSystemWithInitializer({.After = {"EndGameSystem"}}) {}

// Once the last unit is gone this system sleeps, and its list would name that unit for ever.
std::vector<Entity> SelectedSystem::SelectedEntities() const {
    std::vector<Entity> selected = m_currentlySelectedEntities;
    // Filters the copy only: OnUpdate still needs the removed unit in its list to notice that it
    // left.
    std::erase_if(selected, [&](Entity unit) { return !Entities().Exists(unit); });
    return selected;
}

void SelectedSystem::InitializeCrossReferences() {
    Fetch(m_actorSystem);
}

void SelectedSystem::OnUpdate() {
    // Must precede the clear, which would otherwise wipe the list to compare with. Example: after
    // A and B, a selection of B and C calls OnSelected for C, then OnDeselected for A.
    std::swap(m_currentlySelectedEntities, m_previouslySelectedEntities);
    m_currentlySelectedEntities.clear();
    ForEach([&](Entity unit, const UnitComponent&, const SelectableComponent& selectable) {
        if (selectable.State == SelectableState::Selected) {
            m_currentlySelectedEntities.push_back(unit);
        }
    });

    for (const Entity unit : m_currentlySelectedEntities) {
        if (std::ranges::count(m_previouslySelectedEntities, unit) == 0) {
            OnSelected(unit);
        }
    }
    for (const Entity unit : m_previouslySelectedEntities) {
        if (std::ranges::count(m_currentlySelectedEntities, unit) == 0) {
            OnDeselected(unit);
        }
    }
}

void SelectedSystem::OnSelected(Entity unit) {
    const auto* troop = Entities().TryGet<ChildrenComponent>(unit);
    if (troop != nullptr && !troop->IsOrphan(Entities())) {
        const int typeId = Entities().Get<UnitComponent>(unit).TypeId();
        m_actorSystem->EnqueueUnitChildrenSelectionOnEvent(troop->Parent, typeId);
        // Kept because the unit may no longer exist when it is deselected, and its components
        // could not be read then.
        m_parents[unit] = {troop->Parent, typeId};
    }
}

void SelectedSystem::OnDeselected(Entity unit) {
    // Takes the entry out as it reads it. A unit that had no living parent when selected has no
    // entry, and queues nothing.
    if (const auto entry = m_parents.extract(unit)) {
        m_actorSystem->EnqueueUnitChildrenSelectionOffEvent(entry.mapped().Parent,
                                                            entry.mapped().TypeId);
    }
}

}  // namespace QELM::Engine
