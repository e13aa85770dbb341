/*
 * Walks the tree of effects that a death response starts and logs it as invalid if a step depends
 * on the caster where it must not. Check and CheckChild recurse through the effects, while Judge
 * picks the rule for each kind. The flag `delayed` travels down the tree: once a step sets it, it
 * stays set for everything below. Many uses of the caster are faults only under that flag. The
 * lines for the log are gathered on the way back up.
 */
#include "engine/data/units/DeathResponseCheck.h"

#include <algorithm>

namespace QELM::Engine {
namespace {

// Units and places have separate enums, each with its own caster value, hence the two overloads.
bool IsCaster(Proto::EffectUnitTarget::Type unit) {
    return unit == Proto::EffectUnitTarget::CASTER_UNIT;
}

bool IsCaster(Proto::EffectTarget::Type place) {
    return place == Proto::EffectTarget::CASTER_UNIT;
}

/// Whether the periods run after a delay of the effect's own. One that sits on the target is
/// exempt.
bool DelaysItsPeriods(const Proto::EffectPersistent& record) {
    const auto location = record.location();
    const bool onTarget = location == Proto::EffectTarget::TARGET_UNIT ||
                          location == Proto::EffectTarget::TARGET_LOCATION ||
                          location == Proto::EffectTarget::TARGET_UNIT_OR_LOCATION;
    // With a location off the target, durations of 0 and 0.5 delay the periods, while 0 and 0 do
    // not.
    return !onTarget &&
           std::ranges::any_of(record.periodic_durations(), [](double time) { return time > 0; });
}

}  // namespace

void DeathResponseCheck::Report(const EffectData& effects, const EffectBase& root) {
    DeathResponseCheck check(effects);
    try {
        // The root itself starts undelayed.
        if (!check.Check(root, false)) {
            // An effect adds its line after its children, so the root's line comes last. Joining
            // backwards prints the root first.
            Log::Error("Death response has invalid data: {}",
                       fmt::to_string(fmt::join(check.m_lines.rbegin(), check.m_lines.rend(), "")));
        }
    } catch (const Platform::KeyNotFoundError& error) {
        // An unknown effect name leaves the recursion from whatever depth it was found at, so it
        // is logged without the path that led there.
        Log::Error(error.Subject(), "Behavior Data Validation Exception: {}", error.what());
    }
}

bool DeathResponseCheck::Check(const EffectBase& effect, bool delayed) {
    // The first fault ends the walk, so whatever was finished before is valid.
    const Step step{effect.EffectId, delayed};
    // A step already on the path is a cycle, and it passes because its judgement is still under
    // way further up. The flag is part of the step: an effect that is fine at once may be a fault
    // when it comes later, so the two are judged separately.
    if (m_path.contains(step) || !m_budget.Admit(step)) {
        return true;
    }
    m_path.insert(step);
    const Verdict verdict = Judge(effect.Proto, delayed);
    // Removed again so that the path holds only the chain being walked; an effect reached through
    // two branches is not a cycle.
    m_path.erase(step);
    // The label does not decide the result: FailIf also gives one with a valid verdict.
    if (verdict.Label) {
        m_lines.push_back(fmt::format(" \n >> {}{}", effect.Name, *verdict.Label));
    }
    return verdict.Valid;
}

bool DeathResponseCheck::CheckChild(const std::string& name, bool delayed) {
    // An empty name is a child that the record does not have.
    if (name.empty()) {
        return true;
    }
    const EffectBase* child = m_effects.GetEffect(name);
    if (child == nullptr) {
        throw Platform::KeyNotFoundError(
            fmt::format("A death response leads to the unknown effect <{}>.", name),
            Platform::LogKind::Plain, Platform::LogSubject::Used(name));
    }
    return Check(*child, delayed);
}

auto DeathResponseCheck::Judge(const Proto::Effect& record, bool delayed) -> Verdict {
    switch (record.oneof_effect_type_case()) {
        case Proto::Effect::kLaunchMissile: return JudgeMissile(record.launch_missile(), delayed);
        case Proto::Effect::kAreaSearch: return JudgeSearch(record.area_search(), delayed);
        case Proto::Effect::kPersistent: return JudgePersistent(record.persistent(), delayed);
        case Proto::Effect::kPassive: return JudgePassive(record.passive(), delayed);
        case Proto::Effect::kSpawn: return JudgeSpawn(record.spawn(), delayed);
        case Proto::Effect::kSwitchEffect: return JudgeSwitch(record.switch_effect(), delayed);
        case Proto::Effect::kSet: return JudgeSet(record.set(), delayed);
        // The kinds above lead to further effects; the rest are judged by their own fields.
        default: return JudgeLeaf(record, delayed);
    }
}

auto DeathResponseCheck::JudgeMissile(const Proto::EffectLaunchMissile& record, bool delayed)
    -> Verdict {
    // An impact on the caster counts as delayed even if the missile itself does not. Any other
    // impact keeps the incoming flag, and so does the start effect.
    if (!CheckChild(record.impact_effect(), delayed || IsCaster(record.impact_location()))) {
        return Fail("Impact Location & Effect");
    }
    if (!CheckChild(record.start_effect(), delayed)) {
        return Fail("Start Effect");
    }
    const Verdict offsets = JudgeFields(delayed, {{IsCaster(record.offset_start()), "Offset Start"},
                                                  {IsCaster(record.offset_end()), "Offset End"}});
    return offsets.Valid ? Pass() : offsets;
}

auto DeathResponseCheck::JudgeSearch(const Proto::EffectAreaSearch& record, bool delayed)
    -> Verdict {
    // A search adds no delay, so both outcomes are judged under the incoming flag.
    if (!CheckChild(record.effect(), delayed)) {
        return Fail("Effect");
    }
    return CheckChild(record.missing_effect(), delayed) ? Pass() : Fail("Missing Effect");
}

auto DeathResponseCheck::JudgePersistent(const Proto::EffectPersistent& record, bool delayed)
    -> Verdict {
    // The start effect is judged under the incoming flag, the periodic and final ones under
    // `later`. With a delaying period, an undelayed persistent may have a damage effect as its
    // start but not as its periodic effect.
    const bool later = delayed || DelaysItsPeriods(record);
    for (const std::string& periodic : record.periodic_effects()) {
        if (!CheckChild(periodic, later)) {
            return Fail("Periodic Effect");
        }
    }
    if (!CheckChild(record.start_effect(), delayed)) {
        return Fail("Start Effect");
    }
    return CheckChild(record.final_effect(), later) ? Pass() : Fail("Final Effect");
}

auto DeathResponseCheck::JudgePassive(const Proto::EffectPassive& record, bool delayed) -> Verdict {
    // A positive duration delays both children; with 0 they keep the incoming flag.
    const bool later = delayed || record.duration() > 0;
    if (!CheckChild(record.periodic_effect(), later)) {
        return Fail("Periodic Effect");
    }
    return CheckChild(record.final_effect(), later) ? Pass() : Fail("Final Effect");
}

auto DeathResponseCheck::JudgeSpawn(const Proto::EffectSpawn& record, bool delayed) -> Verdict {
    // The spawn's own fields are judged before its child, so a fault in them is the one reported.
    const Verdict fields = JudgeFields(delayed, {{IsCaster(record.owner()), "Owner"},
                                                 {IsCaster(record.location()), "Location"},
                                                 {IsCaster(record.offset_start()), "Offset Start"},
                                                 {IsCaster(record.offset_end()), "Offset End"}});
    if (!fields.Valid) {
        return fields;
    }
    return CheckChild(record.effect(), delayed) ? Pass() : Fail("Effect");
}

auto DeathResponseCheck::JudgeSwitch(const Proto::EffectSwitch& record, bool delayed) -> Verdict {
    // The conditions of the cases are not looked at: each branch must be valid, whichever is
    // taken.
    for (const auto& branch : record.cases()) {
        if (!CheckChild(branch.effect(), delayed)) {
            return Fail(branch.effect());
        }
    }
    return Pass();
}

auto DeathResponseCheck::JudgeSet(const Proto::EffectSet& record, bool delayed) -> Verdict {
    // One faulty member makes the whole set invalid, and its name becomes the label.
    for (const std::string& member : record.effect_list()) {
        if (!CheckChild(member, delayed)) {
            return Fail(member);
        }
    }
    return Pass();
}

// The groups differ in when they fail: some on the delay alone, some only if a delayed effect also
// names the caster, and some on the caster even without a delay.
auto DeathResponseCheck::JudgeLeaf(const Proto::Effect& record, bool delayed) -> Verdict {
    const auto byTarget = [&](const auto& kind) {
        return FailIf(delayed && IsCaster(kind.target()), "Target");
    };
    const auto byWhichUnit = [&](const auto& kind) {
        return FailIf(delayed && IsCaster(kind.which_unit()), "Which Unit");
    };
    switch (record.oneof_effect_type_case()) {
        // An effect without a kind is invalid only when delayed, and it gets no label, hence no
        // line in the log.
        case Proto::Effect::ONEOF_EFFECT_TYPE_NOT_SET: return {!delayed, std::nullopt};
        // Damage has no field tested here: any delay is a fault.
        case Proto::Effect::kDamage: return FailIf(delayed, "Damage caster");
        case Proto::Effect::kKill: return FailIf(false, "Caster");
        case Proto::Effect::kSpawnTroop:
        case Proto::Effect::kApplyTag: return FailIf(delayed, "Caster");
        case Proto::Effect::kApplyBehavior: return byTarget(record.apply_behavior());
        case Proto::Effect::kRemoveBehavior: return byTarget(record.remove_behavior());
        case Proto::Effect::kAddGold: return byTarget(record.add_gold());
        case Proto::Effect::kHeal: return byWhichUnit(record.heal());
        case Proto::Effect::kSetBounty: return byWhichUnit(record.set_bounty_());
        case Proto::Effect::kRemove: return byWhichUnit(record.remove());
        case Proto::Effect::kModifyUnitProperty:
            // Fails for the caster even when undelayed.
            return FailIf(IsCaster(record.modify_unit_property().which_unit()), "Which Unit");
        case Proto::Effect::kStop:
            // Either condition is enough, so an undelayed stop of the caster fails too.
            return FailIf(delayed || IsCaster(record.stop().which_unit()), "Which Unit");
        case Proto::Effect::kSetWaypoints:
            return FailIf(delayed && IsCaster(record.set_waypoints().waypoints().from_unit()),
                          "From Unit");
        case Proto::Effect::kTeleport: {
            const auto& teleport = record.teleport();
            return JudgeFields(delayed, {{IsCaster(teleport.which_unit()), "Which Unit"},
                                         {IsCaster(teleport.to()), "To"},
                                         {IsCaster(teleport.offset_end()), "Offset End"},
                                         {IsCaster(teleport.offset_start()), "Offset Start"}});
        }
        case Proto::Effect::kTeleportAlongWaypoint:
            return JudgeFields(
                delayed, {{IsCaster(record.teleport_along_waypoint().which_unit()), "Which Unit"}});
        case Proto::Effect::kSetRallyPoint: {
            const auto& rally = record.set_rally_point();
            return JudgeFields(delayed, {{IsCaster(rally.which_unit()), "Which Unit"},
                                         {IsCaster(rally.location()), "Location"}});
        }
        // Kinds not listed pass, so a new kind that needs the caster has to get a case of its own.
        default: return Pass();
    }
}

// Without a delay nothing here can fail. The order of the list decides which label is reported: a
// delayed teleport with the caster as both unit and destination gives "Which Unit".
auto DeathResponseCheck::JudgeFields(bool delayed, std::initializer_list<CasterField> fields)
    -> Verdict {
    for (const CasterField& field : fields) {
        if (delayed && field.IsCaster) {
            return Fail(field.Label);
        }
    }
    return {true, std::nullopt};
}

auto DeathResponseCheck::FailIf(bool invalid, std::string_view field) -> Verdict {
    // The label is filled in either way, so a caller has to read Valid.
    return {!invalid, fmt::format(" : {}", field)};
}

}  // namespace QELM::Engine
