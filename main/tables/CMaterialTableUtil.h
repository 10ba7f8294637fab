#pragma once

#include "main/tables/CMaterialTableXData.h"
#include "main/tables/COutputColumn.h"
#include "main/tables/ItemSortMode.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <set>
#include <string>
#include <vector>

class CDevice;
class CDimensionItem;
class CGcslItem;
class CMaterialItem;
class CTakeOffRun;
class CTopologyMap;
class OstrelDwgTable;

namespace cad {
class Polyline;
}

// The engineering quantities of a closed region of the current drawing: one
// pass per kind of object (devices, trays and fittings, conduits, link
// cables, lead symbols, cabinet devices, attached quantities, label items,
// cabinets), each adding its items to one list where equal items are summed
// into one row; then the list sorted by the statistics order of the
// settings. Also a quantity table read back into items and a table made of
// a list. Plan lengths become metres as length x information scale x 0.001.
//
// A take-off run lists model space once and keeps one index over the list;
// each pass opens only the entities of its own classes.
class CMaterialTableUtil {
public:
    CMaterialTableUtil() = default;
    virtual ~CMaterialTableUtil();

    // Passes of a take-off run, each adding to the run's list -------------
    // Collects the handle texts of the counted device entities.
    static void StatDevices(CTakeOffRun& run, std::set<std::wstring>& deviceHandles);
    static void StatTrays(CTakeOffRun& run, bool bStatLinkBySet);
    // Conduits counted from their labels: nothing.
    static void StatCablePaths(CTakeOffRun& run, CMaterialTableXData::CablePathMode mode);
    // Lengths from the stored routes of the topology beside the drawing,
    // loaded into the module's; links without one are listed in a report.
    static void StatLinkCables(CTakeOffRun& run, const std::set<std::wstring>& deviceHandles);
    static void StatLeadSymbols(CTakeOffRun& run);
    static void StatCabinetDevices(CTakeOffRun& run);
    static void StatGcslItems(CTakeOffRun& run);
    static void StatDimensions(CTakeOffRun& run, CMaterialTableXData::CablePathMode mode);
    static void StatCabinets(CTakeOffRun& run);
    // The devices of the rooms whose extents' middle lies in the region, as
    // the cabinet pass counts a cabinet's devices, without a remark. No
    // take-off runs it.
    static void StatRoomDevices(CTakeOffRun& run);
    // One run over the region (open for read by the caller): every pass
    // above in the order of the take-off, with the options of its record
    // (the standard floors play no part).
    static void StatRegion(const cad::Polyline* pRegion, const CMaterialTableXData& options,
                           std::vector<CMaterialItem>& items);

    // Metres between the point and the far end of the nodes' heights: from
    // the lowest node up to the point when the highest node is the point
    // (within 1e-5), else from the point up to the highest node; 0 for a
    // list of no node of the graph.
    static double GetVerticalDistance(const CTopologyMap& topology, const std::vector<int>& nodes,
                                      const cad::Point3d& point);
    static bool AnyInSet(const std::vector<int>& values, const std::set<int>& set);

    // Lists -----------------------------------------------------------------
    // Sums into the first row of equal name, model, unit, remark, sub-system
    // and kind (case ignored), that row's other fields kept; else appends.
    static void AddItem(std::vector<CMaterialItem>& items, const CMaterialItem& item);
    // Name, model, unit, remark and (unless ignored, then emptied) sub-system
    // compared exactly; the kind never.
    static void AddItemExact(std::vector<CMaterialItem>& items, CMaterialItem item, bool bIgnoreSubSystem);
    // False for a device without an engineering name.
    static bool GetDeviceItem(const CDevice& device, CMaterialItem& item);
    static bool AddDevice(std::vector<CMaterialItem>& items, const CDevice& device, const std::wstring& strLegend);
    // False for a plain-text item.
    static bool GetDimensionItem(const CDimensionItem& dimItem, CMaterialItem& item);
    static void AddDimensionItem(std::vector<CMaterialItem>& items, const CDimensionItem& dimItem);
    static bool GcslItemsToItems(const std::vector<CGcslItem>& gcslItems, std::vector<CMaterialItem>& items);
    // By sub-system as the mode says, then by kind, then by name + model +
    // remark ignoring case.
    static void SortItems(std::vector<CMaterialItem>& items, ItemSortMode mode);

    // Tables ----------------------------------------------------------------
    // Every body row as an item; false for fewer than 6 columns.
    static bool ReadTable(const OstrelDwgTable* pTable, std::vector<CMaterialItem>& items);
    // A mode other than the settings' regroups the list first; the null id
    // for an empty list.
    static cad::ObjectId CreateTable(std::vector<CMaterialItem>& items, ItemSortMode mode, const std::wstring& strTitle,
                                     const std::wstring& strLayer, const cad::Point3d& ptInsert,
                                     const COutputColumnMap& outputColumns, const std::vector<double>& columnWidths);
};
