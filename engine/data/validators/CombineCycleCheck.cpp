/*
 * Walks the tree of combined validators depth first and logs each place where a name turns up
 * again on its own path. The budget is renewed for each root, while m_cycleFree and its proofs
 * last for the life of the object, so one object should serve all the roots.
 */
#include "engine/data/validators/CombineCycleCheck.h"

#include <algorithm>

namespace QELM::Engine {

// The extra slot lets an id equal to the item count be used as an index.
CombineCycleCheck::CombineCycleCheck(const ValidatorData& validators)
    : m_validators(validators), m_cycleFree(validators.Items().size() + 1) {}

void CombineCycleCheck::Report(const ValidatorCombine& root) {
    m_budget = {};
    CheckCircularRecursive(root);
}

bool CombineCycleCheck::CheckCircularRecursive(const ValidatorCombine& combine) {
    if (m_cycleFree[combine.Id]) {
        return false;
    }
    // Only what leads to a cycle is met a second time, and that cycle has been logged.
    if (!m_budget.Admit(combine.Id)) {
        return true;
    }

    bool reachesCycle = false;
    m_path.push_back(combine.Name);
    for (const DataReference& reference : combine.ValidatorRefList) {
        const ValidatorBase& member = m_validators.GetValidator(reference.Id);
        // With A, B and C on the path and B as the next member, start points at B and the log
        // reads B->C->B. The repeated member is not entered, which ends the recursion.
        if (const auto start = std::ranges::find(m_path, member.Name); start != m_path.end()) {
            Log::Error(Platform::LogSubject::Defined(member.Name, "Validator.json"),
                       "Validator data validation failed. Combine Validator <{0}> has circular "
                       "dependencies. {1}->{0}",
                       member.Name, fmt::to_string(fmt::join(start, m_path.end(), "->")));
            reachesCycle = true;
        } else if (member.Type() == ValidatorType::Combine) {
            reachesCycle |= CheckCircularRecursive(member.As<ValidatorCombine>());
        }
    }
    m_path.pop_back();
    // Set only after all members were walked. A combination refused by the budget counts as
    // reaching a cycle, so it is never marked free by mistake.
    m_cycleFree[combine.Id] = !reachesCycle;
    return reachesCycle;
}

}  // namespace QELM::Engine
