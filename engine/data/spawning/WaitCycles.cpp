/*
 * Gives two sub-waves the same component exactly when waits lead from each to the other, by a
 * depth-first search from an awaited sub-wave to its dependents.
 */
#include "engine/data/spawning/WaitCycles.h"

#include <algorithm>

namespace QELM::Engine {

WaitCycles::WaitCycles(const Wave& wave) : m_nodes(wave.SubWaves.size()) {
    for (const SubWave& subWave : wave.SubWaves) {
        if (m_nodes[subWave.Id].VisitOrder == Unset) {
            Visit(wave, subWave.Id);
        }
    }
}

int WaitCycles::Visit(const Wave& wave, int id) {
    Node& node = m_nodes[id];
    node.VisitOrder = m_visits++;
    m_open.push_back(id);

    int earliest = node.VisitOrder;
    for (const int dependent : wave.SubWaves[id].DependentsList()) {
        const Node& next = m_nodes[dependent];
        if (next.VisitOrder == Unset) {
            earliest = std::min(earliest, Visit(wave, dependent));
        } else if (next.Component == Unset) {
            // Closed sub-waves are passed over, since nothing leads from them back to an open one.
            earliest = std::min(earliest, next.VisitOrder);
        }
    }
    // If 1 and 2 wait for each other and 1 is visited first, 2 returns the visit of 1 and stays
    // open; 1 then closes both as component 1.
    if (earliest == node.VisitOrder) {
        while (node.Component == Unset) {
            m_nodes[m_open.back()].Component = id;
            m_open.pop_back();
        }
    }
    return earliest;
}

}  // namespace QELM::Engine
