#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEntitySpatialIndex;
class CRuQinBaoJingGroup;
class CRuQinBaoJingItem;
class CSysDwgLineTarget;
class CTopologyMap;

// RailwayRuQinBaoJingSystemDrawing: the intrusion-alarm drawing of a railway
// station. Every terminal hangs directly on the one alarm host. Equal
// devices of one named room are drawn as one symbol standing for all of
// them; each sub-control keyboard is followed by the detector groups of its
// room, in columns of a chosen length, and every detector group has a zone
// module beside it. Two buses run from the host to the columns: one fans
// out to the keyboards, one to the detector groups.
class CRuQinBaoJingRailwaySystemDrawingCmd : public CCommand {
public:
    static constexpr int kHostType = 6001;
    static constexpr int kKeyboardType = 6002;
    static constexpr int kDetectorType = 6003;
    static constexpr int kAlarmButtonType = 6004;
    static constexpr int kSubSystem = 13;

    CRuQinBaoJingRailwaySystemDrawingCmd();
    ~CRuQinBaoJingRailwaySystemDrawingCmd() override;

    void Execute() override;

    // The rooms, every device of the drawing and the map of them by
    // identity, each map device with its room name.
    void CollectDevices();
    // The one device of the host type; false, with the message box, unless
    // there is exactly one.
    bool FindHost(CDevice& host) const;
    // One item per link of the host's unnamed loop, keyboards and detectors
    // apart (other types are named on the command line and left out), and
    // the groups of every linked device, lengths from the topology. False, with the message box, when
    // the host has no link or a link has no cables.
    bool ReadLinks(const CDevice& host, const CTopologyMap& topology, std::vector<CRuQinBaoJingItem>& keyboards,
                   std::vector<CRuQinBaoJingItem>& detectors, std::vector<CRuQinBaoJingGroup>& groups) const;
    // One item per group that some item of the list matches (same room and
    // library device as the group's first device, the last such item
    // winning), carrying the group's identities. A group whose first device
    // is gone from the drawing is left out; a group in no room takes the
    // item of its own device's link.
    void MatchGroups(const std::vector<CRuQinBaoJingGroup>& groups, const std::vector<CRuQinBaoJingItem>& items,
                     std::vector<CRuQinBaoJingItem>& matched) const;
    // The insertion point, the layer, the symbol sizes, the text settings
    // and the host and zone-module blocks; false on cancel or a missing
    // block file.
    bool PrepareDrawing();
    void DrawSystem(const CDevice& host, std::vector<CRuQinBaoJingItem>& keyboards,
                    std::vector<CRuQinBaoJingItem>& detectors, int nPerColumn);
    void DrawGroup(CRuQinBaoJingItem& item, double x, double y, const std::wstring& strSubSystemName,
                   bool bZoneModule, std::vector<CSysDwgLineTarget>& targets);
    // The two fans of the column ending at y, joined to the previous
    // column's bus points, which become this column's.
    void DrawColumnLinks(double x, double y, double dColumnStep, double dDetectorBusOffset,
                         double dKeyboardBusOffset, const std::vector<CSysDwgLineTarget>& detectorTargets,
                         const std::vector<CSysDwgLineTarget>& keyboardTargets,
                         std::optional<cad::Point3d>& ptDetectorBus, std::optional<cad::Point3d>& ptKeyboardBus);

    double GetDeviceHeight() const { return m_dDeviceHeight; }
    double GetDeviceWidth() const { return m_dDeviceWidth; }
    double GetRowPitch() const { return m_dRowPitch; }
    const cad::Point3d& GetInsertionPoint() const { return m_ptInsert; }

private:
    bool AskDevicesPerColumn(int& nPerColumn) const;
    // The largest symbol of the keyboards, detectors and alarm buttons, each
    // at the scale of its plan entity.
    void MeasureDevices();
    cad::ObjectId LoadBlock(const wchar_t* szFileName, const wchar_t* szMissingFormat) const;
    const CDevice* FindDevice(const CDeviceIdentity& identity) const;
    cad::ObjectId AddText(const cad::Point3d& pt, const std::wstring& text, double dHeight) const;
    cad::ObjectId AddPolyline(const std::vector<cad::Point3d>& points) const;
    cad::ObjectId InsertGroupSymbol(const CDevice& device, const cad::Point3d& pt) const;
    void DrawHostBuses(const cad::ObjectId& hostRefId, double dHostWidth, double dHostHeight) const;
    // The polyline from the previous bus point to the new one, turning
    // first across when the previous detector point lay a symbol height or
    // more off the host's level, else first along.
    void JoinBus(const cad::Point3d& ptFrom, const cad::Point3d& ptTo, bool bAcrossFirst) const;

    int m_nDrawingScale = 1;
    std::vector<CDevice> m_devices;
    std::map<std::wstring, CDevice> m_deviceMap;
    cad::ObjectIdArray m_rooms;
    std::unique_ptr<CEntitySpatialIndex> m_pRoomIndex;
    cad::Point3d m_ptInsert;
    cad::ObjectId m_textStyleId;
    std::wstring m_strLayer = L"入侵报警系统图";
    double m_dWidthFactor = 0.7;
    double m_dDeviceHeight = 0.0;
    double m_dDeviceWidth = 0.0;
    double m_dTextHeight = 300.0;
    cad::ObjectId m_hostBlockId;
    cad::ObjectId m_zoneModuleBlockId;
    double m_dRowPitch = 1000.0;
};
