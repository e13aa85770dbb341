#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/catalog/RevisitBudget.h"
#include "engine/data/effects/EffectData.h"

namespace QELM::Engine {

/// A death response runs as its unit, the caster, dies, so whatever part of it runs later must
/// not act on the caster. This walks the effect tree to find the first part that would.
class DeathResponseCheck {
public:
    /// Logs the way from `root` to the offending effect, if there is one.
    static void Report(const EffectData& effects, const EffectBase& root);

private:
    /// An effect's id, and whether it runs after a delay.
    using Step = std::pair<int, bool>;

    struct Verdict {
        bool Valid = true;
        /// What follows the effect's name in the trace. Without one the effect gets no line.
        std::optional<std::string> Label;
    };

    /// A field of a record, and whether it points at the caster.
    struct CasterField {
        bool IsCaster;
        const char* Label;
    };

    explicit DeathResponseCheck(const EffectData& effects) : m_effects(effects) {}

    bool Check(const EffectBase& effect, bool delayed);

    /// An empty name is valid; an unknown one throws and so ends the whole check.
    bool CheckChild(const std::string& name, bool delayed);

    Verdict Judge(const Proto::Effect& record, bool delayed);
    Verdict JudgeMissile(const Proto::EffectLaunchMissile& record, bool delayed);
    Verdict JudgeSearch(const Proto::EffectAreaSearch& record, bool delayed);
    Verdict JudgePersistent(const Proto::EffectPersistent& record, bool delayed);
    Verdict JudgePassive(const Proto::EffectPassive& record, bool delayed);
    Verdict JudgeSpawn(const Proto::EffectSpawn& record, bool delayed);
    Verdict JudgeSwitch(const Proto::EffectSwitch& record, bool delayed);
    Verdict JudgeSet(const Proto::EffectSet& record, bool delayed);

    /// The kinds that apply no further effect.
    static Verdict JudgeLeaf(const Proto::Effect& record, bool delayed);

    /// Fails on the first field that points at the caster after a delay.
    static Verdict JudgeFields(bool delayed, std::initializer_list<CasterField> fields);

    static Verdict Pass() { return {true, ""}; }
    static Verdict Fail(std::string_view culprit) { return FailIf(true, culprit); }

    /// For the kinds whose line names the field that was looked at even when it is in order.
    static Verdict FailIf(bool invalid, std::string_view field);

    const EffectData& m_effects;
    /// The effects being checked. They may form cycles.
    std::set<Step> m_path;
    RevisitBudget<Step> m_budget;
    /// In the order finished, which is the reverse of how they are shown.
    std::vector<std::string> m_lines;
};

}  // namespace QELM::Engine
