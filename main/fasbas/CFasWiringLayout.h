#pragma once

#include "main/fasbas/CFasWiringBox.h"

#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CDeviceLoop.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CDiDoCount;
class CDrawingPen;
class CStationModel;
class CTopologyMap;
class OstrelDwgTable;

namespace cad {
class BlockReference;
class Polyline;
} // namespace cad

// The wiring diagrams of a station's FAS module boxes, laid out into a pen
// one below the other: the box's modules (one per loop of the box or module
// name its devices are linked under) as blocks of the FAS block folder, the
// devices wired to each module as labelled rectangles (DI, DO and grounding
// from the port file, the length of each link's route), the wires between
// module ports and device ports; and the allocation table
// "监控设备分配表" of all the boxes.
class CFasWiringLayout {
public:
    // A module's three lanes of wires, each a list of x intervals.
    using Lanes = std::array<std::vector<std::pair<double, double>>, 3>;

    // Diagrams stand this far apart, the table this far right of the first.
    static constexpr double kBoxSpacing = 10402;
    static constexpr double kTableOffset = 55000;
    static inline const wchar_t* const kTableTitle = L"监控设备分配表";
    static constexpr double kTableTitleHeight = 1120;
    static constexpr double kWidthFactor = 0.7;

    // Every text and the table in the style.
    explicit CFasWiringLayout(const cad::ObjectId& textStyleId);

    // The module boxes of the model, in model order, with their modules and
    // device rows: the ports of each device by its name, the length of each
    // link's route searched over the topology ("0m" without one). The
    // command-line lines of the devices merged under one label are added
    // to mergeReport for the command to print.
    static std::vector<CFasWiringBox> CollectBoxes(const CStationModel& model,
                                                   const std::map<std::wstring, CDiDoCount>& ports,
                                                   CTopologyMap* pTopology, std::vector<std::wstring>& mergeReport);
    // The modules of a box: its own loops in stored order, then each module
    // name (ignoring case) that the links to the box give and no loop has,
    // in the links' order. FASMkDeviceLink links devices to the box under
    // module names ("MK", telephone groups "HK", "HK2" ...) without giving
    // the box loops: a name other than "MK" is a telephone group, kind "HK".
    // Links straight to the box (no module name) make no module.
    static std::vector<CDeviceLoop> ModuleLoops(const std::vector<CDeviceLoop>& loops,
                                                const std::vector<CDeviceLink>& links);
    // The first lane none of whose intervals meets [min, max] of the wire
    // takes it; 0, nothing added, when all three are taken.
    static int AssignLane(double x1, double x2, Lanes& lanes);
    static int CountMkModules(const CFasWiringBox& box);
    static int CountOtherModules(const CFasWiringBox& box);
    // MK modules first, then by kind (ignoring case), then by the number the
    // loop name ends in (0 without one).
    static bool CompareModules(const CFasWiringModule& a, const CFasWiringModule& b);
    // The rows of one box's table: one per device name (ignoring case), its
    // count the rows of that name and its labels joined by blanks.
    static std::vector<CFasWiringDevice> AggregateRows(const CFasWiringBox& box);
    static int GetTableRowCount(const std::vector<CFasWiringBox>& boxes);

    // A reference to the FAS block of the name at the point on layer 0 with
    // the definition's attributes (NAME set to the value when one is given);
    // the definition is taken from the FAS block folder the first time. Null
    // without one.
    static const cad::BlockReference* InsertFasBlock(CDrawingPen& pen, const cad::Point3d& point,
                                                     const std::wstring& strBlockName,
                                                     const std::wstring& strNameValue);
    // Every box's diagram, the first at the point, each next one lower.
    void DrawBoxes(const std::vector<CFasWiringBox>& boxes, const cad::Point3d& ptInsert, CDrawingPen& pen) const;
    void DrawBox(const cad::Point3d& point, const CFasWiringBox& box, CDrawingPen& pen) const;
    // The device's rectangle from the point rightwards, as wide as its ports
    // at the pitch, with its name, label and length; the rectangle stays the
    // pen's.
    const cad::Polyline* DrawDeviceBox(const cad::Point3d& point, const CFasWiringDevice& device, double dPitch,
                                       CDrawingPen& pen) const;
    // The allocation table of the boxes, placed at the point and sized; the
    // table, which the pen keeps. Its title is drawn above it once it is
    // posted (CDwgTableUtil::DrawTitle).
    const OstrelDwgTable* DrawAllocationTable(const std::vector<CFasWiringBox>& boxes, const cad::Point3d& point,
                                              CDrawingPen& pen) const;

private:
    void DrawMkModule(const cad::Point3d& at, const cad::Point3d& rail, const CFasWiringModule& module,
                      CDrawingPen& pen) const;
    void DrawOtherModule(const cad::Point3d& at, double dBusY, const CFasWiringModule& module, CDrawingPen& pen) const;

    cad::ObjectId m_textStyleId;
};
