#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The open list of the route search: unique 128-bit keys, the least first,
// as a 4-ary heap (half as deep as a binary one, the four children side by
// side in memory). Keys compare as single integers, so that the many equal
// distances of a cable network cost no branch: the least of four children
// is picked by selections of values, free of branches. Unique keys come out
// in the order of their values however the heap is arranged.
//
// The least key is read in place and taken out on its own or replaced by a
// new key: a search settling a node mostly opens a neighbour next, and
// putting that key at the root costs one walk down the heap instead of a
// walk down for the last key and one up for the new.
//
// The slots past the heap hold the greatest key, which no search makes (its
// node would be -1), so that every key has four children to compare, the
// missing ones never least: going down the heap needs no count of children.
class CRouteOpenQueue {
public:
    using Key = unsigned __int128;

    bool IsEmpty() const { return m_size == 0; }
    void Clear()
    {
        std::fill(m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(m_size), kPast);
        m_size = 0;
    }

    // Room for that many keys at once; the other calls never check for
    // room, so that they stay small enough to be inlined into the search.
    void Reserve(std::size_t count)
    {
        if (m_slots.size() < count + kArity)
            m_slots.resize(count + kArity, kPast);
    }

    // Needs room for one more key.
    void Push(Key key)
    {
        Key* const heap = m_slots.data();
        std::size_t at = m_size++;
        while (at > 0) {
            const std::size_t parent = (at - 1) / kArity;
            if (!(key < heap[parent]))
                break;
            heap[at] = heap[parent];
            at = parent;
        }
        heap[at] = key;
    }

    // The least key; needs a key.
    Key Top() const { return m_slots.front(); }

    // Takes the least key out.
    void PopTop()
    {
        const Key last = m_slots[--m_size];
        m_slots[m_size] = kPast;
        if (m_size != 0)
            SendDown(last);
    }

    // Takes the least key out and puts the key in.
    void ReplaceTop(Key key) { SendDown(key); }

private:
    static constexpr std::size_t kArity = 4;
    static constexpr Key kPast = ~Key{0};

    // Puts the key at the root and moves it down along the least children
    // until it is before them.
    void SendDown(Key key)
    {
        Key* const heap = m_slots.data();
        std::size_t at = 0;
        for (std::size_t first = 1; first < m_size; first = at * kArity + 1) {
            const Key* const children = heap + first;
            // The least of the four, its value and place chosen by selections.
            const bool secondLess = children[1] < children[0];
            Key least = secondLess ? children[1] : children[0];
            std::size_t leastAt = first + secondLess;
            const bool fourthLess = children[3] < children[2];
            const Key right = fourthLess ? children[3] : children[2];
            const bool rightLess = right < least;
            least = rightLess ? right : least;
            leastAt = rightLess ? first + 2 + fourthLess : leastAt;
            if (!(least < key))
                break;
            heap[at] = least;
            at = leastAt;
        }
        heap[at] = key;
    }

    // The heap is the first m_size slots; the rest hold kPast.
    std::vector<Key> m_slots;
    std::size_t m_size = 0;
};
