/*
 * Lays records over their parents and supplies the merge that the Resolve templates call for each
 * kind. A merge also erases the parent's name from its result, and that empty name is how Resolve
 * knows a record is complete.
 */
#include "engine/data/preparation/DataParentResolver.h"

#include "schema/records/Record.h"

namespace QELM::Engine::DataParentResolver {
namespace {

// With C naming B and B naming A, resolving C first completes B, then C. When B's own turn comes
// it names no parent and is left alone. If the name stayed, A's lists would be put in front of B's
// a second time.
template <typename T>
T MergeAndClearParent(const T& parent, const T& child) {
    T merged = Records::Merged(parent, child);
    merged.clear_parent();
    return merged;
}

}  // namespace

// Each call looks for parents in its own map, so no kind depends on another having been done
// before it.
void ResolveDataParenting(Proto::DataFile& data, const MissingParentCallback& missing) {
    Resolve(*data.mutable_units(), &Proto::Unit::base_unit, MergeUnit, missing);
    Resolve(*data.mutable_abilities(), &Proto::Ability::parent, MergeAbility, missing);
    Resolve(*data.mutable_actors(), &Proto::Actor::parent, MergeActor, missing);
    Resolve(*data.mutable_weapons(), &Proto::Weapon::parent, MergeWeapon, missing);
    Resolve(*data.mutable_behaviors(), &Proto::Behavior::parent, MergeBehavior, missing);
    Resolve(*data.mutable_effects(), &Proto::Effect::parent, MergeEffect, missing);
}

// Units keep the parent's name in base_unit, so the shared helper, which clears `parent`, does not
// fit them.
Proto::Unit MergeUnit(const Proto::Unit& parent, const Proto::Unit& child) {
    Proto::Unit merged = Records::Merged(parent, child);
    merged.clear_base_unit();
    return merged;
}

Proto::Ability MergeAbility(const Proto::Ability& parent, const Proto::Ability& child) {
    return MergeAndClearParent(parent, child);
}

Proto::Actor MergeActor(const Proto::Actor& parent, const Proto::Actor& child) {
    return MergeAndClearParent(parent, child);
}

Proto::Weapon MergeWeapon(const Proto::Weapon& parent, const Proto::Weapon& child) {
    return MergeAndClearParent(parent, child);
}

Proto::Behavior MergeBehavior(const Proto::Behavior& parent, const Proto::Behavior& child) {
    return MergeAndClearParent(parent, child);
}

Proto::Effect MergeEffect(const Proto::Effect& parent, const Proto::Effect& child) {
    return MergeAndClearParent(parent, child);
}

// Clears no parent field and is not among the merges given to Resolve above.
Proto::SpawnWave MergeSpawnWave(const Proto::SpawnWave& parent, const Proto::SpawnWave& child) {
    return Records::Merged(parent, child);
}

}  // namespace QELM::Engine::DataParentResolver
