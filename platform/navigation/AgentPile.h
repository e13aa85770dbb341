#pragma once

#include <span>
#include <vector>

#include "platform/navigation/GridMember.h"
#include "platform/navigation/NearestAgents.h"

namespace Platform::Navigation {

/// The agents of one crowded cell of the grid in a tree of boxes, so that the nearest few to a
/// point are found without visiting every one of thousands that stand on or about one spot. The
/// boxes are those of the positions at the build; the tree lives until the grid's next rebuild.
class AgentPile {
public:
    /// `first` is the place in the grid's order of the first agent; the others follow it.
    void Build(std::span<const GridMember> agents, int first);

    /// Calls `offer(member, order)` for each agent of a box that `nearest` might still take from,
    /// nearer boxes first; `offer` may take one and so narrow the search.
    template <typename Offer>
    void Search(Vector2 centre, const NearestAgents& nearest, Offer& offer) const {
        if (!m_entries.empty()) {
            SearchBox(0, 0, m_entries.size(), m_boxes[0].DistanceSquared(centre), centre, nearest,
                      offer);
        }
    }

private:
    struct Entry {
        GridMember Member;
        int Order;
    };

    /// A box holds no point nearer to the centre, nor any place earlier than FirstOrder.
    struct Box {
        Vector2 Low;
        Vector2 High;
        int FirstOrder;

        /// Never more than the squared distance, as the crowd works it out, of a point inside.
        float DistanceSquared(Vector2 centre) const {
            const Vector2 outside(Outside(centre.x, Low.x, High.x),
                                  Outside(centre.y, Low.y, High.y));
            return LengthSquared(outside);
        }

        static float Outside(float value, float low, float high) {
            return value < low ? low - value : value > high ? value - high : 0.0f;
        }
    };

    static constexpr size_t LeafSize = 16;

    static size_t Left(size_t box) { return 2 * box + 1; }

    void BuildBox(size_t box, size_t begin, size_t end);

    template <typename Offer>
    void SearchBox(size_t box, size_t begin, size_t end, float distanceSquared, Vector2 centre,
                   const NearestAgents& nearest, Offer& offer) const {
        if (!nearest.MightTake(distanceSquared, m_boxes[box].FirstOrder)) {
            return;
        }
        if (end - begin <= LeafSize) {
            for (size_t i = begin; i < end; ++i) {
                offer(m_entries[i].Member, m_entries[i].Order);
            }
            return;
        }
        const size_t middle = begin + (end - begin) / 2;
        const size_t left = Left(box);
        const float toLeft = m_boxes[left].DistanceSquared(centre);
        const float toRight = m_boxes[left + 1].DistanceSquared(centre);
        if (toRight < toLeft) {
            SearchBox(left + 1, middle, end, toRight, centre, nearest, offer);
            SearchBox(left, begin, middle, toLeft, centre, nearest, offer);
        } else {
            SearchBox(left, begin, middle, toLeft, centre, nearest, offer);
            SearchBox(left + 1, middle, end, toRight, centre, nearest, offer);
        }
    }

    std::vector<Entry> m_entries;
    /// The box of entries from begin to end has two halves: the first from begin to the middle,
    /// the second from there to end.
    std::vector<Box> m_boxes;
};

}  // namespace Platform::Navigation
