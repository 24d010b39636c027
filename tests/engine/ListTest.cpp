/*
 * Tests List<int>, a singly linked chain of pointers walked from head through next, by checking
 * its head, tail, cursor and count fields after append, popFront, remove and clear. The items are
 * addresses of stack ints, so each check compares pointers or the values behind them. items()
 * turns the chain into a vector so that order can be compared in one expression.
 */
#include <gtest/gtest.h>

#include <vector>

#include "list/List.h"

namespace {

// Reads the chain from head along next and dereferences each item, so the result shows order and
// values; tail and count are not consulted here and are checked on their own.
std::vector<int> items(const List<int>& list)
{
    std::vector<int> values;
    for (auto* node = list.head; node != nullptr; node = node->next)
        values.push_back(*node->item);
    return values;
}

TEST(List, AppendKeepsOrderAndTail)
{
    int a = 1, b = 2, c = 3;
    List<int> list;
    EXPECT_EQ(list.count, 0);
    list.append(&a);
    list.append(&b);
    list.append(&c);
    EXPECT_EQ(items(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.tail->item, &c);
    // After each append the cursor stands on the new tail.
    EXPECT_EQ(list.cursor, list.tail);
}

TEST(List, PopFrontHandsOutItemsAndEmptiesTheTail)
{
    int a = 1, b = 2;
    List<int> list;
    list.append(&a);
    list.append(&b);
    int* item = nullptr;
    ASSERT_TRUE(list.popFront(item));
    EXPECT_EQ(item, &a);
    ASSERT_TRUE(list.popFront(item));
    EXPECT_EQ(item, &b);
    // Taking out the last item leaves both ends null, and popFront then reports false.
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.count, 0);
    EXPECT_FALSE(list.popFront(item));

    // An emptied list appends as a new one does.
    list.append(&a);
    EXPECT_EQ(items(list), (std::vector<int>{1}));
}

TEST(List, RemoveUnlinksTheFirstNodeCarryingThatObject)
{
    struct Case {
        int removed;
        std::vector<int> left;
    };
    // The same object is appended twice, so removing values[0] takes out only its first node: {1,
    // 2, 3, 1} becomes {2, 3, 1}, and the tail still carries the second copy.
    for (const Case& test : {Case{0, {2, 3, 1}}, Case{1, {1, 3, 1}}, Case{2, {1, 2, 1}}}) {
        int values[] = {1, 2, 3};
        List<int> list;
        list.append(&values[0]);
        list.append(&values[1]);
        list.append(&values[2]);
        list.append(&values[0]); // the same object twice
        EXPECT_EQ(list.remove(&values[test.removed]), &values[test.removed]);
        EXPECT_EQ(items(list), test.left);
        EXPECT_EQ(list.count, 3);
        EXPECT_EQ(*list.tail->item, test.left.back());
    }
}

TEST(List, RemovingTheLastNodeMovesTheTailBack)
{
    int a = 1, b = 2, c = 3;
    List<int> list;
    list.append(&a);
    list.append(&b);
    EXPECT_EQ(list.remove(&b), &b);
    // With b gone the tail is a's node, so appending c links after a and gives {1, 3}.
    EXPECT_EQ(list.tail->item, &a);
    list.append(&c);
    EXPECT_EQ(items(list), (std::vector<int>{1, 3}));
}

TEST(List, RemovingAnAbsentItemChangesNothing)
{
    int a = 1, absent = 9;
    List<int> list;
    // Removing from an empty list, or removing an address no node carries, returns nullptr and
    // leaves count alone.
    EXPECT_EQ(list.remove(&absent), nullptr);
    list.append(&a);
    EXPECT_EQ(list.remove(&absent), nullptr);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.remove(&a), &a);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

TEST(List, ClearLeavesTheItemsAlone)
{
    int a = 1, b = 2;
    List<int> list;
    list.append(&a);
    list.append(&b);
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    // clear resets count and head, and the ints the nodes pointed to keep their values.
    EXPECT_EQ(a + b, 3);
}

} // namespace
