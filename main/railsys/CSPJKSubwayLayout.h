#pragma once

#include "main/railsys/CStationDrawingFrame.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CDevice;
class CDeviceLink;
class CDrawingPen;
class CGcslCatalogRun;
class CStationModel;
class CTemplateDrawing;
class CSysDwgTreeNode;
class CTopologyMap;

// The metro video surveillance drawing, drawn with a pen. The template
// "SPJK.dwg" is copied to the point; every device linked directly under the head (an integrated
// video device, 2001) stands in columns beside it, from the template's
// marker 1 down to the level of its marker 2, joined to the column's bus
// line by a signal line and, when it has a power supply (2004), a power
// line, each with its cable label.
class CSPJKSubwayLayout {
public:
    static constexpr int kHeadType = 2001;
    static constexpr int kPowerType = 2004;
    static constexpr const wchar_t* kLayer = L"视频监控系统图";
    static constexpr double kTextHeight = 250.0;
    static constexpr const wchar_t* kTemplateSubFolder = L"视频监控\\";
    static constexpr const wchar_t* kTemplateFile = L"SPJK.dwg";
    // From a column's bus line to the right edge of its devices.
    static constexpr double kDeviceOffset = 12000.0;
    static constexpr double kRowGap = 200.0;
    static constexpr double kColumnGap = 1000.0;

    // What ended the layout early.
    enum class Refusal { none, noSpace };

    struct Setting {
        CStationDrawingFrame::Style style;
        // The folder of "SPJK.dwg", with its separator.
        std::wstring strTemplateFolder;
    };

    // Where the rows go in the template copied to the point: down from
    // marker 1 for the span to marker 2's level.
    struct Columns {
        cad::Point3d top;
        double span = 0.0;
    };

    // The quantities of the devices drawn come from the catalogue run.
    CSPJKSubwayLayout(const CStationModel& model, CGcslCatalogRun& catalog);

    // The top-level devices of the head type, in model order.
    std::vector<CDevice> GetHeadDevices() const;
    // Copies the template (kTemplateFile read from the folder) to the point
    // with the pen, before the rows, and reads its markers; the marker
    // circles are dropped from the copy. Without the template, no span.
    static Columns InsertTemplate(const CTemplateDrawing& drawing, const cad::Point3d& pt, CDrawingPen& pen);
    // The devices linked directly under the head, in rows down the columns,
    // into the pen. A row that can never fit between the markers ends the
    // layout (noSpace).
    Refusal DrawDeviceColumns(const CDevice& head, const Columns& columns, const Setting& setting,
                              const CTopologyMap& topology, std::vector<std::wstring>& reportLines,
                              CDrawingPen& pen) const;

private:
    // The child's symbol, number and quantity in the row below the point,
    // then its signal and power lines with their labels.
    void DrawDeviceRow(const CDevice& head, const CSysDwgTreeNode& child, const cad::Point3d& ptRow,
                       double dRowHeight, double dBlockWidth, const CStationDrawingFrame::Style& style,
                       const CTopologyMap& topology, std::vector<std::wstring>& reportLines,
                       CDrawingPen& pen) const;

    const CStationModel& m_model;
    CGcslCatalogRun& m_catalog;
};
