/*
 * Sorts nodes that carry nothing but a name and checks the resulting order. The table covers
 * letter case, non-ASCII names and an empty list; the second test compares pointers, because equal
 * names cannot show which node came first.
 */
#include "SortByName.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Sorted(const std::vector<std::string>& names)
{
    // A deque keeps its elements in place as it grows at the end; a vector could move them and
    // leave the list's pointers dangling.
    std::deque<TDirNode> nodes;
    std::vector<TDirNode*> list;
    for (const std::string& name : names) {
        nodes.emplace_back().name = name;
        list.push_back(&nodes.back());
    }
    SortByName(list);
    std::vector<std::string> out;
    for (const TDirNode* node : list)
        out.push_back(node->name);
    return out;
}

using Names = std::vector<std::string>;

TEST(SortByName, LettersFirstThenCase)
{
    const struct {
        Names in;
        Names out;
    } cases[] = {
        {{"Beta", "alpha", "Gamma"}, {"alpha", "Beta", "Gamma"}},
        {{"B.wshp", "a.wshp", "A.wshp", "b.wshp"}, {"a.wshp", "A.wshp", "b.wshp", "B.wshp"}},
        {{"心形.wshp", "Zebra.wshp", "apple.wshp"}, {"apple.wshp", "Zebra.wshp", "心形.wshp"}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sorted(c.in), c.out);
}

TEST(SortByName, LaterOfEqualNamesComesFirstAndNullsAreDropped)
{
    TDirNode first, second, other;
    first.name = second.name = "same";
    other.name = "other";
    std::vector<TDirNode*> list{&first, nullptr, &other, &second};
    SortByName(list);
    // Read backwards without the null, the list is second, other, first; the stable sort moves
    // other ahead and keeps second before first.
    EXPECT_EQ(list, (std::vector<TDirNode*>{&other, &second, &first}));
}

}  // namespace
