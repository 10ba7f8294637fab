#pragma once

#include "main/railsys/CRuQinBaoJingItem.h"

#include "main/topology/CStationModel.h"

#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <optional>
#include <string>
#include <vector>

class CDrawingPen;
class CRuQinBaoJingGroup;
class CSysDwgLineTarget;
class CTopologyMap;

namespace cad {
class BlockReference;
}

// The intrusion-alarm drawing of a railway station, laid out from the
// station's devices into a pen. Every terminal hangs directly on the one
// alarm host. Equal devices of one named room are drawn as one symbol
// standing for all of them; each sub-control keyboard is followed by the
// detector groups of its room, in columns of a chosen length, and every
// detector group has a zone module beside it. Two buses run from the host
// to the columns: one fans out to the keyboards, one to the detector groups.
class CRuQinBaoJingLayout {
public:
    static constexpr int kHostType = 6001;
    static constexpr int kKeyboardType = 6002;
    static constexpr int kDetectorType = 6003;
    static constexpr int kAlarmButtonType = 6004;
    static constexpr int kSubSystem = 13;
    static inline const wchar_t* const kLayer = L"入侵报警系统图";
    static constexpr double kTextHeight = 300.0;
    static constexpr double kWidthFactor = 0.7;

    // What stops the drawing before anything is drawn.
    enum class Refusal { none, noLink, linkWithoutCables };

    // What the drawing is made with besides the devices.
    struct Setting {
        cad::Point3d ptInsert;
        cad::ObjectId hostBlockId;
        cad::ObjectId zoneModuleBlockId;
        cad::ObjectId textStyleId;
        // The zone modules are drawn at its inverse.
        int nDrawingScale = 1;
        int nPerColumn = 7;
    };

    // The station's devices, each with the name of the room it stands in;
    // the symbol size is that of the largest keyboard, detector or alarm
    // button, each at the scale of its plan entity.
    explicit CRuQinBaoJingLayout(CStationModel model);

    // The one device of the host type; none unless there is exactly one.
    std::optional<CDevice> FindHost() const;
    // One item per link of the host's unnamed loop, keyboards and detectors
    // apart (devices of other types are left out into the list of skipped
    // ones), and the groups of every linked device, lengths from the
    // topology. Stops at a link without cables.
    Refusal ReadLinks(const CDevice& host, const CTopologyMap& topology, std::vector<CRuQinBaoJingItem>& keyboards,
                      std::vector<CRuQinBaoJingItem>& detectors, std::vector<CRuQinBaoJingGroup>& groups,
                      std::vector<CDevice>& skipped) const;
    // One item per group that some item of the list matches (same room and
    // library device as the group's first device, the last such item
    // winning), carrying the group's identities. A group whose first device
    // is gone from the drawing is left out; a group in no room takes the
    // item of its own device's link.
    void MatchGroups(const std::vector<CRuQinBaoJingGroup>& groups, const std::vector<CRuQinBaoJingItem>& items,
                     std::vector<CRuQinBaoJingItem>& matched) const;
    // The keyboards and detectors the drawing shows: the links read
    // (ReadLinks), then each list matched to the groups (MatchGroups);
    // nothing is matched on a refusal.
    Refusal ReadItems(const CDevice& host, const CTopologyMap& topology, std::vector<CRuQinBaoJingItem>& keyboards,
                      std::vector<CRuQinBaoJingItem>& detectors, std::vector<CDevice>& skipped) const;
    // The host, then the groups column by column and the buses; the items
    // drawn are marked so.
    void DrawSystem(const CDevice& host, std::vector<CRuQinBaoJingItem>& keyboards,
                    std::vector<CRuQinBaoJingItem>& detectors, const Setting& setting, CDrawingPen& pen) const;

    double DeviceWidth() const { return m_dDeviceWidth; }
    double DeviceHeight() const { return m_dDeviceHeight; }
    // One and a half symbol heights, at least 1000.
    double RowPitch() const;

private:
    // Where the columns have got to while drawing.
    struct Columns;

    void DrawGroup(CRuQinBaoJingItem& item, const cad::Point3d& pt, const std::wstring& strSubSystemName,
                   bool bZoneModule, const Setting& setting, CDrawingPen& pen,
                   std::vector<CSysDwgLineTarget>& targets) const;
    cad::BlockReference* DrawGroupSymbol(const CDevice& device, const cad::Point3d& pt, const Setting& setting,
                                         CDrawingPen& pen) const;
    // The two fans of the column ending at y, joined to the previous
    // column's bus points, which become this column's.
    void DrawColumnLinks(Columns& columns, const Setting& setting, CDrawingPen& pen) const;
    // Without the host's reference the keyboard bus ends at the host's
    // nominal point.
    void DrawHostBuses(const cad::BlockReference* pHostRef, const Setting& setting, CDrawingPen& pen) const;

    CStationModel m_model;
    double m_dDeviceWidth = 0.0;
    double m_dDeviceHeight = 0.0;
};
