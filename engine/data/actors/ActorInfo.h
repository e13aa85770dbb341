#pragma once

#include <optional>

#include "engine/components/SiteOperation.h"
#include "engine/data/actors/ActorActionItem.h"
#include "engine/data/actors/HostSite.h"

namespace QELM::Engine {

/// A model, beam, particle effect or sound, by its name among the level's assets.
struct ActorResource {
    ActorResourceType ResourceType = ActorResourceType::None;
    std::string Name;
};

/// An actor of any kind; a field that its kind does not use keeps its initial value.
struct ActorInfo {
    ActorInfo(int id, std::string name, Engine::ActorType type,
              const Engine::Proto::Actor& record = Engine::Proto::Actor::default_instance())
        : ActorId(id), ActorName(std::move(name)), ActorType(type), Proto(record) {}

    const int ActorId;
    const std::string ActorName;
    const Engine::ActorType ActorType;
    const Engine::Proto::Actor& Proto;

    // Unit and model actors.
    std::optional<Engine::ActorResource> ActorResource;
    std::vector<Engine::ActorResource> AdditionalResources;
    /// The actor's events and those of its macros; compiled by validation.
    std::vector<ActorActionItem> ActionItems;
    Engine::HostSite::Map HostSites;
    double ModelScale = 0;
    double SelectionBonusRadius = 0;

    // Unit actors.
    /// The unit type that has the actor's name, or 0.
    int UnitActorUnitTypeId = 0;
    FP UnitActorWalkAnimationSpeed{};

    // Where on its host the actor sits, and the site-operation actors that move it from there.
    std::string HostSite;
    std::vector<std::string> HostSiteOperations;

    // Action actors. The models are model actors.
    DataReference ActionActorEffect;
    DataReference ActionActorImpactModel;
    DataReference ActionActorBeamModel;
    DataReference ActionActorLaunchModel;
    std::string LaunchSite;
    std::string TargetSite;
    std::vector<std::string> LaunchSiteOperations;
    std::vector<std::string> TargetSiteOperations;

    // Site-operation actors.
    Engine::SiteOperation SiteOperation{};
};

}  // namespace QELM::Engine
