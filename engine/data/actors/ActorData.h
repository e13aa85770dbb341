#pragma once

#include "engine/data/actors/ActorInfo.h"
#include "engine/data/catalog/Catalog.h"

namespace QELM::Engine {

/// The presentation's actors. Entry 0 is an invalid actor named "Placeholder". A record without a
/// kind, or a site operation without one, is logged and takes no id.
class ActorData final : public Catalog<ActorInfo> {
public:
    ActorData();

    void Load(const Proto::DataFile& file) override;

    /// Compiles the events, which need the other catalogs' ids, and resolves the references.
    bool Validate(SharedData& sharedData) override;

    const ActorInfo& GetActorInfo(int actorId) const { return *At(actorId); }

    /// Logs an unknown name.
    const ActorInfo* GetActorInfo(std::string_view actorName) const;

    /// In id order.
    std::span<const std::unique_ptr<ActorInfo>> GetAllActors() const { return Items(); }

    /// A bare actor of the type that `typeName` names in any letter case. An unknown type is
    /// logged and gives null.
    static std::unique_ptr<ActorInfo> NewActorInfoForType(
        int id, std::string name, std::string_view typeName,
        const Proto::Actor& record = Proto::Actor::default_instance());

    /// Sets the id of a reference that has to name a model actor or nothing. `context` says in the
    /// log where the reference stands.
    bool ResolveModelActorReference(DataReference& reference, std::string_view context) const;

    /// Compiles a unit or model actor's events, with the references still unresolved. What cannot
    /// be compiled is logged, dropped, and makes the result false.
    static bool InterpretEvents(ActorInfo& actor, const SharedData& sharedData);

private:
    bool ResolveActionActor(ActorInfo& actor, const SharedData& sharedData) const;
};

}  // namespace QELM::Engine
