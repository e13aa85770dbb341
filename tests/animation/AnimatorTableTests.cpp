/*
 * Checks a table that owns animators by integer id: lookup of live, removed and unknown ids,
 * adding after removals, and walks in id order, one of which also shows entries ahead of their
 * turn. The fixture adds and removes whole ranges of ids. Each entry carries its own id, so a
 * lookup or walk that lands on the wrong one shows up as a wrong number.
 */
#include <gmock/gmock.h>

#include "animation/AnimatorTable.h"

namespace QM_AnimationSystem {
namespace {

using testing::ElementsAre;

struct Marked {
    int Id;
};

class AnimatorTableTest : public testing::Test {
protected:
    void Add(int first, int last) {
        for (int id = first; id <= last; ++id) {
            Table.Add(id, std::make_unique<Marked>(Marked{id}));
        }
    }

    void Remove(int first, int last) {
        for (int id = first; id <= last; ++id) {
            Table.Remove(id);
        }
    }

    /// The id of the animator found, 0 when there is none.
    int Found(int id) const {
        const Marked* animator = Table.Find(id);
        return animator ? animator->Id : 0;
    }

    std::vector<int> Walked() const {
        std::vector<int> ids;
        Table.ForEach([&](const Marked& animator) { ids.push_back(animator.Id); });
        return ids;
    }

    AnimatorTable<Marked> Table;
};

TEST_F(AnimatorTableTest, FindsEachLiveIdAndNoneThatWentOrNeverCame) {
    Add(1, 1200);
    Remove(2, 1100);
    // A second removal, an id never added and a negative id must all change nothing: 1200 added
    // less the 1099 from 2 to 1100 leaves 101.
    Table.Remove(2);
    Table.Remove(5000);
    Table.Remove(-1);

    EXPECT_EQ(Table.Count(), 101);
    for (const int id : {1, 1101, 1150, 1200}) {
        EXPECT_EQ(Found(id), id);
    }
    for (const int id : {0, 2, 255, 256, 700, 1100, 1201, 100000, -1, -256}) {
        EXPECT_EQ(Found(id), 0) << id;
    }
    EXPECT_EQ(Walked().size(), 101u);
    EXPECT_EQ(Walked().front(), 1);
    EXPECT_EQ(Walked().back(), 1200);
}

TEST_F(AnimatorTableTest, IdsThatComeAfterTheirNeighboursWentAreFound) {
    Add(1, 3);
    Remove(1, 3);
    Add(4, 5);
    Remove(4, 4);
    Add(6, 6);

    EXPECT_EQ(Found(3), 0);
    EXPECT_EQ(Found(5), 5);
    EXPECT_EQ(Found(6), 6);
    EXPECT_THAT(Walked(), ElementsAre(5, 6));

    Table.Clear();
    EXPECT_EQ(Found(5), 0);
    EXPECT_EQ(Table.Count(), 0);
    Add(7, 7);
    EXPECT_EQ(Found(7), 7);
}

TEST_F(AnimatorTableTest, LookingAheadWalksAllInOrderAndShowsEachLiveOneTheDistanceBefore) {
    Add(1, 8);
    Remove(3, 4);
    std::vector<std::pair<char, int>> calls;
    // An 'a' marks the call made ahead, a 'v' the visit itself. At place 3 nothing is left to
    // visit, but 5 is shown; at place 5 first 7 is shown, then 5 visited. Ids 1 and 2 get no 'a',
    // as no place lies two before them.
    Table.ForEachLookingAhead<2>(
        [&](const Marked& animator) { calls.emplace_back('a', animator.Id); },
        [&](const Marked& animator) { calls.emplace_back('v', animator.Id); });

    // The gaps left by 3 and 4 still count in the distance.
    EXPECT_THAT(calls, ElementsAre(std::pair('v', 1), std::pair('v', 2), std::pair('a', 5),
                                   std::pair('a', 6), std::pair('a', 7), std::pair('v', 5),
                                   std::pair('a', 8), std::pair('v', 6), std::pair('v', 7),
                                   std::pair('v', 8)));
}

}  // namespace
}  // namespace QM_AnimationSystem
