#include "main/topology/CNodeXIndex.h"

#include <gtest/gtest.h>

#include <cstddef>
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

}  // namespace
