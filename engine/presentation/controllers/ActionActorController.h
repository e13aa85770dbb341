#pragma once

#include <optional>

#include "engine/data/effects/EffectBase.h"
#include "engine/presentation/controllers/BaseActorController.h"
#include "engine/presentation/models/ModelActorComponents.h"

namespace QELM::Engine::Presentation {

/// Shows each application of one effect: models where it comes from and where it lands, a beam
/// between them, and the flight of its missile. It has no rules and no actors of its own; what
/// cannot be shown is left out without a word.
class ActionActorController {
public:
    using ByEffect = std::map<int, std::vector<ActionActorController*>>;

    ActionActorController(ActorSystem& system, const ActorInfo& data);

    /// Under its effect and, to show a missile's impact, under the effect of that too.
    void Register(ByEffect& controllers);

    void HandleActorEvent(const ActorEvent& event) const;

private:
    /// What stands at one end of the action; beams and missiles are tied to the same site.
    struct End {
        /// 0 for none.
        int ModelId = 0;
        ActorPlacement Placement;
    };

    struct ModelSet {
        End Launch;
        End Impact;
        int BeamId = 0;
    };

    /// The sites between which a beam or missile is drawn.
    struct Span {
        ActorHost Launch;
        ActorHost Impact;
    };

    /// The record's own models and each additional set have the same fields.
    template <typename Record>
    static ModelSet ReadModels(const Record& record, int launchId, int impactId, int beamId);

    bool IsMissile() const { return m_effect.EffectType() == EffectType::LaunchMissile; }

    /// On a unit the model joins that unit's scope; at a location it gets one of its own.
    void CreateModel(const End& end, const Target& location) const;
    void CreateBeam(const ModelSet& models, const ActorEvent& event) const;
    ActorNode& CreateFreeStanding(BaseActorController& controller, const Target& location,
                                  const ActorPlacement& placement) const;
    void SetMissileSites(const ActorEvent& event) const;

    /// A location gives the null host, and a unit without actors nothing at all.
    std::optional<ActorHost> FindActorHost(const Target& target, std::string_view site) const;
    std::optional<Span> FindSpan(const ModelSet& models, const ActorEvent& event) const;
    void Stretch(Entity actor, ModelActorHostType type, const Span& span, const ModelSet& models,
                 const ActorEvent& event) const;
    void AppendOperations(const End& end, SiteOperations& operations,
                          SiteOperationBuffer& buffer) const;

    /// The empty name is the identity. An unknown one is logged.
    std::optional<SiteOperation> GetSiteOperation(std::string_view name) const;

    const ActorInfo& m_data;
    const int m_effectId;
    ActorSystem& m_system;
    const EffectBase& m_effect;
    ModelSet m_models;
    std::vector<ModelSet> m_additionalModels;
};

}  // namespace QELM::Engine::Presentation
