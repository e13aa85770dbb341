#pragma once

#include <set>

namespace QELM::Engine {

/// Bounds a walk that describes a graph of records path by path. Shared records make the number of
/// paths grow exponentially, and a second visit finds no fault that the first one missed, so such
/// visits are allowed only while the description could still be of use to a reader.
template <typename Node>
class RevisitBudget {
public:
    /// Whether to walk the node: always the first time, and again while the budget lasts.
    bool Admit(const Node& node) {
        if (m_visited.insert(node).second) {
            return true;
        }
        if (m_revisitsLeft == 0) {
            return false;
        }
        --m_revisitsLeft;
        return true;
    }

private:
    std::set<Node> m_visited;
    int m_revisitsLeft = 256;
};

}  // namespace QELM::Engine
