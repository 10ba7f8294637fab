#pragma once

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

// The (x, node) entries of a node set in the order its bisection puts them.
// Pipe ends come in drawing order, so most land in the middle of the index:
// the entries are held in chunks, and an insertion moves the entries of one
// chunk instead of half the index. Each node appears once (its index into
// the set is the second of its entry).
class CNodeXIndex {
public:
    using Entry = std::pair<double, int>;

    // Reads the entries from a position on, one after another, at the cost
    // of a step each (the lookups of a node walk a run of near x values).
    class Cursor {
    public:
        Cursor(const CNodeXIndex& index, std::size_t position);
        bool AtEnd() const { return m_chunk >= m_index->m_chunks.size(); }
        const Entry& operator*() const { return m_index->m_chunks[m_chunk].entries[m_offset]; }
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
    // The first of the wanted nodes met when walking from the position while
    // the entries' x lie within the tolerance of x; -1 when the walk leaves
    // them or the index first. Chunks without a wanted node are passed by
    // their extent, so the cost does not grow with the length of the walk.
    int FirstWanted(std::size_t position, double x, double tolerance, const std::vector<int>& wanted) const;

private:
    struct Chunk {
        std::vector<Entry> entries;
        double lowest = std::numeric_limits<double>::infinity();  // the extent of the entries' x
        double highest = -std::numeric_limits<double>::infinity();
        bool holdsNan = false;  // NaN stays out of the extent and is near nothing
        std::size_t id = 0;     // for the nodes to name it by, wherever it moves
    };

    std::size_t ChunkAt(std::size_t position) const;
    void SplitChunk(std::size_t chunk);
    static void Widen(Chunk& chunk, const Entry& entry);
    // Extent and holder of every entry of a chunk, anew.
    void Refile(Chunk& chunk);
    void FileIn(Chunk& chunk, const Entry& entry);
    std::size_t ChunkOf(int node) const { return m_chunkAt[m_chunkOf[static_cast<std::size_t>(node)]]; }
    bool HoldsAny(std::size_t chunk, const std::vector<int>& wanted) const;

    std::vector<Chunk> m_chunks;
    std::vector<std::size_t> m_starts;   // position of each chunk's first entry
    std::vector<std::size_t> m_chunkOf;  // by node: the id of the chunk holding its entry
    std::vector<std::size_t> m_chunkAt;  // by chunk id: its place among the chunks
    std::size_t m_size = 0;
};
