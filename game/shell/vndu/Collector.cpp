/*
 * Gathers a view's adapters by role, taking them from its ViewBinding alone if it has one, and
 * otherwise from the adapter components in its hierarchy.
 */
#include "game/shell/vndu/Collector.h"

#include "game/shell/vndu/ComponentAdapters.h"
#include "game/shell/vndu/ViewBinding.h"

namespace VNDU {

void Collector::Describe(Platform::FieldTable<Collector>& table) {
    table.StaticMethod("Collect", &Collect);
}

AdapterGroups Collector::Collect(Platform::SceneObject& view) {
    if (auto* binding = view.GetComponent<PivraAdapter::ViewBinding>()) {
        return binding->GetAdapters();
    }
    // One group for each role, so a role without adapters still has its empty group.
    AdapterGroups groups(RoleCount);
    for (auto* adapter : view.GetComponentsInChildren<AdapterBase>(Platform::Inactive::Include)) {
        AddByRole(groups, *adapter, Platform::Value(adapter));
    }
    return groups;
}

}  // namespace VNDU
