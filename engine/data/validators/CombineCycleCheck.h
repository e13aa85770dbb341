#pragma once

#include <string_view>
#include <vector>

#include "engine/data/catalog/RevisitBudget.h"
#include "engine/data/validators/ValidatorData.h"

namespace QELM::Engine {

/// Finds the combinations of validators that include themselves.
class CombineCycleCheck {
public:
    /// The validators' references must be resolved.
    explicit CombineCycleCheck(const ValidatorData& validators);

    /// Logs the cycles that can be reached from `root`, whether or not it lies on them.
    void Report(const ValidatorCombine& root);

private:
    /// Whether a cycle can be reached from `combine`.
    bool CheckCircularRecursive(const ValidatorCombine& combine);

    const ValidatorData& m_validators;
    /// By id: known to lead to no cycle, and so to nothing worth a line by any path.
    std::vector<bool> m_cycleFree;
    /// The names from the root to the combination being checked.
    std::vector<std::string_view> m_path;
    RevisitBudget<int> m_budget;
};

}  // namespace QELM::Engine
