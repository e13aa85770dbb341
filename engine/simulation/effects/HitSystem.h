#pragma once

#include "engine/components/EffectContext.h"
#include "engine/components/PoseComponents.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {

class ActionSystem;

/// Applies an effect when a unit that carries a hit record comes within about 0.3 of its target,
/// and removes that unit. Nothing in the game attaches such a record yet: missiles have movers.
class HitSystem final : public ComponentSystemWithInitializer {
public:
    enum class TargetType { None, Unit, Location };

    struct HitTargetComponent {
        /// None once it has hit.
        TargetType Type = TargetType::None;
        EffectCaster Caster;
        Entity TargetEntity;
        PositionComponent TargetLocation;
        int EffectId = 0;
        Entity EffectSource;
    };

    static HitTargetComponent HitUnit(const EffectCaster& caster, Entity target, int effectId,
                                      Entity effectSource);
    static HitTargetComponent HitLocation(const EffectCaster& caster,
                                          const PositionComponent& target, int effectId,
                                          Entity effectSource);

    HitSystem();

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    void ApproachLocation(Entity entity, HitTargetComponent& hit,
                          const PositionComponent& position);
    void ApproachUnit(Entity entity, HitTargetComponent& hit, const PositionComponent& position);

    EntityQuery m_entityQuery;
    ActionSystem* m_actionSystem = nullptr;
};

}  // namespace QELM::Engine
