/*
 * Converts a whole map to bytes and back. SaveToFile writes what ToFileBytes composes;
 * LoadFromFile checks the header and passes the bytes to LoadFromBytes, where ReadContent fills a
 * separate map and swaps it in only after every check has passed. ToFileBytes and ReadContent must
 * agree field by field in order and type, so a change to one needs the same change in the other.
 * The drawing names come last so that they can be replaced without touching the rest, and the
 * stamp covers only the bytes before them.
 */
#include "main/topology/CTopologyMap.h"

#include "common/base/CFileUtil.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/InputFile.h"
#include "host/platform/Path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <type_traits>

// Layout: "tpg\0", version 1, then nodes, edges, entity records, routes,
// the grid, the mappings and the drawing file names; little-endian, no
// padding. Counts are int32 followed by their items.

namespace {

// "tpg" and a zero byte, read as a little-endian int32.
constexpr std::uint32_t kTopologyMagic = 't' | ('p' << 8) | ('g' << 16);
// Compared for equality when reading, so raising it turns away every file written with the earlier
// number.
constexpr std::int32_t kTopologyVersion = 1;
// Limits rows times columns, which come from the file as plain numbers and not through GetCount. A
// grid of 1000 by 1000 is just allowed.
constexpr double kTopologyMaxCells = 1000000.0;

struct TopologyFileCloser {
    // unique_ptr calls this only for a non-null pointer, so a stream that failed to open never
    // reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TopologyFilePtr = std::unique_ptr<std::FILE, TopologyFileCloser>;

// Appends fields to a memory stream; CFileUtil writes the narrow texts.
class TopologyFileWriter {
public:
    TopologyFileWriter() : m_file(open_memstream(&m_buffer, &m_size)) {}
    ~TopologyFileWriter()
    {
        // Closing the stream updates the buffer, so it goes first.
        m_file.reset();
        // The buffer of open_memstream belongs to the caller and comes from malloc, hence free; a
        // null pointer does no harm here.
        std::free(m_buffer);
    }

    // Null when the stream could not be opened. Callers test this once before the first Put,
    // because the Put methods do not.
    std::FILE* File() const { return m_file.get(); }
    template <class T> void Put(T value)
    {
        // Enums are refused, which is why ToFileBytes casts m_kind to a fixed-width integer. The
        // value's own bytes are written, so its type decides the width in the file and ReadContent
        // must call Get with a type of the same size.
        static_assert(std::is_arithmetic_v<T>);
        std::fwrite(&value, sizeof value, 1, m_file.get());
    }
    void PutCount(std::size_t count) { Put(static_cast<std::int32_t>(count)); }
    void PutIndexes(const std::vector<std::int32_t>& indexes)
    {
        PutCount(indexes.size());
        for (std::int32_t index : indexes)
            Put(index);
    }
    // Length in UTF-16 units, then the units and a terminating 0.
    void PutWide(const std::wstring& text)
    {
        std::u16string units;
        for (wchar_t c : text) {
            const auto code = static_cast<char32_t>(c);
            // Units below 0x10000 go out as they are; a larger code is split into a surrogate
            // pair. For 0x1F600 the remainder is 0xF600: its upper bits 0x3D give 0xD83D and its
            // lower ten bits 0x200 give 0xDE00.
            if (code < 0x10000) {
                units.push_back(static_cast<char16_t>(code));
            } else {
                units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
            }
        }
        PutCount(units.size());
        for (char16_t unit : units)
            Put(static_cast<std::uint16_t>(unit));
        Put(std::uint16_t{0});
    }
    void PutNarrow(const std::wstring& text) { CFileUtil::WriteString(m_file.get(), text); }
    std::string Bytes()
    {
        // m_buffer and m_size are only brought up to date by a flush or a close, so both this
        // method and Size flush before reading them.
        std::fflush(m_file.get());
        return std::string(m_buffer, m_size);
    }
    std::size_t Size()
    {
        std::fflush(m_file.get());
        return m_size;
    }

private:
    // The stream holds the addresses of these two members, so the writer has to stay where it was
    // made. They are declared before m_file because members are initialised in that order; the
    // other way round, their null and zero would overwrite what opening the stream had set.
    char* m_buffer = nullptr;
    std::size_t m_size = 0;
    TopologyFilePtr m_file;
};

// Reads fields from a file held in memory; every count is checked against
// the bytes left, so a damaged count can neither read past the end nor ask
// for more memory than the file could describe.
class TopologyFileReader {
public:
    // fmemopen reads the string's own storage, so bytes must outlive the reader and must not be
    // resized meanwhile. Empty input counts as a failed read from the start.
    explicit TopologyFileReader(std::string& bytes)
        : m_size(bytes.size()), m_file(bytes.empty() ? nullptr : fmemopen(bytes.data(), bytes.size(), "rb")), m_ok(m_file != nullptr) {}

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return BytesLeft() == 0; }
    std::size_t Position() const { return m_size - BytesLeft(); }
    // Failure is sticky: after one short read every later call returns zero without touching the
    // stream. ReadContent can therefore read long groups of fields and ask Ok once at the end.
    template <class T> T Get()
    {
        T value{};
        if (m_ok && std::fread(&value, sizeof value, 1, m_file.get()) != 1)
            m_ok = false;
        return value;
    }
    // A count of items of at least itemSize bytes each.
    std::size_t GetCount(std::size_t itemSize)
    {
        const std::int32_t count = Get<std::int32_t>();
        // Dividing the bytes left avoids the overflow that multiplying the count could cause. With
        // 100 bytes left and items of 28 bytes, 3 is accepted and 4 fails. A failed count is
        // returned as 0, so the caller's resize and loop do nothing.
        if (count < 0 || static_cast<std::size_t>(count) > BytesLeft() / itemSize)
            m_ok = false;
        return m_ok ? static_cast<std::size_t>(count) : 0;
    }
    std::vector<std::int32_t> GetIndexes()
    {
        std::vector<std::int32_t> indexes(GetCount(sizeof(std::int32_t)));
        for (std::int32_t& index : indexes)
            index = Get<std::int32_t>();
        return indexes;
    }
    std::wstring GetWide()
    {
        const std::size_t count = GetCount(sizeof(std::uint16_t));
        std::u16string units;
        // Runs to count inclusive to take in the terminating 0, which the stored length leaves
        // out.
        for (std::size_t i = 0; i <= count && m_ok; ++i)
            units.push_back(static_cast<char16_t>(Get<std::uint16_t>()));
        // m_ok is tested first because units can be empty after a failure, and back() needs an
        // element.
        if (!m_ok || units.back() != 0) {
            m_ok = false;
            return {};
        }
        units.pop_back();
        std::wstring text;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char16_t unit = units[i];
            // Only a high surrogate followed by a low one is joined: 0xD83D and 0xDE00 give
            // 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate on its own is kept as a single
            // character.
            if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
                text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
                ++i;
            } else {
                text.push_back(static_cast<wchar_t>(unit));
            }
        }
        return text;
    }
    std::wstring GetNarrow()
    {
        std::wstring text;
        if (m_ok && !CFileUtil::ReadString(m_file.get(), text))
            m_ok = false;
        return text;
    }

private:
    std::size_t BytesLeft() const
    {
        // Without a stream, or when ftell fails, the answer is 0 bytes left. AtEnd is then true,
        // so it says nothing about success unless Ok is true as well.
        const long at = m_file ? std::ftell(m_file.get()) : -1;
        return at < 0 || static_cast<std::size_t>(at) > m_size ? 0 : m_size - static_cast<std::size_t>(at);
    }

    std::size_t m_size;
    TopologyFilePtr m_file;
    // Declared after m_file because its first value is a test of m_file.
    bool m_ok;
};

// The whole file, once its header names a topology file of this version:
// the header is looked at before the rest is read, and the rest is read only
// up to the most a project's map may hold.
CTopologyMap::FileRead ReadTopologyFileBytes(const std::wstring& path, std::string& bytes)
{
    cad::InputFile file(cad::fsPath(cad::resolvePath(path)));
    if (!file.isOpen())
        return CTopologyMap::FileRead::unopened;
    std::uint32_t magic = 0;
    std::int32_t version = 0;
    // A file shorter than the four bytes of the magic is also reported as notTopology; one that
    // ends within the version counts as otherVersion.
    if (!file.readFully(reinterpret_cast<char*>(&magic), sizeof magic) || magic != kTopologyMagic)
        return CTopologyMap::FileRead::notTopology;
    if (!file.readFully(reinterpret_cast<char*>(&version), sizeof version) || version != kTopologyVersion)
        return CTopologyMap::FileRead::otherVersion;
    // bytes has to start at the file's first byte, because ReadContent reads the header again. A
    // failed readAll is reported as unopened.
    return file.readAll(bytes, CTopologyMap::kMostFileBytes) ? CTopologyMap::FileRead::read : CTopologyMap::FileRead::unopened;
}

// FNV-1a over the bytes, then their count: stable across builds and machines.
std::string FileStampOf(std::string_view graphAndRoutes)
{
    std::uint64_t hash = 14695981039346656037ull;
    // The loop variable is unsigned so that a byte of 0x80 or more is not sign-extended into the
    // upper bits of the hash.
    for (const unsigned char byte : graphAndRoutes)
        hash = (hash ^ byte) * 1099511628211ull;
    // Holds 16 hex digits, a dash, up to 20 digits of a 64-bit size and the final zero, 38
    // characters at most.
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%016llx-%zu", static_cast<unsigned long long>(hash), graphAndRoutes.size());
    return stamp;
}

// The drawing file names, the file's last part.
void PutDrawingFiles(TopologyFileWriter& out, const std::vector<std::wstring>& files)
{
    // Used both for a full save and for a rename, so the tail has the same form in either case.
    out.PutCount(files.size());
    for (const std::wstring& file : files)
        out.PutNarrow(file);
}

}  // namespace

bool CTopologyMap::SaveToFile(const std::wstring& path) const
{
    std::string stamp;
    // An empty result means the memory stream could not be opened; nothing is written then and an
    // existing file stays as it is. The stamp is not needed here.
    const std::string bytes = ToFileBytes(stamp);
    return !bytes.empty() && cad::writeFileAtomically(cad::resolvePath(path), bytes);
}

// stamp is set only on success, and it describes the bytes up to the drawing names.
std::string CTopologyMap::ToFileBytes(std::string& stamp) const
{
    TopologyFileWriter out;
    if (out.File() == nullptr)
        return {};
    // Comes before the edges are written, since their m_routeKeys are read below.
    SettleRouteMarks();
    out.Put(kTopologyMagic);
    out.Put(kTopologyVersion);
    out.PutCount(m_nodes.size());
    for (const CNodeData& node : m_nodes) {
        out.Put(node.m_x);
        out.Put(node.m_y);
        out.Put(node.m_z);
        out.Put(node.m_flag);
        out.Put(node.m_drawing);
        out.PutIndexes(node.m_edges);
        out.PutIndexes(node.m_entities);
    }
    out.PutCount(m_edges.size());
    for (const CEdgeData& edge : m_edges) {
        out.Put(static_cast<std::int32_t>(edge.m_kind));
        out.Put(edge.m_start);
        out.Put(edge.m_end);
        out.Put(edge.m_length);
        out.PutIndexes(edge.m_entities);
        out.PutCount(edge.m_routeKeys.size());
        for (const std::wstring& key : edge.m_routeKeys)
            out.PutWide(key);
    }
    out.PutCount(m_entities.size());
    for (const CEntityData& entity : m_entities) {
        const std::uint64_t handle = entity.m_handle.value();
        // The 64-bit handle is stored as two halves, the low one first: 0x10000002A becomes 0x2A
        // and then 1. ReadContent joins them again by shifting the second half up 32 bits.
        out.Put(static_cast<std::uint32_t>(handle & 0xFFFFFFFFu));
        out.Put(static_cast<std::uint32_t>(handle >> 32));
        out.Put(entity.m_drawing);
        out.Put(entity.m_mergedInto);
        out.PutIndexes(entity.m_nodes);
        out.PutIndexes(entity.m_edges);
    }
    out.PutCount(m_routes.GetCount());
    // Key order makes the bytes, and so the stamp, independent of the order in which the routes
    // were added.
    for (const CTopologyRouteStore::Entry* entry : m_routes.InKeyOrder()) {
        const CTopologyRouteStore::Route& route = entry->second;
        out.PutNarrow(entry->first);
        out.PutNarrow(route.text);
        out.Put(route.length);
        out.PutCount(route.path.size());
        for (std::size_t i = 0; i < route.path.size(); ++i) {
            // Each step of a path is stored as its node number together with a point; on reading,
            // the points go to route.points, one for each entry of route.path.
            const cad::Point3d point = CTopologyRouteStore::PointAt(route, i, m_nodes);
            out.Put(route.path[i]);
            out.Put(point.x);
            out.Put(point.y);
            out.Put(point.z);
        }
    }
    // In m_extents the x range is [0] to [1] and the y range [2] to [3], while the file has both
    // minimums first and then both maximums.
    for (double value : {m_extents[0], m_extents[2], m_extents[1], m_extents[3], m_cellSize, m_margin})
        out.Put(value);
    out.Put(m_rows);
    out.Put(m_columns);
    // No count is written for the cells, as the reader works it out from rows and columns. Exactly
    // that many lists must therefore follow; where m_cells is shorter, empty ones fill the gap.
    const std::size_t cellCount = static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns);
    for (std::size_t i = 0; i < cellCount; ++i)
        out.PutIndexes(i < m_cells.size() ? m_cells[i] : std::vector<std::int32_t>{});
    out.PutCount(m_mappings.size());
    for (const CDrawingMapping& mapping : m_mappings) {
        for (double value : {mapping.m_drawingMinX, mapping.m_drawingMinY, mapping.m_drawingMaxX, mapping.m_drawingMaxY,
                 mapping.m_topologyMinX, mapping.m_topologyMinY, mapping.m_topologyMaxX, mapping.m_topologyMaxY})
            out.Put(value);
        out.Put(mapping.m_scale);
    }
    // Marks where the names begin, before their count is written, and so the end of the stamped
    // part. ReadContent takes namesAt at the same place.
    const std::size_t namesAt = out.Size();
    PutDrawingFiles(out, m_drawingFiles);
    std::string bytes = out.Bytes();
    stamp = FileStampOf(std::string_view(bytes).substr(0, namesAt));
    return bytes;
}

CTopologyMap::FileRead CTopologyMap::LoadFromFile(const std::wstring& path)
{
    std::string bytes;
    if (const FileRead header = ReadTopologyFileBytes(path, bytes); header != FileRead::read)
        return header;
    return LoadFromBytes(std::move(bytes));
}

CTopologyMap::FileRead CTopologyMap::LoadFromBytes(std::string bytes)
{
    std::size_t namesAt = 0;
    const FileRead read = ReadContent(bytes, namesAt);
    // Set only after a successful read, from the same range of bytes as in ToFileBytes, so a file
    // just saved gives the same stamp when loaded. After a failure the earlier stamp and content
    // remain.
    if (read == FileRead::read)
        m_readStamp = FileStampOf(std::string_view(bytes).substr(0, namesAt));
    return read;
}

// Gives nothing when the bytes do not form a valid map. Otherwise only the names at the end are
// written anew, and since all bytes before them are kept, the stamp of the file does not change.
std::optional<std::string> CTopologyMap::WithDrawingFileRenamed(std::string bytes, const std::wstring& from,
                                                               const std::wstring& to)
{
    CTopologyMap map;
    std::size_t namesAt = 0;
    if (map.ReadContent(bytes, namesAt) != FileRead::read)
        return std::nullopt;
    map.RenameDrawingFile(from, to);
    TopologyFileWriter names;
    if (names.File() == nullptr)
        return std::nullopt;
    PutDrawingFiles(names, map.m_drawingFiles);
    // Cuts off the old names together with their count; the new tail starts with a count of its
    // own.
    bytes.resize(namesAt);
    return bytes + names.Bytes();
}

// Everything is read into fresh, so this map is unchanged unless the result is read. namesAt has a
// meaning only in that case.
CTopologyMap::FileRead CTopologyMap::ReadContent(std::string& bytes, std::size_t& namesAt)
{
    TopologyFileReader in(bytes);
    const auto magic = in.Get<std::uint32_t>();
    if (!in.Ok() || magic != kTopologyMagic)
        return FileRead::notTopology;
    if (in.Get<std::int32_t>() != kTopologyVersion || !in.Ok())
        return FileRead::otherVersion;
    CTopologyMap fresh;
    // Smallest records: a node 38 bytes, an edge 28, an entity 24, a route 24, a mapping 68.
    fresh.m_nodes.resize(in.GetCount(38));
    for (CNodeData& node : fresh.m_nodes) {
        node.m_x = in.Get<double>();
        node.m_y = in.Get<double>();
        node.m_z = in.Get<double>();
        node.m_flag = in.Get<std::uint8_t>();
        node.m_drawing = in.Get<std::int16_t>();
        node.m_edges = in.GetIndexes();
        node.m_entities = in.GetIndexes();
    }
    fresh.m_edges.resize(in.GetCount(28));
    for (CEdgeData& edge : fresh.m_edges) {
        edge.m_kind = static_cast<TopologyEdgeKind>(in.Get<std::int32_t>());
        edge.m_start = in.Get<std::int32_t>();
        edge.m_end = in.Get<std::int32_t>();
        edge.m_length = in.Get<double>();
        edge.m_entities = in.GetIndexes();
        // The shortest key takes 6 bytes: an int32 length and the terminating 16-bit zero.
        edge.m_routeKeys.resize(in.GetCount(6));
        for (std::wstring& key : edge.m_routeKeys)
            key = in.GetWide();
    }
    fresh.m_entities.resize(in.GetCount(24));
    for (CEntityData& entity : fresh.m_entities) {
        const std::uint64_t low = in.Get<std::uint32_t>();
        const std::uint64_t high = in.Get<std::uint32_t>();
        entity.m_handle = cad::Handle(low | (high << 32));
        entity.m_drawing = in.Get<std::int32_t>();
        entity.m_mergedInto = in.Get<std::int32_t>();
        entity.m_nodes = in.GetIndexes();
        entity.m_edges = in.GetIndexes();
    }
    const std::size_t routeCount = in.GetCount(24);
    // The test of Ok ends the loop at the first failed read instead of adding empty routes up to
    // the stored count.
    for (std::size_t r = 0; r < routeCount && in.Ok(); ++r) {
        const std::wstring key = in.GetNarrow();
        CTopologyRouteStore::Route route;
        route.text = in.GetNarrow();
        route.length = in.Get<double>();
        // Each step takes 28 bytes, an int32 node number and three doubles.
        route.path.resize(in.GetCount(28));
        for (std::int32_t& node : route.path) {
            node = in.Get<std::int32_t>();
            const double x = in.Get<double>(), y = in.Get<double>(), z = in.Get<double>();
            route.points.emplace_back(x, y, z);
        }
        // The first route of a key stays.
        const auto [stored, added] = fresh.m_routes.Emplace(key);
        if (added)
            *stored = std::move(route);
    }
    fresh.m_extents[0] = in.Get<double>();
    fresh.m_extents[2] = in.Get<double>();
    fresh.m_extents[1] = in.Get<double>();
    fresh.m_extents[3] = in.Get<double>();
    fresh.m_cellSize = in.Get<double>();
    fresh.m_margin = in.Get<double>();
    fresh.m_rows = in.Get<std::int32_t>();
    fresh.m_columns = in.Get<std::int32_t>();
    // The grid is checked before its numbers are used as a size, since a negative or huge product
    // must not reach resize. If the check fails, this part is skipped and the test after it
    // refuses the file.
    if (in.Ok() && fresh.IsGridConsistent()) {
        fresh.m_cells.resize(static_cast<std::size_t>(fresh.m_rows) * static_cast<std::size_t>(fresh.m_columns));
        for (std::vector<std::int32_t>& cell : fresh.m_cells)
            cell = in.GetIndexes();
        fresh.m_mappings.resize(in.GetCount(68));
        for (CDrawingMapping& mapping : fresh.m_mappings) {
            for (double* value : {&mapping.m_drawingMinX, &mapping.m_drawingMinY, &mapping.m_drawingMaxX, &mapping.m_drawingMaxY,
                     &mapping.m_topologyMinX, &mapping.m_topologyMinY, &mapping.m_topologyMaxX, &mapping.m_topologyMaxY})
                *value = in.Get<double>();
            mapping.m_scale = in.Get<std::int32_t>();
        }
        namesAt = in.Position();
        fresh.m_drawingFiles.resize(in.GetCount(5));
        for (std::wstring& file : fresh.m_drawingFiles)
            file = in.GetNarrow();
    }
    // Bytes left over after the names also make the file invalid. IsConsistent is asked last,
    // because it calls CellAt and so relies on a grid that has passed its own check.
    if (!in.Ok() || !in.AtEnd() || !fresh.IsGridConsistent() || !fresh.IsConsistent())
        return FileRead::notTopology;
    SwapContent(fresh);
    return FileRead::read;
}

// Accepts a grid only if its row and column counts follow from its extents and cell size. The
// product is formed in double so that two large int values cannot overflow.
bool CTopologyMap::IsGridConsistent() const
{
    if (m_rows < 0 || m_columns < 0 || static_cast<double>(m_rows) * m_columns > kTopologyMaxCells)
        return false;
    // A map without a grid passes here, but IsConsistent then accepts it only if it has no nodes,
    // as each node must lie in a cell.
    if (m_rows == 0 && m_columns == 0)
        return true;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(m_cellSize > 0) || !std::isfinite(m_cellSize))
        return false;
    // An x range of 0 to 95 with cells of 10 gives 9.5, rounded up to 10 columns. NaN extents fail
    // too, because NaN compares unequal to any count.
    const double rows = std::ceil((m_extents[3] - m_extents[2]) / m_cellSize);
    const double columns = std::ceil((m_extents[1] - m_extents[0]) / m_cellSize);
    return rows == m_rows && columns == m_columns;
}

// Checks that every stored index points into its list, so that later code can follow the links
// between nodes, edges, records and routes without testing them again.
bool CTopologyMap::IsConsistent() const
{
    const auto valid = [](const std::vector<std::int32_t>& indexes, std::size_t count) {
        return std::all_of(indexes.begin(), indexes.end(), [count](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < count; });
    };
    const std::size_t nodes = m_nodes.size(), edges = m_edges.size(), entities = m_entities.size();
    for (const CNodeData& node : m_nodes) {
        if (!valid(node.m_edges, edges) || !valid(node.m_entities, entities))
            return false;
    }
    for (const CEdgeData& edge : m_edges) {
        if (!valid({edge.m_start, edge.m_end}, nodes) || !valid(edge.m_entities, entities))
            return false;
    }
    for (const CEntityData& entity : m_entities) {
        // For m_mergedInto -1 is the one negative value allowed; the indexes in the lists must be
        // 0 or more.
        if (!valid(entity.m_nodes, nodes) || !valid(entity.m_edges, edges) || entity.m_mergedInto < -1
            || entity.m_mergedInto >= static_cast<std::int64_t>(entities))
            return false;
    }
    for (const CTopologyRouteStore::Entry* entry : m_routes.InKeyOrder()) {
        if (!valid(entry->second.path, nodes))
            return false;
    }
    // Every node in exactly one cell, the cell of its own point.
    std::vector<char> filed(nodes, 0);
    for (std::size_t cell = 0; cell < m_cells.size(); ++cell) {
        for (std::int32_t node : m_cells[cell]) {
            // The filed mark catches a node that is listed twice, be it in two cells or in the
            // same one.
            if (node < 0 || static_cast<std::size_t>(node) >= nodes || filed[static_cast<std::size_t>(node)])
                return false;
            filed[static_cast<std::size_t>(node)] = 1;
            // CellAt returns the address of the cell for a point, so comparing addresses shows
            // whether the node is listed where a search by its coordinates would look.
            if (CellAt(m_nodes[static_cast<std::size_t>(node)].m_x, m_nodes[static_cast<std::size_t>(node)].m_y) != &m_cells[cell])
                return false;
        }
    }
    // A mark still at 0 belongs to a node that no cell lists.
    return std::all_of(filed.begin(), filed.end(), [](char f) { return f != 0; });
}

// A new member that belongs to the stored content has to be added here, or a load would leave its
// old value in place. m_readStamp is not exchanged; LoadFromBytes sets it afterwards.
void CTopologyMap::SwapContent(CTopologyMap& other)
{
    m_nodes.swap(other.m_nodes);
    m_edges.swap(other.m_edges);
    m_routeMarks.swap(other.m_routeMarks);
    m_routeMarkText.swap(other.m_routeMarkText);
    m_routeMarkKeyEnds.swap(other.m_routeMarkKeyEnds);
    m_entities.swap(other.m_entities);
    m_routes.Swap(other.m_routes);
    std::swap(m_extents, other.m_extents);
    std::swap(m_cellSize, other.m_cellSize);
    std::swap(m_rows, other.m_rows);
    std::swap(m_columns, other.m_columns);
    m_cells.swap(other.m_cells);
    std::swap(m_margin, other.m_margin);
    m_mappings.swap(other.m_mappings);
    m_drawingFiles.swap(other.m_drawingFiles);
    // The path work and the pair table were made for the content that has just been swapped out,
    // so they are dropped and not exchanged.
    FreePathWork();
    m_pairEdges.clear();
    m_pairEdgeCount = 0;
}

// Records are appended, so earlier indexes stay valid, but references into m_entities may not
// survive the call.
int CTopologyMap::AddEntity(const CEntityData& entity)
{
    m_entities.push_back(entity);
    return static_cast<int>(m_entities.size() - 1);
}
