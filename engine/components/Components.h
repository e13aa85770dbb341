#pragma once

#include "engine/components/PoseComponents.h"
#include "engine/components/UnitComponent.h"
#include "engine/components/UnitStatsComponent.h"
#include "engine/components/VitalComponents.h"

namespace QELM::Engine {

/// What every unit carries, under one name.
struct Components {
    using EntityState = Engine::EntityState;
    using PositionComponent = Engine::PositionComponent;
    using RotationComponent = Engine::RotationComponent;
    using UnitComponent = Engine::UnitComponent;
    using UnitHealthComponent = Engine::UnitHealthComponent;
    using UnitManaComponent = Engine::UnitManaComponent;
    using UnitPropertyModifierComponent = Engine::UnitPropertyModifierComponent;
    using UnitShieldComponent = Engine::UnitShieldComponent;
    using UnitState = Engine::UnitState;
    using UnitStateFlag = Engine::UnitStateFlag;
    using UnitStateFlags = Engine::UnitStateFlags;
    using UnitStatsComponent = Engine::UnitStatsComponent;
    using UnitValueComponent = Engine::UnitValueComponent;
};

}  // namespace QELM::Engine
