#pragma once

#include <cstddef>
#include <vector>

// The open list of the route search: unique 128-bit keys, the least first,
// as a 4-ary heap (half as deep as a binary one, the four children side by
// side in memory). Keys compare as single integers, so that the many equal
// distances of a cable network cost no branch: the least of four children
// is picked by selections that the compiler keeps free of branches. Unique
// keys come out in the order of their values however the heap is arranged.
class CRouteOpenQueue {
public:
    using Key = unsigned __int128;

    bool IsEmpty() const { return m_keys.empty(); }
    void Clear() { m_keys.clear(); }

    void Push(Key key)
    {
        m_keys.push_back(key);
        Key* const heap = m_keys.data();
        std::size_t at = m_keys.size() - 1;
        while (at > 0) {
            const std::size_t parent = (at - 1) / kArity;
            if (!(key < heap[parent]))
                break;
            heap[at] = heap[parent];
            at = parent;
        }
        heap[at] = key;
    }

    // The last key goes down from the root along the least children until
    // it is before them.
    Key Pop()
    {
        const Key top = m_keys.front();
        const Key last = m_keys.back();
        m_keys.pop_back();
        const std::size_t size = m_keys.size();
        Key* const heap = m_keys.data();
        std::size_t at = 0;
        for (std::size_t first = 1; first < size; first = at * kArity + 1) {
            const std::size_t least = first + LeastChild(heap + first, size - first);
            if (!(heap[least] < last))
                break;
            heap[at] = heap[least];
            at = least;
        }
        if (size != 0)
            heap[at] = last;
        return top;
    }

private:
    static constexpr std::size_t kArity = 4;

    // The place of the least of the children (at most four of them there).
    static std::size_t LeastChild(const Key* children, std::size_t count)
    {
        if (count >= kArity) {
            const std::size_t left = children[1] < children[0] ? 1 : 0;
            const std::size_t right = children[3] < children[2] ? 3 : 2;
            return children[right] < children[left] ? right : left;
        }
        std::size_t least = 0;
        for (std::size_t child = 1; child < count; ++child)
            least = children[child] < children[least] ? child : least;
        return least;
    }

    std::vector<Key> m_keys;
};
