/*
 * Keeps an ordered list of entries in chunks, so that an insertion in the middle moves few of
 * them. The order comes from the positions the caller gives; nothing here sorts or checks it.
 * m_starts turns a position into a chunk, while m_chunkOf and m_chunkAt lead from a node through a
 * stable chunk id to the chunk's present place. insert and SplitChunk must keep these tables in
 * step with m_chunks, as FirstWanted and Cursor index through them without checks.
 */
#include "main/topology/CNodeXIndex.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// Large enough that the chunk starts stay a short list, small enough that
// moving a chunk's entries costs less than finding the chunk.
constexpr std::size_t kNodeXChunkSplitSize = 512;
}  // namespace

std::size_t CNodeXIndex::ChunkAt(std::size_t position) const
{
    // The chunk wanted is the one before the first start beyond the position: with starts 0, 256
    // and 600, position 256 gives chunk 1. The first start is 0, so the subtraction cannot
    // underflow once a chunk exists; on an empty index this must not be called.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return static_cast<std::size_t>(std::distance(m_starts.begin(), after)) - 1;
}

const CNodeXIndex::Entry& CNodeXIndex::operator[](std::size_t position) const
{
    const std::size_t chunk = ChunkAt(position);
    return m_chunks[chunk].entries[position - m_starts[chunk]];
}

void CNodeXIndex::insert(std::size_t position, const Entry& entry)
{
    if (m_chunks.empty()) {
        m_chunks.emplace_back();
        m_starts.push_back(0);
        // The first chunk has id 0 and place 0, which relies on m_chunkAt being empty whenever
        // m_chunks is.
        m_chunkAt.push_back(0);
    }
    // The end of the index belongs to the last chunk.
    const std::size_t chunk = position >= m_size ? m_chunks.size() - 1 : ChunkAt(position);
    std::vector<Entry>& entries = m_chunks[chunk].entries;
    // A position past the end is cut back to an append.
    const std::size_t offset = std::min(position - m_starts[chunk], entries.size());
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(offset), entry);
    FileIn(m_chunks[chunk], entry);
    for (std::size_t later = chunk + 1; later < m_starts.size(); ++later)
        ++m_starts[later];
    ++m_size;
    if (entries.size() >= kNodeXChunkSplitSize)
        SplitChunk(chunk);
}

// At 512 entries the chunk keeps the first 256 and a new one right after it takes the rest. The
// new chunk's id is the next free slot of m_chunkAt.
void CNodeXIndex::SplitChunk(std::size_t chunk)
{
    Chunk upper;
    upper.id = m_chunkAt.size();
    m_chunkAt.push_back(chunk + 1);
    std::vector<Entry>& lower = m_chunks[chunk].entries;
    const std::size_t half = lower.size() / 2;
    upper.entries.assign(lower.begin() + static_cast<std::ptrdiff_t>(half), lower.end());
    lower.resize(half);
    // An extent can only be widened entry by entry, so both halves are measured anew; for the
    // upper half this also files its nodes under the new id.
    Refile(m_chunks[chunk]);
    Refile(upper);
    m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(chunk + 1), m_starts[chunk] + half);
    // This may reallocate m_chunks, so the reference lower must not be used from here on.
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunk + 1), std::move(upper));
    // Chunks behind the new one moved up a place. Their nodes name them by id, so one update per
    // chunk is enough.
    for (std::size_t later = chunk + 2; later < m_chunks.size(); ++later)
        m_chunkAt[m_chunks[later].id] = later;
}

void CNodeXIndex::Widen(Chunk& chunk, const Entry& entry)
{
    // NaN would slip through min and max unnoticed, so it is flagged for FirstWanted to end the
    // walk on.
    if (std::isnan(entry.first)) {
        chunk.holdsNan = true;
        return;
    }
    chunk.lowest = std::min(chunk.lowest, entry.first);
    chunk.highest = std::max(chunk.highest, entry.first);
}

void CNodeXIndex::Refile(Chunk& chunk)
{
    chunk.lowest = std::numeric_limits<double>::infinity();
    chunk.highest = -std::numeric_limits<double>::infinity();
    chunk.holdsNan = false;
    for (const Entry& entry : chunk.entries)
        FileIn(chunk, entry);
}

void CNodeXIndex::FileIn(Chunk& chunk, const Entry& entry)
{
    Widen(chunk, entry);
    const auto node = static_cast<std::size_t>(entry.second);
    if (node >= m_chunkOf.size())
        m_chunkOf.resize(node + 1);
    m_chunkOf[node] = chunk.id;
}

bool CNodeXIndex::HoldsAny(std::size_t chunk, const std::vector<int>& wanted) const
{
    return std::ranges::any_of(wanted, [&](int node) { return ChunkOf(node) == chunk; });
}

// Every wanted node must already have been inserted, as ChunkOf looks it up unchecked. The order
// of wanted does not matter: the walk decides which node is first.
int CNodeXIndex::FirstWanted(std::size_t position, double x, double tolerance, const std::vector<int>& wanted) const
{
    if (position >= m_size || wanted.empty())
        return -1;
    const std::size_t first = ChunkAt(position);
    std::size_t last = 0;
    // Beyond the last chunk holding a wanted node there is nothing left to find.
    for (const int node : wanted)
        last = std::max(last, ChunkOf(node));
    const auto near = [x, tolerance](double value) { return std::fabs(value - x) < tolerance; };
    for (std::size_t chunk = first; chunk <= last; ++chunk) {
        const Chunk& current = m_chunks[chunk];
        // The first chunk is read entry by entry even without a wanted node: its extent also
        // covers entries before the position, which are not on the walk.
        if (chunk != first && !HoldsAny(chunk, wanted)) {
            // Every entry of a passed chunk is on the walk: one far x ends it.
            if (current.holdsNan || !near(current.lowest) || !near(current.highest))
                return -1;
            continue;
        }
        const std::size_t from = chunk == first ? position - m_starts[chunk] : 0;
        for (auto entry = current.entries.begin() + static_cast<std::ptrdiff_t>(from); entry != current.entries.end(); ++entry) {
            // A far x or a NaN ends the walk even if a wanted node stands behind it.
            if (!near(entry->first))
                return -1;
            if (std::ranges::find(wanted, entry->second) != wanted.end())
                return entry->second;
        }
    }
    return -1;
}

// The cursor keeps a pointer and a place in the chunks, so the index must outlive it and stay
// unchanged while it is used.
CNodeXIndex::Cursor::Cursor(const CNodeXIndex& index, std::size_t position) : m_index(&index)
{
    if (position >= index.m_size) {
        m_chunk = index.m_chunks.size();
        return;
    }
    m_chunk = index.ChunkAt(position);
    m_offset = position - index.m_starts[m_chunk];
    SkipEmptyChunks();
}

void CNodeXIndex::Cursor::Next()
{
    ++m_offset;
    SkipEmptyChunks();
}

void CNodeXIndex::Cursor::SkipEmptyChunks()
{
    while (m_chunk < m_index->m_chunks.size() && m_offset >= m_index->m_chunks[m_chunk].entries.size()) {
        ++m_chunk;
        m_offset = 0;
    }
}

void CNodeXIndex::clear()
{
    m_chunks.clear();
    m_starts.clear();
    m_chunkOf.clear();
    m_chunkAt.clear();
    m_size = 0;
}
