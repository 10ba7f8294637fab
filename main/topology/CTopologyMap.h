#pragma once

#include "main/topology/CCableData.h"
#include "main/topology/CDrawingMapping.h"
#include "main/topology/CEdgeData.h"
#include "main/topology/CEntityData.h"
#include "main/topology/CNodeData.h"
#include "main/topology/CPipeQuantity.h"
#include "main/topology/CPlaneTreeItem.h"
#include "main/topology/CRouteSearchTree.h"
#include "main/topology/CTopologyRouteStore.h"
#include "main/topology/CTopologyWorkItem.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CDrawingPen;
class CTopologyBuildLists;
struct CTopologyRun;
class OstrelCablePath;
class OstrelNodeLinkTree;

namespace cad {
class Database;
class Entity;
class Extents3d;
class LineSeg3d;
}  // namespace cad

// The connection graph of the cable-carrying network of one drawing or of
// several drawings stacked in one metric frame, with the stored routes of
// device links. The module's own map (GetInstance) is the one commands load,
// build, save and draw; a map of one's own (a test's, a scratch build's) is
// a map like any other, with a loaded flag of its own.
class CTopologyMap {
public:
    // The module's map.
    static CTopologyMap& GetInstance();
    // Whether the map holds the topology of the current project: set by a
    // load, a build or a drawing of the graph, cleared by a new project. A
    // rebuild or a file read keeps it.
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }

    CTopologyMap();
    CTopologyMap(const CTopologyMap&) = delete;
    CTopologyMap& operator=(const CTopologyMap&) = delete;
    virtual ~CTopologyMap();

    // Empties nodes, edges, entity records, routes, the grid and the extents;
    // drawing files and mappings stay.
    void ClearGraph();

    // --- extents and the node grid --------------------------------------
    // Minimum x, maximum x, minimum y, maximum y in topology coordinates.
    void SetExtents(double minX, double maxX, double minY, double maxY);
    // Widens the extents by the margin and makes the grid; an existing grid
    // is left as it is.
    void CreateGrid();
    void FreeGrid();
    bool HasGrid() const { return !m_cells.empty(); }
    double GetCellSize() const { return m_cellSize; }
    std::int32_t GetRowCount() const { return m_rows; }
    std::int32_t GetColumnCount() const { return m_columns; }
    // (row, column) of a point, truncated toward zero; may lie outside the grid.
    std::pair<long long, long long> GetCell(double x, double y) const;

    // --- nodes and edges -------------------------------------------------
    // The node at the same point (it takes the new node's flag) or a new one;
    // -1 when the point lies outside the grid.
    int AddNode(const CNodeData& node);
    int FindNodeAt(double x, double y, double z) const;
    std::vector<int> FindNodesInPlan(double x, double y) const;
    // Appends an edge and files it with both end nodes; its length is kept
    // to the micrometre.
    int AddEdge(const CEdgeData& edge);
    int AddEdgeBetween(int a, int b);
    int GetEdgeIndex(int a, int b) const;
    double GetEdgeLength(int edge) const { return m_edges[static_cast<std::size_t>(edge)].m_length; }
    void SortNodesByHeight(std::vector<int>& nodes) const;
    // Breadth-first, ten passes at most: the last flagged node of the first
    // pass that meets one.
    std::optional<int> FindFlaggedNodeNear(int node) const;
    bool IsNodeIndex(int node) const { return node >= 0 && static_cast<std::size_t>(node) < m_nodes.size(); }
    const std::vector<CNodeData>& GetNodes() const { return m_nodes; }
    const std::vector<CEdgeData>& GetEdges() const
    {
        if (!m_routeMarks.empty())
            SettleRouteMarks();
        return m_edges;
    }

    // --- joining the pieces of a build -------------------------------------
    // Adds the nodes of a local graph (reusing nodes at the same point) and,
    // when wanted, its edges filed under the entity record; local node i
    // becomes graph node result[i] (-1 when it lies outside the grid).
    std::vector<int> MergeLocalGraph(const std::vector<CNodeData>& nodes, const std::vector<CEdgeData>& edges,
        int entity, bool withEdges);
    // A local chain along the straight run from start to end (drawing points
    // of drawing 0), one node per plan distance from start, the height
    // interpolated along the run; edges of the given kind join neighbours.
    void AddRunChain(const cad::Point3d& start, const cad::Point3d& end, const std::vector<double>& distances,
        TopologyEdgeKind kind, std::vector<CNodeData>& nodes, std::vector<CEdgeData>& edges) const;
    // A link edge between the nodes at two topology points (made when
    // missing), unless one joins them already; the node at a takes the flag.
    // A non-null handle gets an entity record named by the edge.
    int AddLinkEdge(const cad::Point3d& a, const cad::Point3d& b, std::uint8_t flag, const cad::Handle& handle);
    // A link edge between two nodes; a negative length stands for their distance.
    int AddLinkEdgeBetween(int a, int b, double length);
    // For each stack point, the nodes above it in plan, lowest first: each
    // neighbouring pair (lower, upper) goes into the stack pairs.
    void AddStackPairs();
    void AddAttachPair(const cad::Point3d& tray, const cad::Point3d& device);
    void AddStackPoint(const cad::Point2d& point) { m_stackPoints.push_back(point); }
    const cad::Point3dArray& GetAttachPairs() const { return m_attachPairs; }
    const cad::Point3dArray& GetStackPairs() const { return m_stackPairs; }

    // --- building from drawings -------------------------------------------
    // Pipe end → the drawing point it is moved to, under the pipe's handle
    // text followed by "-Start" or "-End"; the first entry of a key stays.
    using RelocationMap = std::map<std::wstring, cad::Point3d>;
    // What a rebuild from the working drawing came to: a graph, a graph in
    // the frame of a drawing whose extents are unusable (the caller says
    // so), or nothing for a drawing without entity.
    enum class DrawingBuild { built, builtInUnusableFrame, noEntity };
    // Erases short trays and rebuilds from the working drawing's model
    // space; noEntity (with a message) when it holds no entity.
    DrawingBuild BuildFromCurrentDrawing(RelocationMap& relocations);
    // Rebuilds from entities of one drawing in drawing 0's frame; stored
    // routes that still lie on the new graph are kept. A map without frame
    // takes the working drawing's: false when its extents are unusable
    // (the graph is built all the same).
    bool BuildFromEntities(const cad::ObjectIdArray& ids, RelocationMap& relocations);
    // Rebuilds over the drawings stacked in one frame; false when a
    // drawing's extents are unusable (the previous graph kept; the caller
    // says so).
    bool BuildFromDrawings(const std::vector<cad::Database*>& databases, RelocationMap& relocations);
    // One mapping per drawing appended; false at a drawing whose extents
    // are unusable (its mapping appended, later drawings get none).
    bool SetDrawingMappings(const std::vector<cad::Database*>& databases);
    // The model-space block extents, or else the sum of every entity's.
    static cad::Extents3d GetModelSpaceExtents(cad::Database* database);
    // Erases the working drawing's trays shorter than 1e-5.
    static void DeleteShortTrays();
    // A cabinet's extents centre at z 0, or a device's position at the
    // elevation of its first record (scaled: in drawing units); none for
    // a device entity without record.
    static std::optional<cad::Point3d> GetEntityPosition(const cad::Entity* entity, bool scaled);
    // Strictly inside in x and y.
    static bool IsInExtents(const cad::Point3d& point, const cad::Point3d& minimum, const cad::Point3d& maximum, double tolerance);
    // Moves the pipe end nearer in plan to the point (the end on a tie) onto
    // it, at the end's own height, and records the move.
    static void AttachPipeEnd(OstrelCablePath& pipe, const cad::Point3d& point, RelocationMap& relocations);
    // While a build runs its stages: the ascending plan distances from a
    // tray's or channel's start where the build cuts it, the pipe ends it
    // draws onto it moved and recorded (the build's run builder). None
    // outside a build.
    std::vector<double> GetTraySplitDistances(const CTopologyRun& tray, RelocationMap& relocations);
    std::vector<double> GetChannelSplitDistances(const CTopologyRun& channel, RelocationMap& relocations);
    // User nodes of the last build that stand on a node, the first of a name winning.
    void CollectUserNodes();
    // Stored routes take the nodes at their points; a route off the graph is dropped.
    void ReattachLinkRoutes();

    // --- the work list of the last build -----------------------------------
    // Every entity of the drawings in order, each with its drawing's index,
    // and the entity count of each drawing; the work list replaces the last.
    void CollectDrawingEntities(const std::vector<cad::Database*>& databases);
    const std::vector<CTopologyWorkItem>& GetWorkItems() const { return m_entityIds; }
    const std::vector<std::int32_t>& GetEntityCounts() const { return m_entityCounts; }
    // The position of the entity in the work list; -1 when it is not there.
    int FindWorkItem(const cad::ObjectId& id) const;
    // The drawing whose share of the work list holds position n: the first
    // drawing i with n below the counts of drawings 0 to i; -1 for a
    // position before the first or beyond the last.
    int GetDrawingOfWorkItem(int n) const;
    static void AppendIndexes(std::vector<std::int32_t>& target, const std::vector<std::int32_t>& source);

    // --- shortest path search ---------------------------------------------
    void AllocPathWork();
    void FreePathWork();
    // Shortest path from start to target over edges both ways; on equal
    // lengths the route whose first differing node was reached first. The
    // tree of a start asked for again is kept (a few at a time) and grown
    // further for the next target, until the graph changes: a controller's
    // links cost one search, not one each.
    bool FindPath(int start, int target, std::vector<int>& path);

    // --- routes of device links -------------------------------------------
    // 0 when a path was found and stored, 2 when the nodes are not connected.
    int FindShortestPath(const std::wstring& key, int from, int to, bool append, std::wstring& error, double& length);
    // The route of a link from node to node through the via texts (user-node
    // names, each optionally with an elevation in parentheses), stored as one
    // route; the error text says why it failed. drawSearch keeps the
    // explored part of a failed search as a picture for the caller
    // (TakeSearchPicture).
    bool CalculateNodeRoute(const std::wstring& key, int from, int to, const std::vector<std::wstring>& vias,
        bool append, std::wstring& error, double& length, bool drawSearch = false);
    // The same between the nodes at the positions of two device entities of
    // drawing 0.
    bool CalculateLinkRoute(const std::wstring& key, cad::ObjectId firstDevice, cad::ObjectId secondDevice,
        const std::vector<std::wstring>& vias, bool append, bool drawSearch, std::wstring& error, double& length);
    // The picture a failed route calculation with drawSearch kept: every
    // node the search settled joined to its predecessor, in drawing
    // coordinates, as one OstrelNodeLinkTree; null when none was kept.
    std::unique_ptr<OstrelNodeLinkTree> TakeSearchPicture();
    // The node a via text stands for, or the reason it has none.
    std::optional<int> ResolveViaNode(const std::wstring& via, std::wstring& error) const;

    double GetLinkCableLength(const std::wstring& key) const;
    bool GetLinkSegmentLengths(const std::wstring& key, std::vector<double>& lengths) const;
    bool HasLinkRoute(const std::wstring& key) const { return m_routes.Find(key) != nullptr; }
    bool GetLinkRoute(const std::wstring& key, CCableData& route) const;
    bool GetLinkKeys(std::vector<std::wstring>& keys) const;
    void GetAllLinkRoutes(std::vector<CCableData>& routes) const;
    void ClearLinkRoutes() { m_routes.Clear(); }
    bool GetLinkKeysOfEdge(int edge, std::vector<std::wstring>& keys) const;
    bool GetEdgeLinkKeys(int a, int b, std::vector<std::wstring>& keys) const;
    bool GetNodeLinkKeys(int node, std::vector<std::wstring>& keys) const;
    // The edge joining the nodes at two drawing points; false when either
    // point has no node.
    bool GetEdgeLinkKeys(const cad::Point3d& pointA, int drawingA, const cad::Point3d& pointB, int drawingB,
        std::vector<std::wstring>& keys) const;
    // The keys of the node at a drawing point; false when it has none.
    bool GetLinkKeysAtPoint(const cad::Point3d& point, int drawing, std::vector<std::wstring>& keys) const;
    // The objects of the working database that a stored route's edges were
    // built from, in step and record order (handles it lacks are skipped).
    bool GetLinkRouteEntityIds(const std::wstring& key, cad::ObjectIdArray& ids) const;

    // --- the topology file ---------------------------------------------------
    // Far more than the map of any project; past it a file is refused, not
    // held (another user's sparse file claims any size).
    static constexpr std::uint64_t kMostFileBytes = std::uint64_t{128} << 20;
    // Writes the whole map through a temporary file; false when it cannot
    // be written, the previous file kept.
    bool SaveToFile(const std::wstring& path) const;
    // The bytes SaveToFile writes, and the stamp of their graph and routes:
    // all but the drawing file names, which a save of the drawing under
    // another name renames. Two files of one stamp hold the same routes.
    std::string ToFileBytes(std::string& stamp) const;
    // The stamp of what LoadFromFile last read into the map; empty before.
    const std::string& GetReadStamp() const { return m_readStamp; }
    // What reading a topology file came to: read, a file that would not
    // open, a damaged file or another version's.
    enum class FileRead { read, unopened, notTopology, otherVersion };
    // Replaces the map's content with a whole, consistent file; any refusal
    // leaves the map as it was. The caller words a refusal
    // (CTopologyMapFileMessage).
    FileRead LoadFromFile(const std::wstring& path);
    // The same from a file's bytes (the routes this session holds for a
    // drawing open read-only, CDrawingFilesKeeper).
    FileRead LoadFromBytes(std::string bytes);
    // A file's bytes with the drawing file's entry naming the other file (a
    // drawing saved under a new name); none for bytes that are no whole,
    // consistent file. The graph and routes are taken as they are, so their
    // stamp stays.
    static std::optional<std::string> WithDrawingFileRenamed(std::string bytes, const std::wstring& from,
                                                             const std::wstring& to);

    // --- entity records, mappings, drawing files --------------------------
    int AddEntity(const CEntityData& entity);
    // The first entity record of the drawing with the handle.
    bool FindEntity(int drawing, const cad::Handle& handle, int& index) const;
    // Appends the record's edges to the list (not cleared) and replaces the
    // segments with one per edge, start node to end node in topology
    // coordinates, in the same order.
    void GetEntityEdges(int entity, std::vector<int>& edges, std::vector<cad::LineSeg3d>& segments) const;
    // The distinct keys over the edges of the entity's first record in the
    // drawing, in key order; false for a drawing index outside the drawing
    // files or an entity without a record (or one that will not open).
    bool GetEntityLinkKeys(int drawing, const cad::Entity* entity, std::vector<std::wstring>& keys) const;
    bool GetEntityLinkKeys(int drawing, cad::ObjectId entity, std::vector<std::wstring>& keys) const;
    bool GetFirstEntityEdge(int drawing, const cad::Handle& handle, int& edge) const;
    // The drawing and handle of the first record a protection-pipe edge was
    // built from; false for any other edge or one without records.
    bool GetPipeOfEdge(int edge, int& drawing, cad::Handle& handle) const;
    const std::vector<CEntityData>& GetEntities() const { return m_entities; }
    void AddMapping(const CDrawingMapping& mapping) { m_mappings.push_back(mapping); }
    const std::vector<CDrawingMapping>& GetMappings() const { return m_mappings; }
    void ClearMappings() { m_mappings.clear(); }
    // Appends the mapping of a drawing with these model-space extents and
    // information scale, stacked 10 units above the last one; false when
    // the extents reach beyond 1e15 (the mapping still appended).
    bool AppendDrawingMapping(const cad::Point3d& drawingMin, const cad::Point3d& drawingMax, std::int32_t scale);
    // The grid extents that cover every mapping's box with 10 units to spare.
    void SetGridExtentsFromMappings();
    // The first drawing whose topology box (widened by 1e-4) holds the plan point; -1 when none.
    int FindMappingAt(double x, double y) const;
    bool HasMapping(int drawing) const { return drawing >= 0 && static_cast<std::size_t>(drawing) < m_mappings.size(); }
    // Conversions with a drawing's mapping; a drawing without mapping leaves the point as it is.
    cad::Point3d ToTopologyPoint(int drawing, const cad::Point3d& point) const;
    cad::Point3d ToTopologyPoint3d(int drawing, const cad::Point3d& point) const { return ToTopologyPoint(drawing, point); }
    // A plan point taken at height 0.
    cad::Point2d ToTopologyPoint2d(int drawing, const cad::Point2d& point) const;
    cad::Point3d ToDrawingPoint(int drawing, const cad::Point3d& point) const;
    // The node's position; toDrawing: in its own drawing's coordinates (a
    // node of no drawing answers its topology point).
    cad::Point3d GetNodePoint(int node, bool toDrawing) const;
    // The node at a drawing point of that drawing; -1 when none or the drawing has no mapping.
    int FindNode(const cad::Point3d& point, int drawing) const;
    // Names lose a leading ".\" (or "./").
    void SetDrawingFiles(const std::vector<std::wstring>& files);
    const std::vector<std::wstring>& GetDrawingFiles() const { return m_drawingFiles; }
    // The drawing file's entry names the other file (a drawing saved under
    // a new name); false when no entry names it.
    bool RenameDrawingFile(const std::wstring& from, const std::wstring& to);
    int GetDrawingFileIndex(const std::wstring& name) const;
    // The drawing positions of a stored route's nodes; false without route.
    bool GetLinkRoutePoints(const std::wstring& key, cad::Point3dArray& points) const;
    // The route's nodes of one drawing in its coordinates; all nodes in
    // topology coordinates when the drawing is not among the map's.
    bool GetLinkRoutePointsInDrawing(const std::wstring& key, const std::wstring& drawingFile, cad::Point3dArray& points) const;
    const double* GetExtents() const { return m_extents; }
    // The plan point lies within the extents, borders included.
    bool IsInsideGrid(double x, double y) const;
    // The cell lists of the grid, row by row.
    const std::vector<std::vector<std::int32_t>>& GetCells() const { return m_cells; }

    // --- drawing the graph (CTopologyMapDraw.cpp) ---------------------------
    // Every node as its number and every edge as a line with its length on
    // the layer, texts in the style: trays in colour 1, the other kinds in
    // colour 4. The caller makes the layer (colour 1) and prints the counts
    // (PrintGraphCounts).
    void DrawGraph(CDrawingPen& pen, const std::wstring& layerName, bool inDrawingCoordinates,
        const cad::ObjectId& textStyle) const;
    // "成功生成拓扑关系.\n节点数: %d\n" and "边的数量: %d\n" with the counts.
    void PrintGraphCounts() const;
    // Rebuilds from the working drawing, merges the graph onto plan points
    // and draws the plan edges with their lower-left corner at the point,
    // on the current layer; nothing drawn when the drawing holds no entity.
    DrawingBuild BuildPlanGraph(CDrawingPen& pen, const cad::Point3d& insertionPoint);
    // The plan graph of the present graph: nodes on one plan point of
    // drawing coordinates (the host's point tolerance, the first point in
    // list order) become one plan point; edges between the same two plan
    // points become one plan edge, with the first edge's length and the
    // route keys of all of them.
    void MakePlanGraph();
    const std::vector<cad::Point2d>& GetPlanPoints() const { return m_planPoints; }
    const std::vector<CEdgeData>& GetPlanEdges() const { return m_planEdges; }
    // Every edge in topology coordinates on the layer, with "%.2f" lengths
    // facing the view when asked, into the caller's pen; prints the counts
    // and the device count.
    bool DrawPlanEdges(CDrawingPen& pen, bool withLengths, double textHeight, const std::wstring& layerName);
    // The edges of one drawing in its own coordinates (every edge in
    // topology coordinates for an index of no drawing), on the current
    // layer, into the caller's pen, after restoring the current view;
    // prints the drawing's file name and the counts.
    bool DrawDrawingEdges(CDrawingPen& pen, int drawing, bool withLengths, double textHeight);

    // --- route quantities and numbering ----------------------------------
    // Pipe amounts along the stored route of a link, one entry per pipe type
    // (letter case aside) in order of first appearance; false without route.
    bool GetLinkPipeQuantities(const std::wstring& key, std::vector<CPipeQuantity>& quantities) const;
    // The length of the link edge joining two nodes that coincide in plan.
    bool GetVerticalEdgeLength(int a, int b, double& length) const;
    // Codes "001", "001001", ... of the devices reached from the root device;
    // a root without node gives no code. Prints each code and handle.
    bool NumberTargetsFromRoot(const std::wstring& rootHandle, std::map<std::wstring, CPlaneTreeItem>& items);
    static void NumberChildren(const std::vector<CPlaneTreeItem>& items, const std::wstring& parentHandle,
        const std::wstring& parentCode, std::map<std::wstring, CPlaneTreeItem>& codes);
    // The device (handle text) at a node; the first entry under a handle or a node stays.
    void PlaceDevice(const std::wstring& handle, int node);

    // The topology file the map was loaded from or built for; only that
    // file is ever written with it.
    void SetTopologyFile(const std::wstring& path) { m_topologyFile = path; }
    const std::wstring& GetTopologyFile() const { return m_topologyFile; }

    // User nodes by name, in topology coordinates.
    void SetUserNode(const std::wstring& name, const cad::Point3d& point) { m_userNodes.emplace(name, point); }
    const std::map<std::wstring, cad::Point3d>& GetUserNodes() const { return m_userNodes; }

private:
    using Adjacent = CRouteSearchTree::Adjacent;
    // Shortest-path trees kept at most for that many starts at once.
    static constexpr std::size_t kKeptSearchTrees = 8;

    std::vector<std::int32_t>* CellAt(double x, double y);
    const std::vector<std::int32_t>* CellAt(double x, double y) const;
    // Settles nodes from start in the search's order until stopAfter(node)
    // holds, in the scratch tree.
    void RunSearch(int start, const std::function<bool(int)>& stopAfter);
    // The tree that answers for routes from the start: a kept one, or one
    // planted there now.
    CRouteSearchTree& TreeFrom(int start);
    void DropKeptTrees();
    CRouteSearchTree::Graph SearchGraph() const;
    void BuildAdjacency();
    // Builds the adjacency unless it describes the present graph.
    void EnsureAdjacency();
    // The place in the adjacency of the first neighbour of a that is b,
    // as GetEdgeIndex(a, b) finds its edge; -1 when none (or a equals b).
    // Needs the adjacency.
    std::int32_t FirstAdjacentTo(int a, int b) const;
    // Whether the last search's tree has settled the node.
    bool IsSettled(int node) const;
    // The nodes the last search settled, each joined to its predecessor, as
    // one OstrelNodeLinkTree.
    std::unique_ptr<OstrelNodeLinkTree> MakeSearchPicture() const;
    // The node at a device entity's position, or the reason there is none.
    std::optional<int> FindDeviceNode(cad::ObjectId device, const wchar_t* missingMessage, std::wstring& error) const;
    // Stores the path under the key (a new route, or appended to the
    // stored one when asked); pathLength is the path's own length, the
    // whole route's for devices on one node.
    void StoreRoute(const std::wstring& key, const std::vector<int>& path, bool append, bool sameNode, double pathLength,
        double& length);
    // Marks the path's edges with the key; the sum of their lengths.
    double MarkRouteEdges(const std::wstring& key, const std::vector<int>& path);
    // Files the keys of the marks onto their edges' m_routeKeys, in the
    // order marked, and empties the marks.
    void SettleRouteMarks() const;
    void ClearRouteMarks() const;
    double RouteLength(const std::vector<std::int32_t>& path) const;
    int FirstEdgeJoining(int a, int b) const;
    std::vector<std::wstring> DistinctSortedKeys(const std::vector<std::int32_t>& edges) const;

    void SwapContent(CTopologyMap& other);
    // Replaces the map's content with the file's bytes (LoadFromBytes but
    // for the stamp); namesAt: where the drawing file names begin.
    FileRead ReadContent(std::string& bytes, std::size_t& namesAt);

    // The build's stages (CTopologyMapBuild*.cpp).
    void PrepareBuild(bool keepRoutes);
    // From the classified entities to the joined graph, the steps every
    // build takes alike.
    void BuildGraph(RelocationMap& relocations);
    void ClassifyEntities();
    void CreateSpatialIndexes();
    void ReleaseSpatialIndexes();
    void ResetPipeEnds();
    void RunBuildStages(RelocationMap& relocations);
    void JoinAttachPairs();
    void JoinStackPairs();
    void AddTrays(RelocationMap& relocations);
    void AddChannels(RelocationMap& relocations);
    void AddFittings(RelocationMap& relocations);
    void AddVerticalLinks();
    void AddReducers();
    void AddCablePaths(RelocationMap& relocations);
    void AddLeadSymbols();
    void AddDevices();
    int AddEntityRecord(const cad::Handle& handle, int drawing);
    // Every index of a freshly read map is valid and every node filed once, in its own cell.
    bool IsConsistent() const;
    bool IsGridConsistent() const;

    // An edge of a route marked with the route's key: the search marks
    // every edge of a route by number, and the keys go onto the edges only
    // when something reads them (SettleRouteMarks), so that storing a
    // route copies its key once instead of once per edge.
    struct RouteMark {
        std::int32_t edge;
        std::int32_t key;  // in m_routeMarkKeyEnds
    };
    // The scratch lists of a route calculation, kept so that storing a
    // route allocates only what the route keeps.
    struct RouteWork {
        std::vector<int> stops;
        std::vector<int> chain;
        std::vector<int> leg;
    };

    std::vector<CNodeData> m_nodes;
    // mutable: the marked keys are filed onto the edges by const readers.
    mutable std::vector<CEdgeData> m_edges;
    mutable std::vector<RouteMark> m_routeMarks;
    // The marked keys one after another, key i ending at m_routeMarkKeyEnds[i].
    mutable std::wstring m_routeMarkText;
    mutable std::vector<std::size_t> m_routeMarkKeyEnds;
    RouteWork m_routeWork;
    std::unique_ptr<OstrelNodeLinkTree> m_searchPicture;  // kept by the last failed route calculation
    std::vector<CEntityData> m_entities;
    double m_extents[4];  // minimum x, maximum x, minimum y, maximum y
    double m_cellSize = 50.0;
    std::int32_t m_rows = 0;
    std::int32_t m_columns = 0;
    std::vector<std::vector<std::int32_t>> m_cells;  // m_rows × m_columns, row by row; empty: no grid
    double m_margin = 10.0;
    // The tree of searches from starts not asked for before, and of RunSearch.
    CRouteSearchTree m_search;
    // Trees of starts asked for again, the one used last first; dropped
    // with the path work and whenever the adjacency is built again.
    std::vector<std::unique_ptr<CRouteSearchTree>> m_keptTrees;
    std::unordered_set<int> m_searchedStarts;
    // The tree of the last search, for the picture of a failed one.
    const CRouteSearchTree* m_lastSearch = &m_search;
    // Every node's neighbours, those of node n from m_adjacencyStart[n] up
    // to m_adjacencyStart[n + 1]; built with the path work or for a route's
    // edges, dropped with the path work and whenever an edge is added.
    std::vector<std::int32_t> m_adjacencyStart;
    std::vector<Adjacent> m_adjacent;
    CTopologyRouteStore m_routes;
    std::vector<CTopologyWorkItem> m_entityIds;  // the work list of the last build
    std::vector<std::int32_t> m_entityCounts;      // its entities per drawing
    std::vector<CDrawingMapping> m_mappings;
    std::vector<std::wstring> m_drawingFiles;
    std::wstring m_topologyFile;
    std::string m_readStamp;
    std::map<std::wstring, cad::Point3d> m_userNodes;
    bool m_loaded = false;
    cad::Point3dArray m_attachPairs;  // tray side, then device side, pair by pair
    std::vector<cad::Point2d> m_stackPoints;
    cad::Point3dArray m_stackPairs;   // lower, then upper, pair by pair
    std::unique_ptr<CTopologyBuildLists> m_build;  // work lists and indexes while a build runs
    std::vector<cad::Point2d> m_planPoints;  // the last plan graph, drawing coordinates
    std::vector<CEdgeData> m_planEdges;      // ends are plan point numbers
    std::map<std::wstring, std::int32_t> m_deviceNodes;
    std::map<std::int32_t, std::wstring> m_nodeDevices;
    // First edge of each node pair in m_edges order, filled up to
    // m_pairEdgeCount edges on demand.
    mutable std::unordered_map<std::uint64_t, std::int32_t> m_pairEdges;
    mutable std::size_t m_pairEdgeCount = 0;
};
