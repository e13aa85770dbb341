/*
 * Chooses which edge follows another, by the smallest angle among the half-edges that start at its
 * end, and stores the choice in the edge.
 */
#include "terrain/roads/Node.h"

#include "terrain/roads/Util.h"

namespace RoadSystem {

const Edge* Edge::FindNextEdge(const std::vector<Edge>& edgeList, const NodeVector& nodeList) {
    const Edge* next = nullptr;
    float smallest = 3 * Platform::Pi;
    for (const int index : nodeList[EndNodeIndex]->EList) {
        const float angle = Util::CalcEdgeAngle(*this, edgeList[index], nodeList);
        // On a tie the first in EList stays. With an empty EList, NextEdgeIndex keeps its old
        // value.
        if (angle < smallest) {
            smallest = angle;
            next = &edgeList[index];
            NextEdgeIndex = index;
        }
    }
    return next;
}

}  // namespace RoadSystem
