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
// (a zero-length link lowering a node that entered earlier). The least key
// is taken out on its own or replaced by a new key, as a settled node's
// first neighbour replaces it. Every key must come out in the order of an
// ordinary priority queue.
TEST(CRouteOpenQueueTest, KeysComeOutLeastFirstHoweverTheyArePutIn)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<int> percent(0, 99);
        std::uniform_int_distribution<std::uint64_t> step(1, 1000);
        CRouteOpenQueue queue;
        queue.Reserve(20000);
        Reference reference;
        Key last = Key{0xC000000000000000ull} << 64;
        std::uint64_t serial = 0;
        const auto unique = [&serial](Key above) { return (above >> kSerialBits << kSerialBits) | Key{++serial}; };
        const auto newKey = [&](int kind) {
            if (kind < 60)
                return unique(last + (Key{step(random)} << 64));
            if (kind < 90)
                return unique(last + (Key{step(random)} << kSerialBits));
            return unique(last - (Key{step(random)} << kSerialBits));
        };
        for (int operation = 0; operation < 20000; ++operation) {
            const int kind = percent(random);
            if (kind < 45 || reference.empty()) {
                const Key key = newKey(percent(random));
                queue.Push(key);
                reference.push(key);
                continue;
            }
            ASSERT_FALSE(queue.IsEmpty());
            last = queue.Top();
            ASSERT_TRUE(last == reference.top()) << operation;
            reference.pop();
            if (kind < 80) {
                queue.PopTop();
                continue;
            }
            const Key key = newKey(percent(random));
            queue.ReplaceTop(key);
            reference.push(key);
        }
        while (!reference.empty()) {
            ASSERT_FALSE(queue.IsEmpty());
            ASSERT_TRUE(queue.Top() == reference.top());
            queue.PopTop();
            reference.pop();
        }
        EXPECT_TRUE(queue.IsEmpty());
    }
}

// Keys of an earlier search, below every new one, must neither come out nor
// stand in the way of the new keys.
TEST(CRouteOpenQueueTest, ClearedItStartsAgainFromNothing)
{
    CRouteOpenQueue queue;
    queue.Reserve(8);
    const Key high = Key{0xC000000000000000ull} << 64;
    for (Key key : {high | 5, high | 1, high | 4, high | 2, high | 3})
        queue.Push(key);
    EXPECT_TRUE(queue.Top() == (high | 1));
    queue.PopTop();
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    for (Key key : {high | 9, high | 7, high | 8})
        queue.Push(key);
    for (Key expected : {high | 7, high | 8, high | 9}) {
        ASSERT_FALSE(queue.IsEmpty());
        EXPECT_TRUE(queue.Top() == expected);
        queue.PopTop();
    }
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
