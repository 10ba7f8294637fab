#include "main/topology/CNodeXIndex.h"

#include <algorithm>
#include <iterator>

namespace {
// Large enough that the chunk starts stay a short list, small enough that
// moving a chunk's entries costs less than finding the chunk.
constexpr std::size_t kNodeXChunkSplitSize = 512;
}  // namespace

std::size_t CNodeXIndex::ChunkAt(std::size_t position) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return static_cast<std::size_t>(std::distance(m_starts.begin(), after)) - 1;
}

const CNodeXIndex::Entry& CNodeXIndex::operator[](std::size_t position) const
{
    const std::size_t chunk = ChunkAt(position);
    return m_chunks[chunk][position - m_starts[chunk]];
}

void CNodeXIndex::insert(std::size_t position, const Entry& entry)
{
    if (m_chunks.empty()) {
        m_chunks.emplace_back();
        m_starts.push_back(0);
    }
    // The end of the index belongs to the last chunk.
    const std::size_t chunk = position >= m_size ? m_chunks.size() - 1 : ChunkAt(position);
    std::vector<Entry>& entries = m_chunks[chunk];
    const std::size_t offset = std::min(position - m_starts[chunk], entries.size());
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(offset), entry);
    for (std::size_t later = chunk + 1; later < m_starts.size(); ++later)
        ++m_starts[later];
    ++m_size;
    if (entries.size() >= kNodeXChunkSplitSize)
        SplitChunk(chunk);
}

void CNodeXIndex::SplitChunk(std::size_t chunk)
{
    std::vector<Entry>& entries = m_chunks[chunk];
    const std::size_t half = entries.size() / 2;
    std::vector<Entry> upper(entries.begin() + static_cast<std::ptrdiff_t>(half), entries.end());
    entries.resize(half);
    const std::size_t upperStart = m_starts[chunk] + half;
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunk + 1), std::move(upper));
    m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(chunk + 1), upperStart);
}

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
    while (m_chunk < m_index->m_chunks.size() && m_offset >= m_index->m_chunks[m_chunk].size()) {
        ++m_chunk;
        m_offset = 0;
    }
}

void CNodeXIndex::clear()
{
    m_chunks.clear();
    m_starts.clear();
    m_size = 0;
}
