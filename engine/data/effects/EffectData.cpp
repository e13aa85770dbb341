/*
 * Builds the effect catalog in stages: records become numbered effects, their names for each other
 * become pointers, and validation later resolves what they need from other catalogs. Linking looks
 * names up in the catalog itself, so it has to wait until each effect has been added. Lookups by
 * name then serve the loaded result.
 */
#include "engine/data/effects/EffectData.h"

#include "engine/data/catalog/NameOrder.h"
#include "engine/data/effects/ReadEffect.h"
#include "engine/data/effects/ResolveEffect.h"

namespace QELM::Engine {

void EffectData::Load(const Proto::DataFile& file) {
    Reset(file.effects().size());
    for (const auto& [name, record] : NameOrder::SortedEntries(file.effects())) {
        // A record that yields no effect uses up no number: if the second of three is dropped, the
        // third gets id 2. The id is read before the effect is added, because adding it moves
        // NextId on.
        if (auto effect = ReadEffect(name, record)) {
            effect->EffectId = NextId();
            AddNamed(name, std::move(effect));
        }
    }
    // A second pass, since an effect may name one that sorts after it, or form a cycle with it.
    for (const auto& effect : Items()) {
        Link(*effect);
    }
}

// Appends to the effect's lists, so it may run only once for each loaded effect.
void EffectData::Link(EffectBase& effect) const {
    const auto required = [&](std::string_view name) {
        return FindEffect(name, effect.Name, true);
    };
    // An empty name means no reference and gives null silently, while an unknown name gives null
    // and is logged.
    const auto optional = [&](std::string_view name) {
        return name.empty() ? nullptr : required(name);
    };
    switch (effect.EffectType()) {
        case EffectType::Set:
            for (const std::string& name : effect.Proto.set().effect_list()) {
                // Unknown members are left out, so the list holds no nulls but can be shorter than
                // the record's.
                if (const EffectBase* member = required(name)) {
                    effect.As<EffectSet>().EffectList.push_back(member);
                }
            }
            break;
        case EffectType::LaunchMissile: {
            const auto& record = effect.Proto.launch_missile();
            auto& missile = effect.As<EffectLaunchMissile>();
            missile.FinalEffect = optional(record.impact_effect());
            missile.MissileEffect = optional(record.missile_effect());
            missile.StartEffect = optional(record.start_effect());
            break;
        }
        case EffectType::AreaSearch: {
            const auto& record = effect.Proto.area_search();
            auto& search = effect.As<EffectAreaSearch>();
            // For a search, an unknown name is as silent as an empty one, and both leave null.
            search.FinalEffect = FindEffect(record.effect(), effect.Name, false);
            search.MissingEffect = FindEffect(record.missing_effect(), effect.Name, false);
            break;
        }
        case EffectType::Persistent: {
            const auto& record = effect.Proto.persistent();
            auto& persistent = effect.As<EffectPersistent>();
            for (const std::string& name : record.periodic_effects()) {
                // Unlike in a set, an unknown name keeps its place as a null, so positions match
                // the record's list.
                persistent.PeriodicEffects.push_back(required(name));
            }
            persistent.StartEffect = optional(record.start_effect());
            persistent.FinalEffect = optional(record.final_effect());
            break;
        }
        default: break;
    }
}

const EffectBase* EffectData::FindEffect(std::string_view name, std::string_view context,
                                         bool logError) const {
    const EffectBase* effect = Find(name);
    if (effect == nullptr && logError) {
        Log::Error(Platform::LogSubject::Used(name),
                   "Effect Data Error: Invalid effect <{}> used in effect <{}>.", name, context);
    }
    return effect;
}

bool EffectData::Validate(SharedData& sharedData) {
    bool valid = true;
    for (const auto& effect : Items()) {
        // The operator does not short-circuit, so effects after a failed one are still resolved
        // and their faults reported.
        valid &= ResolveEffect(*effect, sharedData);
    }
    return valid;
}

const EffectBase* EffectData::GetEffect(std::string_view effectName) const {
    return FindOrReport(effectName, "Effect", "get Effect");
}

int EffectData::GetEffectId(std::string_view name) const {
    const EffectBase* effect = GetEffect(name);
    // 0 is also the id of the placeholder, so looking up the result by id gives that entry and
    // does not throw.
    return effect != nullptr ? effect->EffectId : 0;
}

}  // namespace QELM::Engine
