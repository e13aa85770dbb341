#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "terrain/geometry/AABB.h"

namespace GraphicUtils {

template <typename T>
class QuadTree;

template <typename T>
struct Element {
    AABB Span;
    T Value{};

    /// The tree node that holds it; null while it is in no tree.
    QuadTree<T>* Parent = nullptr;
};

/// A node of a tree of boxes. An element sinks for as long as one quadrant holds all of it.
///
/// Searches try a node's own elements in order, then its quadrants from the fourth to the first.
template <typename T>
class QuadTree {
public:
    using Node = std::shared_ptr<Element<T>>;

    QuadTree(const AABB& span, int maxbucket, int maxdepth)
        : MaxBucket(maxbucket), MaxDepth(maxdepth), Span(span) {}
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;
    ~QuadTree() { Clear(); }

    bool IsPartitioned() const { return SubTrees[0] != nullptr; }

    /// The first quadrant of `span`, 1 to 4, that contains `test`; 0 when none does.
    static int Partition(const AABB& span, const AABB& test) {
        const std::array<AABB, 4> quadrants = QuadrantsOf(span);
        for (int i = 0; i < 4; ++i) {
            if (quadrants[i].Contains(test)) {
                return i + 1;
            }
        }
        return 0;
    }

    void AddNode(Node element) {
        if (!IsPartitioned() && std::cmp_greater_equal(Nodes.size(), MaxBucket) && MaxDepth >= 1) {
            Split();
        }
        if (const int quadrant = IsPartitioned() ? Partition(Span, element->Span) : 0) {
            SubTrees[quadrant - 1]->AddNode(std::move(element));
        } else {
            element->Parent = this;
            Nodes.push_back(std::move(element));
        }
    }

    /// The tree keeps its shape. Throws an InvalidOperationError for an element that is in none.
    void RemoveNode(Node element) {
        if (!element->Parent) {
            throw Platform::InvalidOperationError("The element is in no quadtree.");
        }
        std::erase(std::exchange(element->Parent, nullptr)->Nodes, element);
    }

    void Clear() {
        for (const Node& element : std::exchange(Nodes, {})) {
            if (element->Parent == this) {
                element->Parent = nullptr;
            }
        }
        SubTrees = {};
    }

    void GetAllNodesR(std::vector<Node>& all) const {
        all.insert(all.end(), Nodes.begin(), Nodes.end());
        if (IsPartitioned()) {
            for (const auto& subTree : SubTrees) {
                subTree->GetAllNodesR(all);
            }
        }
    }

    /// Sorts every element in anew, after their boxes have changed.
    void Reconstruct() {
        std::vector<Node> all;
        GetAllNodesR(all);
        Clear();
        for (Node& element : all) {
            AddNode(std::move(element));
        }
    }

    /// Calls back for each element that intersects `box`, until a call returns false.
    void QueryAABB(const std::function<bool(const Node&)>& callback, const AABB& box) const {
        Search([&](const AABB& span) { return span.Intersects(box); }, callback);
    }

    bool CheckAABBIntersect(const AABB& box) const {
        return First([&](const AABB& span) { return span.Intersects(box); }) != nullptr;
    }

    std::vector<Node> GetAllAABBIntersects(const AABB& box) const {
        std::vector<Node> found;
        const auto collect = [&](const Node& element) {
            found.push_back(element);
            return true;
        };
        QueryAABB(collect, box);
        return found;
    }

    /// Of those, the ones whose centre lies in `box`.
    std::vector<Node> GetAllAABBContainsNode(const AABB& box) const {
        std::vector<Node> found = GetAllAABBIntersects(box);
        std::erase_if(found, [&](const Node& e) { return !box.ContainsPoint(e->Span.Center()); });
        return found;
    }

    /// The first element over the point, or null.
    Node GetNodeContains(Platform::Vector2 p) const {
        return First([&](const AABB& span) { return span.ContainsPoint(p); });
    }

    /// Elements that a leaf holds before it splits, and levels still allowed below this one.
    int MaxBucket;
    int MaxDepth;
    std::vector<Node> Nodes;
    AABB Span;

    /// Null until it splits.
    std::array<std::unique_ptr<QuadTree>, 4> SubTrees;

private:
    static std::array<AABB, 4> QuadrantsOf(const AABB& span) {
        return {span.Q1(), span.Q2(), span.Q3(), span.Q4()};
    }

    void Split() {
        const std::array<AABB, 4> quadrants = QuadrantsOf(Span);
        for (int i = 0; i < 4; ++i) {
            SubTrees[i] = std::make_unique<QuadTree>(quadrants[i], MaxBucket, MaxDepth - 1);
        }
        for (Node& element : std::exchange(Nodes, {})) {
            AddNode(std::move(element));
        }
    }

    void Search(const auto& meets, const auto& goesOn) const {
        std::vector<const QuadTree*> stack{this};
        while (!stack.empty()) {
            const QuadTree& tree = *stack.back();
            stack.pop_back();
            if (!meets(tree.Span)) {
                continue;
            }
            for (const Node& element : tree.Nodes) {
                if (meets(element->Span) && !goesOn(element)) {
                    return;
                }
            }
            for (size_t i = 0; tree.IsPartitioned() && i < tree.SubTrees.size(); ++i) {
                stack.push_back(tree.SubTrees[i].get());
            }
        }
    }

    Node First(const auto& meets) const {
        Node first;
        Search(meets, [&](const Node& element) {
            first = element;
            return false;
        });
        return first;
    }
};

}  // namespace GraphicUtils
