#pragma once

#include <unordered_map>
#include <vector>

#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

/// Lists the selected units, and tells a tower's actors when one of its troops joins or leaves the
/// selection. Only actions change what is selected.
class SelectedSystem final : public ComponentSystemWithInitializer {
public:
    using Label = LocalPlayerGroup;

    struct ParentInfo {
        Entity Parent;
        /// The troop's unit type.
        int TypeId = 0;
    };

    SelectedSystem();

    /// As of the last update, without the units that have been removed since.
    std::vector<Entity> SelectedEntities() const;

private:
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void OnSelected(Entity unit);
    void OnDeselected(Entity unit);

    std::vector<Entity> m_currentlySelectedEntities;
    std::vector<Entity> m_previouslySelectedEntities;
    std::unordered_map<Entity, ParentInfo> m_parents;
    ActorEventSink* m_actorSystem = nullptr;
};

}  // namespace QELM::Engine
