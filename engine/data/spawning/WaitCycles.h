#pragma once

#include <vector>

#include "engine/data/spawning/Wave.h"

namespace QELM::Engine {

/// Knows which of a wave's waits, as they stood when it was made, lie on a cycle.
class WaitCycles {
public:
    explicit WaitCycles(const Wave& wave);

    /// For the ids of two sub-waves of which one waits for the other.
    bool OnCycle(int first, int second) const {
        return m_nodes[first].Component == m_nodes[second].Component;
    }

private:
    static constexpr int Unset = -1;

    struct Node {
        int VisitOrder = Unset;
        int Component = Unset;
    };

    /// Tarjan's search for strongly connected components. Returns the earliest visit, among those
    /// still open, that the sub-wave leads back to.
    int Visit(const Wave& wave, int id);

    std::vector<Node> m_nodes;
    std::vector<int> m_open;
    int m_visits = 0;
};

}  // namespace QELM::Engine
