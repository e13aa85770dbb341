#pragma once

#include "engine/common/Types.h"

namespace QELM::Engine {

struct ActionContext;
struct UnitInfo;

/// Turns a bare unit entity into a unit of its type.
class UnitInitializer {
public:
    explicit UnitInitializer(ActionContext& context) : m_context(context) {}

    /// Fills the unit's components from the catalog, gives it its behaviours and upgrades, and
    /// announces it. With `reInit` the unit has just changed type: it keeps its owner, pose,
    /// target, guarded area, rally point, selection and extra costs, the behaviours that persist
    /// through a morph, and any pool, lane or weapons that the new type says nothing about.
    void InitializeUnit(Entity unit, bool reInit);

    /// Makes `troop` a child of `parent` and sends it to the parent's rally point.
    void InitializeTroop(Entity troop, Entity parent);

private:
    void InitComponents(Entity unit, const UnitInfo& type, bool reInit);
    void InitWeaponData(Entity unit, const UnitInfo& type);
    void InitSelectableData(Entity unit, const UnitInfo& type, bool reInit);
    void InitAbilityData(Entity unit, const UnitInfo& type);
    void ApplyUpgrades(Entity unit, const UnitInfo& type);

    ActionContext& m_context;
};

}  // namespace QELM::Engine
