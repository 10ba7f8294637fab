#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/COverlapBlock.h"
#include "host/base/Handle.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

namespace cad {
class Entity;
} // namespace cad

class CEntitySpatialIndex;

// The devices of a drawing as drawing objects: the records every device
// holder keeps, positions, device data kept as XData on block references,
// the text that shows a device's number, devices lying on top of each
// other, and the sequences of the devices on a loop.
//
// Holders are block devices, rooms and cabinets (reached through
// CDeviceHolderAccess). Entities that do not open are passed over by the
// list operations; the by-id operations then answer false or do nothing.
class CDeviceUtil {
public:
    static constexpr const wchar_t* kDeviceAppName = L"RD_Device_App";
    static constexpr const wchar_t* kNumberTextAppName = L"ZoreRorizuvIzoz";

    CDeviceUtil() = default;
    virtual ~CDeviceUtil();

    // Device lists ---------------------------------------------------------
    // Every device of model space of the working drawing, in model-space
    // order and within a holder in its order.
    static void GetAllDevices(std::vector<CDevice>& devices);
    // Appends the devices of the holders among the ids (not cleared).
    static void AppendDevicesOfEntities(const cad::ObjectIdArray& ids, std::vector<CDevice>& devices);
    // Under the identity text; of two devices of one text the first stays.
    static void GetDeviceMap(std::map<std::wstring, CDevice>& devices);

    // Position -------------------------------------------------------------
    // A block device: its insertion point at the first device's elevation
    // (metres x 1000 / the information scale); a room or cabinet: the middle
    // of its extents at z 0; another holder: true, the point untouched.
    // False for an entity that holds no devices.
    static bool GetDevicePosition(const cad::Entity* pEnt, cad::Point3d& position);
    static bool GetDevicePositionById(cad::ObjectId id, cad::Point3d& position);

    // Device XData ("RD_Device_App", layout 2 written, 1 and 2 read) --------
    // The entity open for write.
    static void SetDeviceXData(cad::Entity* pEnt, const CDevice& device);
    static void SetDeviceXDataById(cad::ObjectId id, const CDevice& device);
    // False without the application's XData; otherwise true, with the
    // fields that read into the record (the others keep the caller's
    // values, type and sub-system always).
    static bool GetDeviceXData(const cad::Entity* pEnt, CDevice& device);
    static bool GetDeviceXDataById(cad::ObjectId id, CDevice& device);

    // Number text ("ZoreRorizuvIzoz") -----------------------------------------
    static void SetNumberTextHandle(cad::Entity* pEnt, const cad::Handle& textHandle);
    static void SetNumberTextHandleById(cad::ObjectId id, const cad::Handle& textHandle);
    static bool GetNumberTextHandle(const cad::Entity* pEnt, cad::Handle& textHandle);
    // Opens for read, so entities on locked layers are read.
    static bool GetNumberTextHandleById(cad::ObjectId id, cad::Handle& textHandle);
    // Sets the string of the single-line text the entity names.
    static void SetNumberText(const cad::Entity* pEnt, const std::wstring& text);

    // Overlapping devices ------------------------------------------------------
    // One group per block device among the ids (in their order, not yet in a
    // group) with other block devices closer than the distance in plan.
    static void FindOverlappingDevices(const cad::ObjectIdArray& ids, double dDistance,
                                       std::vector<COverlapBlock>& groups);
    // The block devices of the index closer than the distance to the block
    // device in plan, itself included, in the index's order; empty when that
    // is one id or none.
    static void GetNearbyDevices(double dDistance, const cad::Entity* pDevice, const CEntitySpatialIndex& index,
                                 cad::ObjectIdArray& nearby);

    // Loop sequences -------------------------------------------------------------
    // The highest sequence on the parent's loop over the devices of the
    // drawing (each one's first link there, read from its holder); 0 for none.
    static int GetMaxChildOrder(const std::wstring& parentIdentityText, const std::wstring& loopName);
    // The same over every link of the records given.
    static int GetMaxChildOrderInList(const CDeviceIdentity& parent, const std::wstring& loopName,
                                      const std::vector<CDevice>& devices);
    // Sequences 1, 2, 3 ... for the devices on the loop in the order of
    // their numbers: numbered ones first (prefix ignoring case, running
    // number, suffix; a custom number by its text), then the others by their
    // unnumbered texts.
    static void ReorderLoopByNumber(const CDeviceIdentity& parent, const std::wstring& loopName);
};
