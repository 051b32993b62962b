/*
 * Checks a list that threads its elements through a link inside them. The tests cover order, the
 * skipping of deleted elements, and walks that go on while elements are taken out or moved to
 * another list. The items are locals, and each test clears its lists before it returns.
 */
#include "base/list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item {
    int id = 0;
    bool deleted = false;
    ListLink<Item> link;
};
using Items = List<Item, &Item::link>;

std::vector<int> ids(const Items& list) {
    std::vector<int> out;
    for (Item& item : list) out.push_back(item.id);
    return out;
}

TEST(List, KeepsInsertionOrderAndSkipsDeleted) {
    Item a, b, c;
    a.id = 1, b.id = 2, c.id = 3;
    Items list;
    list.push_back(b);
    list.push_front(a);
    list.push_back(c);
    b.deleted = true;
    EXPECT_THAT(ids(list), testing::ElementsAre(1, 3));
    // The size still counts the deleted element, which the walk alone passes over.
    EXPECT_EQ(list.size(), 3u);
    list.clear();
}

TEST(List, AWalkSurvivesTheRemovalOfAnyElement) {
    Item items[5];
    Items list, other;
    for (int i = 0; i < 5; ++i) {
        items[i].id = i;
        list.push_back(items[i]);
    }
    std::vector<int> seen;
    for (Item& item : list) {
        seen.push_back(item.id);
        if (item.id == 0) list.remove(items[1]);  // the next one
        if (item.id == 2) {                       // itself, moved elsewhere
            list.remove(item);
            other.push_back(item);
        }
    }
    // 1 was removed before the walk reached it, and after 2 moved away the walk goes on to 3
    // instead of following it into the other list.
    EXPECT_THAT(seen, testing::ElementsAre(0, 2, 3, 4));
    EXPECT_THAT(ids(list), testing::ElementsAre(0, 3, 4));
    EXPECT_THAT(ids(other), testing::ElementsAre(2));
    list.clear();
    other.clear();
}

TEST(List, NestedWalksOfOneListStayValid) {
    Item items[3];
    Items list;
    for (int i = 0; i < 3; ++i) items[i].id = i, list.push_back(items[i]);
    int pairs = 0;
    for (Item& outer : list)
        for (Item& inner : list) {
            ++pairs;
            // Both walks stand on element 0 here, so both have to step past the removed 1.
            if (outer.id == 0 && inner.id == 0) list.remove(items[1]);
        }
    EXPECT_EQ(pairs, 4);  // outer 0 sees 0 and 2, and so does outer 2
    list.clear();
}

}  // namespace
