#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDimensionItem;
class CHeldDeviceLinks;
class CTopologyMap;

// The frame of the station drawings that grow a tree of devices from the
// topmost devices of one sub-system along the links set on the plan (AFC
// network and power, railway enquiry, help points, integrated display).
// Each drawing is a command class derived from this one: it runs the steps
// below in its own order and lays its tree out with the primitives, which
// put everything on the layer named after the drawing.
//
// Devices and the links below them are looked up in maps built once per run
// (IndexDevices), so a drawing costs about the number of its devices.
class CSwitchTreeSystemDrawingCmd : public CCommand {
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

    ~CSwitchTreeSystemDrawingCmd() override;

    static constexpr double kTextHeight = 300.0;
    static constexpr double kWidthFactor = 0.7;
    // The number text stands this far right of a symbol.
    static constexpr double kSymbolNumberGap = 100.0;

protected:
    // bSourceIdentity: boxes and symbols also keep the plan device they stand
    // for (the AFC drawings lead back to the plan, the railway ones do not).
    CSwitchTreeSystemDrawingCmd(bool bSourceIdentity, LabelForm labelForm);

    // Steps of a run -----------------------------------------------------
    // The topology of the drawing with the cable catalogue's cache refreshed
    // for the cable labels; false with the message when it cannot be loaded.
    bool LoadTopology();
    // All devices of the drawing of the sub-system, in drawing order.
    static void CollectDevicesOfSubSystem(int nSubSystem, std::vector<CDevice>& devices);
    // All devices of the drawing whose type lies above the lower and up to
    // the upper bound.
    static void CollectDevicesOfTypeRange(int nLowerType, int nUpperType, std::vector<CDevice>& devices);
    // The devices of the type without a parent, in list order.
    static std::vector<CDevice> GetRootDevicesOfType(const std::vector<CDevice>& devices, int nDeviceType);
    // Indexes the devices in which children are looked for.
    void IndexDevices(const std::vector<CDevice>& devices);
    // The indexed device of the identity; null when there is none.
    const CDevice* FindDevice(const CDeviceIdentity& identity) const;
    // The first link of each indexed device to the parent on the loop (""
    // for the links without loop), by order number.
    std::vector<CDeviceLink> GetChildLinks(const CDeviceIdentity& parent, const std::wstring& loopName) const;
    // Asks for the insertion point; then the text style, the drawing's layer
    // (colour 7 when new) and the sub-system's name. False when cancelled.
    bool PrepareDrawing(const std::wstring& strTitle, int nSubSystem);

    // Primitives ---------------------------------------------------------
    // The box captioned with the device's number, with its quantity (and its
    // source identity).
    cad::ObjectId DrawDeviceBox(const cad::Point3d& ptCentre, const CDevice& device, double dHeight, double dWidth);
    // The device entity's block at 1 / drawing scale, centred in a slot at
    // least dMinHeight high, with the number right of it and the quantity
    // (and the source identity). Null, the sizes untouched, when the device's
    // entity has no block.
    cad::ObjectId DrawDeviceSymbol(const cad::Point3d& ptAnchor, const CDevice& device, double dMinHeight,
                                   SymbolAnchor anchor, double& dHeight, double& dWidth);
    // One "线缆" item per cable model of the link (counts of a model added,
    // the first cable's type), in ascending order of the model, all with the
    // link's route length (0 without a route).
    void GetLinkCableItems(const CDeviceLink& link, std::vector<CDimensionItem>& items,
                           const CTopologyMap& topology) const;
    // The label in the command's form; an empty list still gives one.
    cad::ObjectId DrawCableLabel(const cad::Point3d& pt, const std::vector<CDimensionItem>& items);
    // The label of the link's cable items, with the module's topology.
    cad::ObjectId DrawLinkCableLabel(const cad::Point3d& pt, const CDeviceLink& link);
    cad::ObjectId DrawLine(const cad::Point3d& ptStart, const cad::Point3d& ptEnd) const;
    // Bus lines from the middle of a box's right side to the points, spread
    // over the box's height.
    void DrawBusLinks(const cad::Point3d& ptStart, const cad::Point3dArray& points, double dBaseOffset,
                      double dBoxHeight) const;
    // The width of the device's number at the text height, at least dMinimum.
    static double NumberWidth(const CDevice& device, double dMinimum);
    // The module's topology, which LoadTopology loads.
    static const CTopologyMap& Topology();

    // The command's settings, filled by the steps.
    std::wstring m_strDrawingName;
    double m_dTextHeight = kTextHeight;
    double m_dWidthFactor = kWidthFactor;
    cad::ObjectId m_textStyleId;
    int m_nDrawingScale = 1;
    cad::Point3d m_ptInsert;
    std::wstring m_strSubSystemName;

private:
    // The quantity and, when the command writes them, the source identity.
    void MarkDrawnDevice(const cad::ObjectId& entityId, const CDevice& device) const;

    bool m_bSourceIdentity;
    LabelForm m_labelForm;
    std::vector<CDevice> m_devices;
    std::map<CDeviceIdentity, std::size_t> m_deviceIndex;
    std::unique_ptr<CHeldDeviceLinks> m_pChildLinks;
};
