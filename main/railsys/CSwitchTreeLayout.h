#pragma once

#include "main/topology/CStationModel.h"

#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDimensionItem;
class CDrawingPen;
class CTopologyMap;
class OstrelDeviceRect;

namespace cad {
class BlockReference;
class Entity;
} // namespace cad

// The frame of the station drawings that grow a tree of devices from the
// topmost devices of one sub-system along the links set on the plan (AFC
// network and power, railway enquiry, help points, integrated display).
// Each drawing's layout lays its tree out with the primitives below, which
// draw everything into the pen on the layer named after the drawing.
//
// Children are looked up among the devices the frame is given, indexed once
// by a station model of them, so a drawing costs about the number of its
// devices.
class CSwitchTreeLayout {
public:
    // Where a device symbol stands relative to its anchor point.
    enum class SymbolAnchor {
        kCorner,    // to the right of the anchor, its top at the anchor
        kTopCentre, // hanging below the anchor, centred on it
    };
    // Where a cable label stands relative to its point.
    enum class LabelForm {
        kLeftShifted, // its widest line ends at the point, left-aligned
        kCentred,     // centred on the point
    };

    static constexpr double kTextHeight = 300.0;
    static constexpr double kWidthFactor = 0.7;
    // The number text stands this far right of a symbol.
    static constexpr double kSymbolNumberGap = 100.0;
    // Trees stand this far apart, one below the other.
    static constexpr double kTreeGap = 2000.0;

    // What a run decided before anything is drawn.
    struct Setting {
        // The drawing's title, also the layer of everything it draws.
        std::wstring strLayer;
        std::wstring strSubSystemName;
        cad::ObjectId textStyleId;
        // Symbols are inserted at its inverse (full size for 0).
        int nDrawingScale = 1;
        // The top-left corner of the first tree.
        cad::Point3d ptInsert;
        // Boxes and symbols also keep the plan device they stand for (the
        // AFC drawings lead back to the plan, the railway ones do not).
        bool bSourceIdentity = false;
        LabelForm labelForm = LabelForm::kLeftShifted;
    };

    // The devices in which children are looked for; route lengths come from
    // the topology. Both the topology and the pen must outlive the frame.
    CSwitchTreeLayout(std::vector<CDevice> candidates, const CTopologyMap& topology, Setting setting,
                      CDrawingPen& pen);
    ~CSwitchTreeLayout();
    CSwitchTreeLayout(const CSwitchTreeLayout&) = delete;
    CSwitchTreeLayout& operator=(const CSwitchTreeLayout&) = delete;

    const Setting& GetSetting() const { return m_setting; }

    // Devices and links ----------------------------------------------------
    // The devices of the type without a parent, in list order.
    static std::vector<CDevice> GetRootDevicesOfType(const std::vector<CDevice>& devices, int nDeviceType);
    // The candidate the link leads to; null when it is none of them.
    const CDevice* FindChild(const CDeviceLink& link) const;
    // The first link of each candidate to the parent on the loop ("" for
    // the links without loop), by order number.
    std::vector<CDeviceLink> GetChildLinks(const CDeviceIdentity& parent, const std::wstring& loopName) const;
    // Draws the trees one below the other from the point, kTreeGap apart;
    // the point ends below the last one.
    static void StackTrees(const std::vector<CDevice>& roots, cad::Point3d& pt,
                           const std::function<double(const CDevice&, const cad::Point3d&)>& drawTree);

    // Primitives -----------------------------------------------------------
    // The box captioned with the device's number, with its quantity (and its
    // source identity).
    OstrelDeviceRect* DrawDeviceBox(const cad::Point3d& ptCentre, const CDevice& device, double dHeight,
                                    double dWidth);
    // The device entity's block at 1 / drawing scale, centred in a slot at
    // least dMinHeight high, with the number right of it and the quantity
    // (and the source identity). Null, the sizes untouched, when the device's
    // entity has no block.
    cad::BlockReference* DrawDeviceSymbol(const cad::Point3d& ptAnchor, const CDevice& device, double dMinHeight,
                                          SymbolAnchor anchor, double& dHeight, double& dWidth);
    // A box with a text that belongs to no device.
    OstrelDeviceRect* DrawTextBox(const cad::Point3d& ptCentre, const std::wstring& strText, double dHeight,
                                  double dWidth);
    // One "线缆" item per cable model of the link (counts of a model added,
    // the first cable's type), in ascending order of the model, all with the
    // link's route length (0 without a route).
    std::vector<CDimensionItem> GetLinkCableItems(const CDeviceLink& link) const;
    // The label in the drawing's form; an empty list still gives one.
    void DrawCableLabel(const cad::Point3d& pt, const std::vector<CDimensionItem>& items);
    void DrawLinkCableLabel(const cad::Point3d& pt, const CDeviceLink& link);
    void DrawLine(const cad::Point3d& ptStart, const cad::Point3d& ptEnd);
    // Bus lines from the middle of a box's right side to the points, spread
    // over the box's height.
    void DrawBusLinks(const cad::Point3d& ptStart, const cad::Point3dArray& points, double dBaseOffset,
                      double dBoxHeight);
    // The axis-grid range of the device's plan position, centred on its
    // baseline at the point; nothing without a position or a grid there.
    void DrawAxisRangeText(const cad::Point3d& pt, const CDevice& device);
    // The width of the device's number at the text height, at least dMinimum.
    static double NumberWidth(const CDevice& device, double dMinimum);

private:
    // The quantity and, when the drawing writes them, the source identity.
    void MarkDrawnDevice(cad::Entity* pEntity, const CDevice& device) const;

    CStationModel m_candidates;
    const CTopologyMap& m_topology;
    Setting m_setting;
    CDrawingPen& m_pen;
    // The drawing's axis grids, read on the first range asked for.
    std::optional<cad::ObjectIdArray> m_axisGridIds;
};
