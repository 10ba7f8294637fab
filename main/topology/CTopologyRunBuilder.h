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
struct CTopologyRun;

// The stage of straight runs (trays, then channels) of a build: each run is
// cut where pipes, devices and lead-symbol shafts join it and becomes a chain
// of edges; runs sharing a number become one main run with its copies tied to
// it. One serves a whole build: it reads the lead symbols once.
class CTopologyRunBuilder {
public:
    enum class Flavour { tray, channel };

    CTopologyRunBuilder(CTopologyMap& map, CTopologyBuildLists& lists);
    ~CTopologyRunBuilder();
    CTopologyRunBuilder(const CTopologyRunBuilder&) = delete;
    CTopologyRunBuilder& operator=(const CTopologyRunBuilder&) = delete;

    // The trays or the channels of the lists, their cuts taken through the
    // map (CTopologyMap::GetTraySplitDistances, GetChannelSplitDistances).
    void AddRuns(Flavour flavour, CTopologyMap::RelocationMap& relocations);
    // Ascending plan distances from the run's start where it is cut; the
    // pipe ends drawn onto it are moved and recorded.
    std::vector<double> GetSplitDistances(const CTopologyRun& run, Flavour flavour,
                                          CTopologyMap::RelocationMap& relocations);

    // The working drawing's information scale, 100 when it has none.
    static double CurrentInfoScale();

private:
    static TopologyEdgeKind KindOf(Flavour flavour);
    // The run's cuts as the map gives them for its flavour.
    std::vector<double> SplitDistancesOf(const CTopologyRun& run, Flavour flavour,
                                         CTopologyMap::RelocationMap& relocations);
    void AddPipeCandidates(const CTopologyRun& run, Flavour flavour, CTopologyMap::RelocationMap& relocations,
                           std::vector<cad::Point3d>& candidates);
    void AddDeviceCandidates(const CTopologyRun& run, Flavour flavour, std::vector<cad::Point3d>& candidates);
    void AddLeadSymbolCandidates(const CTopologyRun& run, std::vector<cad::Point3d>& candidates) const;
    bool AttachesToTray(const CTopologyRun& run, const cad::Entity& entity) const;
    void AttachDevice(const CTopologyRun& run, Flavour flavour, const cad::Entity& entity,
                      std::vector<cad::Point3d>& candidates);
    void AddNumberedGroup(const CTopologyRun& main, Flavour flavour, int record,
                          const std::vector<std::unique_ptr<CTopologyRun>>& copies,
                          CTopologyMap::RelocationMap& relocations);
    std::vector<std::unique_ptr<CTopologyRun>> GetSameNumberRuns(const cad::ObjectId& main,
                                                                 const std::wstring& number) const;
    std::vector<int> MergeChain(const CTopologyRun& run, const std::vector<double>& distances, TopologyEdgeKind kind,
                                int record, bool withEdges);

    CTopologyMap& m_map;
    CTopologyBuildLists& m_lists;
    double m_reach;  // how far a cabinet may stand off a tray, drawing units
    std::vector<cad::Point2d> m_leadSymbolEnds;  // from end, then to end, symbol by symbol
    // number → (run, drawing), in list order, of the runs AddRuns works on.
    std::map<std::wstring, std::vector<std::pair<cad::ObjectId, std::int32_t>>> m_numbered;
};
