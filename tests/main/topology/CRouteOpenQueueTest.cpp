#include "main/topology/CRouteOpenQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <queue>
#include <random>
#include <vector>

namespace {

using Key = CRouteOpenQueue::Key;
using Reference = std::priority_queue<Key, std::vector<Key>, std::greater<Key>>;

constexpr unsigned kSerialBits = 20;

// Keys put in as the route search puts them, each made unique by a serial
// in its low bits: mostly a little above the last key taken out, often
// level with it in the high half (equal distances), now and then below it
// (a zero-length link lowering a node that entered earlier). Every key must
// come out in the order of an ordinary priority queue.
TEST(CRouteOpenQueueTest, KeysComeOutLeastFirstHoweverTheyArePutIn)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<int> percent(0, 99);
        std::uniform_int_distribution<std::uint64_t> step(1, 1000);
        CRouteOpenQueue queue;
        Reference reference;
        Key last = Key{0xC000000000000000ull} << 64;
        std::uint64_t serial = 0;
        const auto unique = [&serial](Key above) { return (above >> kSerialBits << kSerialBits) | Key{++serial}; };
        for (int operation = 0; operation < 20000; ++operation) {
            const int kind = percent(random);
            if (kind < 45 || reference.empty()) {
                Key key = 0;
                if (kind < 25)
                    key = unique(last + (Key{step(random)} << 64));
                else if (kind < 40)
                    key = unique(last + (Key{step(random)} << kSerialBits));
                else
                    key = unique(last - (Key{step(random)} << kSerialBits));
                queue.Push(key);
                reference.push(key);
                continue;
            }
            ASSERT_FALSE(queue.IsEmpty());
            last = queue.Pop();
            ASSERT_TRUE(last == reference.top()) << operation;
            reference.pop();
        }
        while (!reference.empty()) {
            ASSERT_FALSE(queue.IsEmpty());
            ASSERT_TRUE(queue.Pop() == reference.top());
            reference.pop();
        }
        EXPECT_TRUE(queue.IsEmpty());
    }
}

TEST(CRouteOpenQueueTest, ClearedItStartsAgainFromNothing)
{
    CRouteOpenQueue queue;
    const Key high = Key{0xC000000000000000ull} << 64;
    for (Key key : {high | 9, high | 4, high | 7})
        queue.Push(key);
    EXPECT_TRUE(queue.Pop() == (high | 4));
    queue.Push(high | 2);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    // Keys below those taken out before the clearing are ordinary keys now.
    for (Key key : {high | 3, high | 1, high | 2})
        queue.Push(key);
    for (Key expected : {high | 1, high | 2, high | 3})
        EXPECT_TRUE(queue.Pop() == expected);
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
