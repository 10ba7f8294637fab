#pragma once

#include "main/topology/CStationModel.h"

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

class CDimensionItem;
namespace cad {
enum class TextHorzMode;
enum class TextVertMode;
} // namespace cad

// What the metro and the railway access-control drawings share: the run's
// first steps (drawing scale, topology, rooms and devices), the drawing's
// settings (layer "门禁系统图", text style "弱电文字", 300 high, width factor
// 0.7) and the pieces both draw with (named rectangles, combined-device
// drawings with their markers, cable labels at a point, open polylines).
class CMenJinSystemDrawingCmd : public CCommand {
public:
    ~CMenJinSystemDrawingCmd() override;

    static constexpr int kSubSystemCode = 12;
    static constexpr double kTextHeight = 300.0;
    static constexpr double kWidthFactor = 0.7;

protected:
    CMenJinSystemDrawingCmd();

    // Every device of the drawing, each knowing the name of the room it
    // stands in, read once.
    void CollectDevices();
    // The first link of each device to the parent on the loop ("": direct),
    // by order number.
    std::vector<CDeviceLink> ChildLinks(const CDeviceIdentity& parent, const std::wstring& loopName) const;
    // Asks for the insertion point, then makes the layer (colour 7 when new)
    // and takes the text style. False when cancelled.
    bool AskInsertionPoint();

    // A rectangle centred on the point with the name inside and the device's
    // engineering quantity (1).
    cad::ObjectId DrawNamedRect(const cad::Point3d& ptCentre, double dWidth, double dHeight,
                                const std::wstring& strName, double dTextHeight, const CDevice& device) const;
    // The width of the text at the height in the drawing's style.
    double TextWidth(const std::wstring& strText, double dHeight) const;
    // The file of the device's combined-device drawing. False when it has
    // none: the library's message box names a missing file, the command line
    // a device without the property "组合设备".
    bool CombinedDeviceFile(const CDeviceIdentity& identity, std::wstring& strPath) const;
    // That drawing copied in at the point, at the X scale of the device's
    // plan entity; ids holds the new entities, newest first. False when it
    // cannot be read.
    static bool InsertCombinedDevice(const std::wstring& strPath, const CDeviceIdentity& identity,
                                     const cad::Point3d& pt, cad::ObjectIdArray& ids, double& dScale);
    // The centres of the entities (newest first) marked with one of the
    // names (ignoring case), each kept under its name; the newest entity of
    // a name wins. Every marked entity is erased: markers are connection
    // points, not part of the picture.
    static std::map<std::wstring, cad::Point3d> TakeMarkers(const cad::ObjectIdArray& newestFirst,
                                                            const std::vector<std::wstring>& names);
    // A cable label with both points at pt, the first number 0, no lead
    // line, colour by layer.
    cad::ObjectId AddCableLabel(const cad::Point3d& pt, int nAlignment, const std::vector<CDimensionItem>& upper,
                                const std::vector<CDimensionItem>& lower) const;
    // The items of the cables with the length, one per model.
    std::vector<CDimensionItem> CableItems(double dLength, const std::vector<CLinkCable>& cables) const;
    // An open polyline through the points on the layer; bulge of the first
    // segment, constant width and colour as given.
    cad::ObjectId AddPolyline(const cad::Point3dArray& points, double dWidth = 0.0, int nColor = 256,
                              double dFirstBulge = 0.0) const;
    // The text at the drawing's height and style, aligned at the point.
    cad::ObjectId AddAlignedText(const cad::Point3d& pt, const std::wstring& strText, cad::TextHorzMode horzMode,
                                 cad::TextVertMode vertMode, int nColor) const;

    int m_nDrawingScale = 1;
    CStationModel m_model{std::vector<CDevice>()};
    double m_dTextHeight = kTextHeight;
    double m_dWidthFactor = kWidthFactor;
    cad::ObjectId m_textStyleId;
    std::wstring m_strLayer;
    std::wstring m_strSubSystemName;
    cad::Point3d m_ptInsert;
};
