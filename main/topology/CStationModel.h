#pragma once

#include "appcommon/CDeviceIndex.h"
#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"

#include <memory>
#include <string>
#include <vector>

class CHeldDeviceLinks;
class CTopologyMap;

// What a system drawing, table or topology command works on, read once per
// run from the working drawing: the devices in model-space order, indexed
// by their identity (CDeviceIdentity's equality: handles ignoring case; of
// two devices of one identity the first counts), the links their records
// hold, and on first ask the links their holders keep now.
// A route is stored in a topology under its link's key
// (CDeviceLink::GetKey()) and only under it.
class CStationModel {
public:
    // Every device of model space of the working drawing.
    static CStationModel ReadWorkingDrawing();
    // Every device of the entities (listed from model space already), in
    // their order.
    static CStationModel ReadEntities(const cad::ObjectIdArray& ids);
    // Every device of model space, each with the name of the room it stands
    // in (empty in none). The rooms are collected first (CStationRooms), so
    // the devices of a room erased for want of a name are not read.
    static CStationModel ReadWorkingDrawingInRooms();
    explicit CStationModel(std::vector<CDevice> devices);
    ~CStationModel();
    CStationModel(CStationModel&&) noexcept;
    CStationModel& operator=(CStationModel&&) noexcept;
    CStationModel(const CStationModel&) = delete;
    CStationModel& operator=(const CStationModel&) = delete;

    // Devices ---------------------------------------------------------------
    const std::vector<CDevice>& GetDevices() const { return m_devices.GetDevices(); }
    // Null when the model has no device of that identity.
    const CDevice* FindDevice(const CDeviceIdentity& identity) const;
    // A copy, or a new record (no identity, the "not numbered" number) when
    // there is none.
    CDevice GetDevice(const CDeviceIdentity& identity) const;
    // The device's number text, or a new record's when there is none.
    std::wstring GetNumber(const CDeviceIdentity& identity) const;
    // In model order.
    std::vector<CDevice> GetDevicesOfType(int deviceType) const;
    std::vector<CDevice> GetDevicesOfSubSystem(int subSystem) const;

    // Links -----------------------------------------------------------------
    // Every link of the records that names a parent or a loop, sorted by
    // loop name ignoring case, then by sequence (CFasUtil::SortLinks).
    std::vector<CDeviceLink> GetParentLinks() const;
    // The links as the devices' holders keep them now, read once on the
    // first ask (CHeldDeviceLinks).
    const CHeldDeviceLinks& GetHeldLinks() const;

    // Routes ----------------------------------------------------------------
    // The key of the route from parent to child: the one a link between
    // them has.
    static std::wstring GetRouteKey(const CDevice& parent, const CDevice& child);
    // The stored route length of the link; 0 with a report line
    // ("parent-child:线缆长度获取失败.") when the topology has none or when
    // either device is not in the model.
    double GetRouteLength(const CDeviceLink& link, const CTopologyMap& topology,
                          std::vector<std::wstring>& reportLines) const;
    // The same for two devices, under GetRouteKey.
    static double GetRouteLength(const CDevice& parent, const CDevice& child, const CTopologyMap& topology,
                                 std::vector<std::wstring>& reportLines);
    // The stored route of the link as one hop of its loop, from the device
    // before the child (CDeviceLinkRouteUtil::RouteStart) to the child: the
    // report line names those two.
    static double GetHopLength(const CDeviceLink& link, const CDevice& from, const CDevice& to,
                               const CTopologyMap& topology, std::vector<std::wstring>& reportLines);

private:
    static double StoredRouteLength(const std::wstring& key, const CDevice& parent, const CDevice& child,
                                    const CTopologyMap& topology, std::vector<std::wstring>& reportLines);

    CDeviceIndex m_devices;
    // Read only when asked for: it reads the drawing again.
    mutable std::unique_ptr<CHeldDeviceLinks> m_pHeldLinks;
};
