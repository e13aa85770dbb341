#pragma once

#include "engine/data/SharedData.h"

namespace QELM::Engine {

/// Follows the references from everything that a level puts into play (initial units, waves,
/// heroes and what the trigger script declares), so that only the art that can appear is loaded.
/// A name that leads nowhere is logged, and stays in the result all the same.
class SharedData::UsedResourceAnalayzer {
public:
    struct Result {
        ResourceSets UsedResources;
        NameSet UsedUnits;
        NameSet UsedEffects;
        NameSet UsedBehaviors;
    };

    static Result Analyze(const SharedData& data);

private:
    explicit UsedResourceAnalayzer(const SharedData& data) : m_data(data) {}

    void AnalyzeInitialUnits();
    void AnalyzeWaves();
    void AnalyzeSettings();

    /// Nothing names these actors: they attach themselves to what they name.
    void AnalyzeActionActors();
    void AnalyzeSelfCreatingActor(const ActorInfo& actor);

    /// Whether the term's event can occur; nothing when that cannot be told from what it names.
    std::optional<bool> CanOccur(const ActorActionTerm& term) const;

    void AnalyzeUnit(const std::string& name);
    void AnalyzeWeapon(const std::string& name);
    void AnalyzeAbility(const std::string& name);
    void AnalyzeBehavior(const std::string& name);
    void AnalyzeEffect(const std::string& name);
    void AnalyzeEffect(const EffectBase* effect);
    void FollowReferences(const EffectBase& effect);
    void AnalyzeActor(const std::string& name);
    void AnalyzeVisibleActor(const ActorInfo& actor);
    void AnalyzeModelsOf(const ActorInfo& actionActor);

    const SharedData& m_data;
    ResourceSets m_usedResources;
    NameSet m_analyzedActors;
    NameSet m_analyzedUnits;
    NameSet m_analyzedWeapons;
    NameSet m_analyzedAbilities;
    NameSet m_analyzedEffects;
    NameSet m_analyzedBehaviors;
};

}  // namespace QELM::Engine
