#pragma once

#include "main/sysdwg/CClockPowerSupply.h"
#include "main/topology/CStationModel.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <optional>
#include <string>
#include <vector>

class CClockBranch;
class CClockDrawingStyle;
class CDrawingPen;
class CTopologyMap;
class OstrelDeviceRect;

// The clock drawing of a railway station, laid out from the station's
// devices into a pen. Every slave clock hangs directly on the one master
// clock interface box; the clocks stand in rows of a chosen length beside
// the cabinet, each with its power supply rectangle below it, and a fan of
// links runs to each row.
class CShiZhongRailwayLayout {
public:
    // What stops the drawing before anything is drawn.
    enum class Refusal { none, linkWithoutCables };

    // What the drawing is made with besides the devices.
    struct Setting {
        cad::Point3d ptInsert;
        cad::ObjectId cabinetBlockId;
        cad::ObjectId textStyleId;
        std::wstring strLayer;
        // The cabinet is drawn at its inverse.
        int nDrawingScale = 1;
        int nPerRow = 1;
        CClockPowerSupply power;
    };

    explicit CShiZhongRailwayLayout(CStationModel model);

    // The one master clock interface box; none unless there is exactly one.
    std::optional<CDevice> FindMasterClockBox() const;
    // One branch per direct link of the box, with its cables and its route
    // length from the topology; stops at a link without cables.
    Refusal ReadBranches(const CDevice& masterClockBox, const CTopologyMap& topology,
                         std::vector<CClockBranch>& branches) const;
    // The column unit: 1.2 x the widest slave clock block / the drawing
    // scale; 0 without one.
    double ColumnUnit(int nDrawingScale) const;
    // The cabinet, then the clocks row by row with their power supplies,
    // a fan of links per row, and the trunk down to rows below the cabinet;
    // the clocks stand 5 column units apart, the rows 8 apart.
    void DrawSystem(const CDevice& masterClockBox, const std::vector<CClockBranch>& branches, double a,
                    const Setting& setting, CDrawingPen& pen) const;
    // The named rectangle of a power supply centred on the base point, in
    // the style's text; the rectangle, which the pen keeps.
    static OstrelDeviceRect* AddPowerRect(const CClockDrawingStyle& style, const cad::Point3d& ptBase,
                                          const std::wstring& strName, double dHeight, double dWidth,
                                          CDrawingPen& pen);

private:
    // The power rectangle under the device at the position, its line up to
    // the device and its cable label.
    void DrawPowerSupply(const CClockDrawingStyle& style, const cad::Point3d& position, double dBlockHeight,
                         double a, const CClockPowerSupply& power, CDrawingPen& pen) const;

    CStationModel m_model;
};
