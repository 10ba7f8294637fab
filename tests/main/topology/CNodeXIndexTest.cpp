#include "main/topology/CNodeXIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

namespace {

// The index must read back exactly as a plain vector given the same
// insertions: at the front, at the end and anywhere between, across many
// chunk splits, and again after it is cleared.
TEST(CNodeXIndexTest, ReadsBackAsAVectorGivenTheSameInsertions)
{
    CNodeXIndex index;
    std::mt19937 random(11);
    for (int round = 0; round < 2; ++round) {
        std::vector<CNodeXIndex::Entry> expected;
        for (int i = 0; i < 6000; ++i) {
            std::size_t position = 0;
            switch (i % 4) {
            case 0: position = expected.size(); break;
            case 1: position = 0; break;
            default: position = std::uniform_int_distribution<std::size_t>(0, expected.size())(random); break;
            }
            const CNodeXIndex::Entry entry{i * 0.5, i};
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(position), entry);
            index.insert(position, entry);
        }
        ASSERT_EQ(index.size(), expected.size());
        for (std::size_t position = 0; position < expected.size(); ++position)
            ASSERT_EQ(index[position], expected[position]) << "round " << round << ", position " << position;
        std::size_t read = 1234;
        for (CNodeXIndex::Cursor entry(index, read); !entry.AtEnd(); entry.Next(), ++read)
            ASSERT_EQ(*entry, expected[read]) << "round " << round << ", cursor at " << read;
        EXPECT_EQ(read, expected.size());
        EXPECT_TRUE(CNodeXIndex::Cursor(index, expected.size()).AtEnd());
        index.clear();
        EXPECT_EQ(index.size(), 0u);
    }
}

// The rule FirstWanted answers by, on a plain vector: walk from the position
// while x stays within the tolerance and take the first wanted node.
int WalkedAnswer(const std::vector<CNodeXIndex::Entry>& entries, std::size_t position, double x, double tolerance,
                 const std::vector<int>& wanted)
{
    for (; position < entries.size() && std::fabs(entries[position].first - x) < tolerance; ++position)
        if (std::ranges::find(wanted, entries[position].second) != wanted.end())
            return entries[position].second;
    return -1;
}

// Long runs of one x across many chunks, broken now and then by an x just
// at the tolerance, a far x or NaN: walks pass whole chunks, end inside one,
// and start after, before or between the wanted nodes.
TEST(CNodeXIndexTest, FirstWantedAnswersAsTheWalk)
{
    const double tolerance = 0.01;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> xs{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0099, -0.0099, 0.005};
    const std::vector<double> breaks{0.01, -0.01, 3.0, nan};
    std::mt19937 random(5);
    CNodeXIndex index;
    std::vector<CNodeXIndex::Entry> expected;
    for (int i = 0; i < 5000; ++i) {
        const double x = random() % 600 == 0 ? breaks[random() % breaks.size()] : xs[random() % xs.size()];
        const std::size_t position = std::uniform_int_distribution<std::size_t>(0, expected.size())(random);
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(position), {x, i});
        index.insert(position, {x, i});
    }
    const std::vector<double> queried{0.0, 0.0, 0.005, -0.005, 0.01, nan};
    std::uniform_int_distribution<int> node(0, 4999);
    for (int query = 0; query < 3000; ++query) {
        const double x = queried[random() % queried.size()];
        const std::size_t position = std::uniform_int_distribution<std::size_t>(0, expected.size())(random);
        std::vector<int> wanted(1 + random() % 3);
        std::ranges::generate(wanted, [&] { return node(random); });
        // Half the queries want a node some way ahead, often chunks away.
        if (query % 2 == 0 && position < expected.size())
            wanted[0] = expected[std::min(expected.size() - 1, position + random() % 1500)].second;
        ASSERT_EQ(index.FirstWanted(position, x, tolerance, wanted), WalkedAnswer(expected, position, x, tolerance, wanted))
            << "query " << query << " from " << position << " at x " << x;
    }
    EXPECT_EQ(index.FirstWanted(0, 0.0, tolerance, {}), -1);
}

}  // namespace
