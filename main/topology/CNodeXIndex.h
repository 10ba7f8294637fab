#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The (x, node) entries of a node set in the order its bisection puts them.
// Pipe ends come in drawing order, so most land in the middle of the index:
// the entries are held in chunks, and an insertion moves the entries of one
// chunk instead of half the index.
class CNodeXIndex {
public:
    using Entry = std::pair<double, int>;

    // Reads the entries from a position on, one after another, at the cost
    // of a step each (the lookups of a node walk a run of near x values).
    class Cursor {
    public:
        Cursor(const CNodeXIndex& index, std::size_t position);
        bool AtEnd() const { return m_chunk >= m_index->m_chunks.size(); }
        const Entry& operator*() const { return m_index->m_chunks[m_chunk][m_offset]; }
        void Next();

    private:
        void SkipEmptyChunks();

        const CNodeXIndex* m_index;
        std::size_t m_chunk = 0;
        std::size_t m_offset = 0;
    };

    std::size_t size() const { return m_size; }
    const Entry& operator[](std::size_t position) const;
    // Before the entry at the position; at size(), after the last one.
    void insert(std::size_t position, const Entry& entry);
    void clear();

private:
    std::size_t ChunkAt(std::size_t position) const;
    void SplitChunk(std::size_t chunk);

    std::vector<std::vector<Entry>> m_chunks;
    std::vector<std::size_t> m_starts;  // position of each chunk's first entry
    std::size_t m_size = 0;
};
