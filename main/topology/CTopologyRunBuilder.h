#pragma once

#include "main/topology/CTopologyMap.h"
#include "main/topology/TopologyEdgeKind.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CTopologyBuildLists;
class OstrelCablePath;

// The stage of straight runs (trays or channels) of a build: each run is cut
// where pipes, devices and lead-symbol shafts join it and becomes a chain of
// edges; runs sharing a number become one main run with its copies tied to it.
class CTopologyRunBuilder {
public:
    enum class Flavour { tray, channel };

    CTopologyRunBuilder(CTopologyMap& map, CTopologyBuildLists& lists, CTopologyMap::RelocationMap& relocations,
        Flavour flavour);
    ~CTopologyRunBuilder();
    CTopologyRunBuilder(const CTopologyRunBuilder&) = delete;
    CTopologyRunBuilder& operator=(const CTopologyRunBuilder&) = delete;

    void AddRuns();
    // The run's cuts (GetSplitDistances) for a tray or channel of the
    // drawing; none for an entity that is no run of this flavour's kinds.
    std::vector<double> GetSplitDistances(const cad::ObjectId& run, std::int32_t drawing);

    // Moves the pipe end nearer in plan to the point (the end on a tie) onto
    // it, at the end's own height, and records the move.
    static void AttachPipeEnd(OstrelCablePath& pipe, const cad::Point3d& point, CTopologyMap::RelocationMap& relocations);

    // The working drawing's information scale, 100 when it has none.
    static double CurrentInfoScale();

    struct Run;

private:
    // Ascending plan distances from the run's start where it is cut.
    std::vector<double> GetSplitDistances(const Run& run);
    void AddPipeCandidates(const Run& run, std::vector<cad::Point3d>& candidates);
    void AddDeviceCandidates(const Run& run, std::vector<cad::Point3d>& candidates);
    void AddLeadSymbolCandidates(const Run& run, std::vector<cad::Point3d>& candidates) const;
    bool AttachesToTray(const Run& run, const cad::Entity& entity) const;
    void AttachDevice(const Run& run, const cad::Entity& entity, std::vector<cad::Point3d>& candidates);
    void AddNumberedGroup(const Run& main, int record, const std::vector<std::unique_ptr<Run>>& copies);
    std::vector<std::unique_ptr<Run>> GetSameNumberRuns(const cad::ObjectId& main, const std::wstring& number) const;
    std::vector<int> MergeChain(const Run& run, const std::vector<double>& distances, int record, bool withEdges);

    CTopologyMap& m_map;
    CTopologyBuildLists& m_lists;
    CTopologyMap::RelocationMap& m_relocations;
    Flavour m_flavour;
    TopologyEdgeKind m_kind;
    double m_reach;  // how far a cabinet may stand off a tray, drawing units
    std::vector<cad::Point2d> m_leadSymbolEnds;  // from end, then to end, symbol by symbol
    std::map<std::wstring, std::vector<std::pair<cad::ObjectId, std::int32_t>>> m_numbered;  // number → (run, drawing), in list order
};
