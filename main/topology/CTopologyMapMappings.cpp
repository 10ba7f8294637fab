/*
 * Lays the drawings' windows out in one topology plane, stacked upward in the order they are
 * appended, and converts points between a drawing and that plane. One drawing index ties the parts
 * together: it selects the mapping in m_mappings, the name in m_drawingFiles, and is what a node
 * keeps as its m_drawing. Mappings have to be appended before points can be converted or nodes
 * found from a drawing's point. The route getters walk a stored path node by node and use the same
 * mappings to give its points back in drawing coordinates.
 */
#include "main/topology/CTopologyMap.h"

#include <algorithm>

namespace {
constexpr double kDrawingStackGap = 10.0;
constexpr double kMappingGridSpare = 10.0;
constexpr double kUsableDrawingCoordinate = 1e15;

// ".\plan.dwg" and "./plan.dwg" name plan.dwg.
std::wstring WithoutCurrentFolderPrefix(const std::wstring& name)
{
    if (name.size() >= 2 && name[0] == L'.' && (name[1] == L'\\' || name[1] == L'/'))
        return name.substr(2);
    return name;
}
}  // namespace

// The window's size is multiplied by scale / 1000, and its lower edge goes 10 above the top of the
// one before, with the same left edge. At scale 100 a window 50000 by 30000 becomes 5000 by 3000;
// if it starts at y 0, the next one starts at y 3010. The mapping is appended whatever the result,
// which only tells whether the corners lie within 1e15, so that the indices stay in step with the
// calls.
bool CTopologyMap::AppendDrawingMapping(const cad::Point3d& drawingMin, const cad::Point3d& drawingMax, std::int32_t scale)
{
    CDrawingMapping mapping;
    mapping.m_drawingMinX = drawingMin.x;
    mapping.m_drawingMinY = drawingMin.y;
    mapping.m_drawingMaxX = drawingMax.x;
    mapping.m_drawingMaxY = drawingMax.y;
    mapping.m_scale = scale;
    if (!m_mappings.empty()) {
        mapping.m_topologyMinX = m_mappings.back().m_topologyMinX;
        mapping.m_topologyMinY = m_mappings.back().m_topologyMaxY + kDrawingStackGap;
    }
    mapping.m_topologyMaxX = mapping.m_topologyMinX + (drawingMax.x - drawingMin.x) * scale / 1000.0;
    mapping.m_topologyMaxY = mapping.m_topologyMinY + (drawingMax.y - drawingMin.y) * scale / 1000.0;
    m_mappings.push_back(mapping);
    return drawingMin.x >= -kUsableDrawingCoordinate && drawingMin.y >= -kUsableDrawingCoordinate
        && drawingMax.x <= kUsableDrawingCoordinate && drawingMax.y <= kUsableDrawingCoordinate;
}

// Since the windows are stacked upward, the first one gives the lowest y and the last one the
// highest. Their widths differ, so x needs the pass over all of them. Without mappings the extents
// stay as they are.
void CTopologyMap::SetGridExtentsFromMappings()
{
    if (m_mappings.empty())
        return;
    double minX = m_mappings.front().m_topologyMinX, maxX = m_mappings.front().m_topologyMaxX;
    for (const CDrawingMapping& mapping : m_mappings) {
        minX = std::min(minX, mapping.m_topologyMinX);
        maxX = std::max(maxX, mapping.m_topologyMaxX);
    }
    SetExtents(minX - kMappingGridSpare, maxX + kMappingGridSpare, m_mappings.front().m_topologyMinY - kMappingGridSpare,
        m_mappings.back().m_topologyMaxY + kMappingGridSpare);
}

// The lowest index wins if more than one window contains the point; -1 means that none does.
int CTopologyMap::FindMappingAt(double x, double y) const
{
    for (std::size_t i = 0; i < m_mappings.size(); ++i) {
        if (m_mappings[i].Contains(x, y))
            return static_cast<int>(i);
    }
    return -1;
}

// A drawing without a mapping gives the point back unchanged, so a caller that must tell the two
// cases apart has to ask HasMapping itself, as FindNode does.
cad::Point3d CTopologyMap::ToTopologyPoint(int drawing, const cad::Point3d& point) const
{
    return HasMapping(drawing) ? m_mappings[static_cast<std::size_t>(drawing)].ToTopology(point) : point;
}

cad::Point2d CTopologyMap::ToTopologyPoint2d(int drawing, const cad::Point2d& point) const
{
    return ToTopologyPoint(drawing, cad::Point3d(point.x, point.y, 0.0)).convert2d();
}

bool CTopologyMap::IsInsideGrid(double x, double y) const
{
    // The extents are held as min x, max x, min y, max y, and a point on the border counts as
    // inside.
    return x >= m_extents[0] && x <= m_extents[1] && y >= m_extents[2] && y <= m_extents[3];
}

cad::Point3d CTopologyMap::ToDrawingPoint(int drawing, const cad::Point3d& point) const
{
    return HasMapping(drawing) ? m_mappings[static_cast<std::size_t>(drawing)].ToDrawing(point) : point;
}

// The node index is not checked here, so the caller must pass a valid one. The conversion goes by
// the node's own drawing.
cad::Point3d CTopologyMap::GetNodePoint(int node, bool toDrawing) const
{
    const CNodeData& data = m_nodes[static_cast<std::size_t>(node)];
    return toDrawing ? ToDrawingPoint(data.m_drawing, data.GetPoint()) : data.GetPoint();
}

int CTopologyMap::FindNode(const cad::Point3d& point, int drawing) const
{
    // Without this test the unconverted point would be looked up as if it were a topology point
    // and could hit a node of another drawing.
    if (!HasMapping(drawing))
        return -1;
    const cad::Point3d mapped = ToTopologyPoint(drawing, point);
    return FindNodeAt(mapped.x, mapped.y, mapped.z);
}

// The prefix is taken off on the way in because GetDrawingFileIndex compares whole names exactly.
void CTopologyMap::SetDrawingFiles(const std::vector<std::wstring>& files)
{
    m_drawingFiles.clear();
    for (const std::wstring& file : files)
        m_drawingFiles.push_back(WithoutCurrentFolderPrefix(file));
}

// The new name takes the old one's position, so the drawing indices held by the nodes stay valid.
bool CTopologyMap::RenameDrawingFile(const std::wstring& from, const std::wstring& to)
{
    const int index = GetDrawingFileIndex(WithoutCurrentFolderPrefix(from));
    if (index < 0)
        return false;
    m_drawingFiles[static_cast<std::size_t>(index)] = WithoutCurrentFolderPrefix(to);
    return true;
}

// The comparison is exact, case included, and a leading ".\" is not removed here; callers do that
// first. Of equal names the first is found.
int CTopologyMap::GetDrawingFileIndex(const std::wstring& name) const
{
    const auto found = std::find(m_drawingFiles.begin(), m_drawingFiles.end(), name);
    return found == m_drawingFiles.end() ? -1 : static_cast<int>(found - m_drawingFiles.begin());
}

bool CTopologyMap::GetLinkRoutePoints(const std::wstring& key, cad::Point3dArray& points) const
{
    points.clear();
    const CTopologyRouteStore::Entry* stored = m_routes.Find(key);
    if (stored == nullptr)
        return false;
    // Each point is in the coordinates of its own node's drawing, so neighbouring points of a
    // route across two drawings do not share one frame.
    for (std::int32_t node : stored->second.path)
        points.push_back(GetNodePoint(node, true));
    return true;
}

bool CTopologyMap::GetLinkRoutePointsInDrawing(const std::wstring& key, const std::wstring& drawingFile, cad::Point3dArray& points) const
{
    points.clear();
    const CTopologyRouteStore::Entry* stored = m_routes.Find(key);
    if (stored == nullptr)
        return false;
    // A name of two characters is left alone, so that ".\" does not turn into an empty name.
    const std::wstring name = drawingFile.size() >= 3 ? WithoutCurrentFolderPrefix(drawingFile) : drawingFile;
    const int drawing = GetDrawingFileIndex(name);
    // For a name that is not in the list the whole route is given in topology coordinates. For a
    // listed drawing only the nodes on it are given, in its own coordinates, so the result can be
    // empty although the route exists.
    for (std::int32_t node : stored->second.path) {
        const CNodeData& data = m_nodes[static_cast<std::size_t>(node)];
        if (drawing < 0)
            points.push_back(data.GetPoint());
        else if (data.m_drawing == drawing)
            points.push_back(ToDrawingPoint(drawing, data.GetPoint()));
    }
    return true;
}
