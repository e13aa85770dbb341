/*
 * Builds the actor catalog in two phases. Load turns the records into ActorInfo objects, filling
 * in what the actor's kind uses and keeping references to other data as bare names. Validate comes
 * later, when the other catalogs can be asked for ids: it compiles the events of unit and model
 * actors into action items and sets the ids beside the names. Actors and their items refer back to
 * the loaded records, so the DataFile has to outlive them. Problems are logged; Load drops an
 * actor it cannot use, while Validate keeps it and reports through its result.
 */
#include "engine/data/actors/ActorData.h"

#include "engine/components/EnumNames.h"
#include "engine/data/SharedData.h"
#include "engine/data/actors/ActorEventCompiler.h"
#include "engine/data/actors/ActorTerms.h"
#include "platform/core/Text.h"
#include "schema/records/TextNames.h"

namespace QELM::Engine {
namespace {

/// The enumerator, from the first up to `last`, whose name is `text` in any letter case.
template <typename Enum>
std::optional<Enum> ParseIgnoringCase(std::string_view text, Enum last) {
    // The enumerators have to be numbered from 0 without gaps, because each number up to `last` is
    // cast and handed to NameOf. An enumerator declared after `last` is not found, so adding one
    // at the end of an enum means changing the argument at the call.
    const std::string wanted = Platform::Text::ToLower(text);
    for (int number = 0; number <= static_cast<int>(last); ++number) {
        if (Platform::Text::ToLower(NameOf(static_cast<Enum>(number))) == wanted) {
            return static_cast<Enum>(number);
        }
    }
    return std::nullopt;
}

std::vector<std::string> ToList(const google::protobuf::RepeatedPtrField<std::string>& names) {
    return {names.begin(), names.end()};
}

// An absent protobuf number reads as 0 by default, which as a factor would shrink or stop the
// actor. So 0 gives 1, even when it was written out, and 0.5 stays 0.5.
double OneIfZero(double value) {
    return value == 0 ? 1 : value;
}

ActorResource ReadResource(const Proto::ActorResource& record, std::string_view actorName) {
    const auto type = ParseIgnoringCase(record.type(), ActorResourceType::Sound);
    if (!type) {
        Log::Error("Actor Data Error: Unknown resource type <{}> in {}", record.type(), actorName);
    }
    // An unknown type does not cost the actor: the resource keeps its name under the type None.
    return {type.value_or(ActorResourceType::None), record.name()};
}

/// What unit and model actors have in common.
template <typename Record>
void ReadVisibleActor(ActorInfo& actor, const Record& record) {
    actor.HostSiteOperations = ToList(record.host_site_operations());
    actor.HostSites = HostSite::FromProtos(Records::Entries(record.host_sites()));
    actor.ModelScale = OneIfZero(record.model_scale());
    actor.SelectionBonusRadius = record.selection_bonus_radius();
    // An actor without a resource is logged but still loaded. Its ActorResource then stays empty,
    // so code that reads it has to test the optional first.
    if (record.has_resource()) {
        actor.ActorResource = ReadResource(record.resource(), actor.ActorName);
    } else {
        Log::Error("Actor {} has invalid resource.", actor.ActorName);
    }
}

void Read(ActorInfo& actor, const Proto::UnitActor& record) {
    ReadVisibleActor(actor, record);
    actor.UnitActorWalkAnimationSpeed = OneIfZero(record.walk_animation_speed());
}

void Read(ActorInfo& actor, const Proto::ModelActor& record) {
    ReadVisibleActor(actor, record);
    actor.HostSite = record.host_site();
    for (const Proto::ActorResource& resource : record.additional_resources()) {
        actor.AdditionalResources.push_back(ReadResource(resource, actor.ActorName));
    }
}

// Copies names only. The models are looked up by ResolveActionActor after loading has ended, so an
// action actor may name a model that is loaded after it.
void Read(ActorInfo& actor, const Proto::ActionActor& record) {
    actor.ActionActorEffect = DataReference(record.effect());
    actor.ActionActorImpactModel = DataReference(record.impact_model());
    actor.ActionActorBeamModel = DataReference(record.beam_model());
    actor.ActionActorLaunchModel = DataReference(record.launch_model());
    actor.HostSite = record.host_site();
    actor.HostSiteOperations = ToList(record.host_site_operations());
    actor.LaunchSite = record.launch_site();
    actor.LaunchSiteOperations = ToList(record.launch_site_operations());
    actor.TargetSite = record.target_site();
    actor.TargetSiteOperations = ToList(record.target_site_operations());
}

/// Fills in the fields of the actor's kind. False, after a line in the log, when it is unusable.
bool ReadKind(ActorInfo& actor) {
    // A Platform::Error thrown while the fields are read costs this one actor, and Load goes on
    // with the next. Exceptions of other types pass through and end the load.
    try {
        switch (actor.ActorType) {
            case ActorType::UnitActor: Read(actor, actor.Proto.unit_actor()); break;
            case ActorType::ModelActor: Read(actor, actor.Proto.model_actor()); break;
            case ActorType::ActionActor: Read(actor, actor.Proto.action_actor()); break;
            case ActorType::SiteOperation:
                actor.SiteOperation = SiteOperation::FromProto(actor.Proto.site_operation());
                break;
            case ActorType::Invalid: break;
        }
        return true;
    } catch (const Platform::Error& error) {
        Log::Error(Platform::LogSubject::Defined(actor.ActorName, "Actor.json"),
                   "Actor Data Error: Actor <{}> is skipped. {}", actor.ActorName, error.what());
        return false;
    }
}

}  // namespace

ActorData::ActorData()
    : Catalog(std::make_unique<ActorInfo>(0, "Placeholder", ActorType::Invalid)) {}

void ActorData::Load(const Proto::DataFile& file) {
    Reset(file.actors().size());
    for (const auto& [name, record] : NameOrder::SortedEntries(file.actors())) {
        // The kind is the name of the oneof member that is set, and it has to equal an ActorType
        // name apart from letter case. A new kind therefore needs the same name in the schema and
        // in the enum.
        const std::string kind = Records::CaseName<Proto::Actor>(record.oneof_actor_type_case());
        // The id is asked for before the record is known to be usable, and is taken only when
        // AddNamed stores the actor. If the second of three records is skipped, the first and
        // third get ids 1 and 2, with no gap.
        auto actor = NewActorInfoForType(NextId(), name, kind, record);
        if (actor != nullptr && ReadKind(*actor)) {
            AddNamed(name, std::move(actor));
        }
    }
}

std::unique_ptr<ActorInfo> ActorData::NewActorInfoForType(int id, std::string name,
                                                          std::string_view typeName,
                                                          const Proto::Actor& record) {
    const auto type = ParseIgnoringCase(typeName, ActorType::SiteOperation);
    if (!type) {
        Log::Error("Unknown actor type: {}", typeName);
        return nullptr;
    }
    return std::make_unique<ActorInfo>(id, std::move(name), *type, record);
}

bool ActorData::Validate(SharedData& sharedData) {
    bool valid = true;
    for (const auto& actor : Items()) {
        if (actor->ActorType == ActorType::UnitActor) {
            // A unit actor belongs to the unit type of the same name. Finding none sets the id to
            // 0 and does not make validation fail.
            const UnitInfo* unit = sharedData.UnitTypeData.GetUnitInfo(actor->ActorName);
            actor->UnitActorUnitTypeId = unit != nullptr ? unit->Id : 0;
        } else if (actor->ActorType == ActorType::ActionActor) {
            // The results are joined with &= and not with a short-circuiting &&, so a failure does
            // not stop the later checks and one run logs the problems of all actors.
            valid &= ResolveActionActor(*actor, sharedData);
        }
        valid &= InterpretEvents(*actor, sharedData);
        // Has to follow InterpretEvents, which creates the items with names but without resolved
        // ids.
        for (ActorActionItem& item : actor->ActionItems) {
            valid &= ResolveTerm(item.Term, actor->ActorName, sharedData);
        }
    }
    return valid;
}

bool ActorData::ResolveActionActor(ActorInfo& actor, const SharedData& sharedData) const {
    const std::string& name = actor.ActorName;
    DataReference& effect = actor.ActionActorEffect;
    // The effect is mandatory. When it is unknown the models are not looked at and their ids stay
    // as they were; otherwise all three models are checked, even after one has failed.
    if (!sharedData.EffectData.Exists(effect.Name)) {
        Log::Error("Action actor {} has an invalid effect: {}", name, effect.Name);
        return false;
    }
    effect.Id = sharedData.EffectData.GetEffectId(effect.Name);
    bool valid = ResolveModelActorReference(actor.ActionActorImpactModel, name + ".ImpactModel");
    valid &= ResolveModelActorReference(actor.ActionActorBeamModel, name + ".BeamModle");
    valid &= ResolveModelActorReference(actor.ActionActorLaunchModel, name + ".LaunchModel");
    return valid;
}

bool ActorData::ResolveModelActorReference(DataReference& reference,
                                           std::string_view context) const {
    // An empty name means that no model is used, which is valid and leaves the id alone. The id is
    // set only after the name has been found and the actor's type has been checked.
    if (reference.Name.empty()) {
        return true;
    }
    const ActorInfo* model = Find(reference.Name);
    if (model == nullptr) {
        Log::Error("Invalid model actor reference {} used in {}", reference.Name, context);
        return false;
    }
    if (model->ActorType != ActorType::ModelActor) {
        Log::Error("A ModelActor is expected in {} but {} is a {}", context, reference.Name,
                   NameOf(model->ActorType));
        return false;
    }
    reference.Id = model->ActorId;
    return true;
}

bool ActorData::InterpretEvents(ActorInfo& actor, const SharedData& sharedData) {
    // The compiler is made anew for each call, so its verdict covers this actor alone. The items
    // are assigned, not appended, so calling again does not double them. Kinds other than unit and
    // model actors compile nothing and succeed.
    ActorEventCompiler compiler(actor.ActorName, sharedData.ActorEventMacroData);
    if (actor.ActorType == ActorType::UnitActor) {
        const auto& record = actor.Proto.unit_actor();
        actor.ActionItems = compiler.Compile(record.events(), record.event_macros());
    } else if (actor.ActorType == ActorType::ModelActor) {
        const auto& record = actor.Proto.model_actor();
        actor.ActionItems = compiler.Compile(record.events(), record.event_macros());
    }
    return compiler.Succeeded();
}

const ActorInfo* ActorData::GetActorInfo(std::string_view actorName) const {
    return FindOrReport(actorName, "Actor", "get actor");
}

}  // namespace QELM::Engine
