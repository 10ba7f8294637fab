/*
 * Holds the device records of one entity and keeps the holder's handle in each record's identity
 * in step with the drawing. Records are found by their room device sequence, and the static
 * methods open a holder by id and pass the call to the member of the same purpose. Stored records
 * are named when set in a resident holder, when read from a file, or when the holder joins the
 * drawing. Cloning sets a flag on the copy that the later dwgInFields uses to drop the device
 * links, so those two methods must be changed together.
 */
#include "entities/device/OstrelDeviceCollection.h"

#include "entities/device/CCustomEntityDeviceUtil.h"
#include "entities/device/DeviceEntitySupport.h"
#include "entities/device/OstrelDeviceHolderAccess.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CEntityUtil.h"
#include "host/database/Database.h"
#include "host/database/IdMapping.h"
#include "host/database/ObjectGuard.h"
#include "host/filer/DwgFiler.h"

#include <algorithm>

CAD_RX_DEFINE_MEMBERS(OstrelDeviceCollection)

namespace {

// A holder opened by id in that mode, closed at scope end.
using Holder = cad::ObjectGuard<OstrelDeviceCollection>;

} // namespace

OstrelDeviceCollection::OstrelDeviceCollection() = default;

OstrelDeviceCollection::~OstrelDeviceCollection() = default;

void OstrelDeviceCollection::rxInit() { rxInit(nullptr); }

void OstrelDeviceCollection::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::RegisterAbstract(L"OstrelDeviceCollection", L"Entity", appNameChange);
    OstrelDeviceHolderAccess::Install();
}

// Devices ----------------------------------------------------------------

void OstrelDeviceCollection::GetDevices(std::vector<CDevice>& devices) const
{
    assertReadEnabled();
    // The handle is put into the copies only; the stored records stay as they are. FindDevice and
    // GetDeviceByIdentity do not do this and give the handle as stored.
    devices = m_devices;
    const std::wstring handle = CEntityUtil::GetHandleString(objectId());
    for (CDevice& device : devices)
        device.identity.SetEntityHandle(handle);
}

bool OstrelDeviceCollection::GetDevices(const cad::ObjectId& id, std::vector<CDevice>& devices)
{
    const Holder holder(id, cad::OpenMode::forRead);
    if (!holder)
        return false;
    holder->GetDevices(devices);
    return true;
}

void OstrelDeviceCollection::SetDevices(const std::vector<CDevice>& devices)
{
    if (assertWriteEnabled() == cad::Status::ok) {
        // The incoming records may name another holder, or none, so they are renamed right after
        // the assignment.
        m_devices = devices;
        NameHolderWhenJoined();
    }
}

bool OstrelDeviceCollection::SetDevices(const CDevice& device)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return false;
    // This is the only case in which a record is added. A holder with devices only has records
    // replaced.
    if (m_devices.empty()) {
        m_devices.push_back(device);
        NameHolderWhenJoined();
        return true;
    }
    const int sequence = device.identity.GetRoomDeviceSequence();
    bool stored = false;
    // The loop does not stop at the first match, so duplicates stay alike: with sequences 1, 2, 2
    // a device of sequence 2 replaces both last records. A device of sequence 3 changes no record
    // and gives false.
    for (CDevice& held : m_devices) {
        if (held.identity.GetRoomDeviceSequence() == sequence) {
            held = device;
            stored = true;
        }
    }
    NameHolderWhenJoined();
    return stored;
}

bool OstrelDeviceCollection::SetDevices(const cad::ObjectId& id, const std::vector<CDevice>& devices)
{
    const Holder holder(id, cad::OpenMode::forWrite);
    if (!holder)
        return false;
    holder->SetDevices(devices);
    return true;
}

bool OstrelDeviceCollection::SetDevice(const CDevice& device)
{
    // The identity supplies the id to open, and the sequence then picks the record inside the
    // holder. A failed open ends the expression before the holder is used.
    const Holder holder(device.identity.GetObjectId(), cad::OpenMode::forWrite);
    return holder && holder->SetDevices(device);
}

CDevice OstrelDeviceCollection::GetFirstDevice() const
{
    std::vector<CDevice> devices;
    // Goes through the virtual GetDevices, so a derived class that overrides it also decides which
    // device is first, and the result carries the present handle.
    GetDevices(devices);
    return devices.empty() ? CDevice() : devices.front();
}

bool OstrelDeviceCollection::GetFirstDevice(const cad::ObjectId& id, CDevice& device)
{
    const Holder holder(id, cad::OpenMode::forRead);
    if (!holder)
        return false;
    // True means that the holder opened. One without devices still gives true, with a newly made
    // record in device.
    device = holder->GetFirstDevice();
    return true;
}

bool OstrelDeviceCollection::GetDeviceByIdentity(int nRoomDeviceSequence, CDevice& device) const
{
    // On a miss the caller's device is left untouched, so it must not be read after a false
    // result.
    const CDevice* found = FindDevice(nRoomDeviceSequence);
    if (!found)
        return false;
    device = *found;
    return true;
}

const CDevice* OstrelDeviceCollection::FindDevice(int nRoomDeviceSequence) const
{
    assertReadEnabled();
    const auto found = std::find_if(m_devices.begin(), m_devices.end(), [&](const CDevice& held) {
        return held.identity.GetRoomDeviceSequence() == nRoomDeviceSequence;
    });
    // The pointer leads into m_devices itself, so setting devices or reading the entity again can
    // make it invalid.
    return found == m_devices.end() ? nullptr : &*found;
}

bool OstrelDeviceCollection::GetDeviceByIdentity(const CDeviceIdentity& identity, CDevice& device)
{
    const Holder holder(identity.GetObjectId(), cad::OpenMode::forRead);
    return holder && holder->GetDeviceByIdentity(identity.GetRoomDeviceSequence(), device);
}

bool OstrelDeviceCollection::HasRoomDeviceSequence(int nRoomDeviceSequence) const
{
    return FindDevice(nRoomDeviceSequence) != nullptr;
}

bool OstrelDeviceCollection::IsDeviceInEnt(const CDeviceIdentity& identity)
{
    CDevice device;
    if (!GetDeviceByIdentity(identity, device))
        return false;
    const Holder holder(identity.GetObjectId(), cad::OpenMode::forRead);
    return holder && holder->HasRoomDeviceSequence(identity.GetRoomDeviceSequence());
}

// Labels -----------------------------------------------------------------

using DeviceEntitySupport::SetField;

void OstrelDeviceCollection::SetTextHeight(double dHeight) { SetField(*this, m_dTextHeight, dHeight); }

double OstrelDeviceCollection::GetTextHeight() const { return m_dTextHeight; }

void OstrelDeviceCollection::SetWidthFactor(double dWidthFactor) { SetField(*this, m_dWidthFactor, dWidthFactor); }

double OstrelDeviceCollection::GetWidthFactor() const { return m_dWidthFactor; }

void OstrelDeviceCollection::SetTextStyleId(const cad::ObjectId& styleId) { SetField(*this, m_textStyleId, styleId); }

cad::ObjectId OstrelDeviceCollection::GetTextStyleId() const { return m_textStyleId; }

// A label scale of 2 gives 3.5 * 2 = 7. The product is stored, not the scale, so a later change of
// scale needs a new call.
void OstrelDeviceCollection::SetDefaultTextHeight(double dScale) { SetTextHeight(kDefaultTextHeight * dScale); }

void OstrelDeviceCollection::SetDefaultTextHeight(const cad::ObjectId& id, double dScale)
{
    const Holder holder(id, cad::OpenMode::forWrite);
    if (holder)
        holder->SetDefaultTextHeight(dScale);
}

// Filing -----------------------------------------------------------------

cad::Status OstrelDeviceCollection::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The parent's fields are written while the arguments are evaluated, so they come before
    // anything WriteVersioned writes. dwgInFields likewise reads the parent first.
    return EntityFiling::WriteVersioned(pFiler, cad::Entity::dwgOutFields(pFiler), kCurrentVersion, [&] {
        DeviceEntitySupport::WriteCount(pFiler, m_devices);
        for (const CDevice& device : m_devices)
            CCustomEntityDeviceUtil::DwgOutDevice(pFiler, device);
        // The label fields follow the device list, and reading depends on that order: count,
        // devices, height, width factor, style.
        pFiler->writeDouble(m_dTextHeight);
        pFiler->writeDouble(m_dWidthFactor);
        pFiler->writeHardPointerId(m_textStyleId);
    });
}

cad::Status OstrelDeviceCollection::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    const cad::Status parentStatus = cad::Entity::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kCurrentVersion, [&](std::uint16_t version) {
        // Version 0 has none of the fields below, so nothing is read and the members keep their
        // values.
        if (version == 0)
            return;
        // Taken once before the list, since all records in it belong to this one holder.
        // DwgInDevice also gets the version, as the layout of a record may depend on it.
        const std::wstring holder = CEntityUtil::GetHandleString(objectId());
        DeviceEntitySupport::ReadList(pFiler, m_devices, [&] {
            CDevice device;
            CCustomEntityDeviceUtil::DwgInDevice(pFiler, version, holder, device);
            return device;
        });
        pFiler->readDouble(&m_dTextHeight);
        pFiler->readDouble(&m_dWidthFactor);
        pFiler->readHardPointerId(&m_textStyleId);
        // Replaces the flag's starting value of true. A resident entity already has its handle, so
        // naming is left for later only when it is still outside the drawing, and only for records
        // of version 2 and up.
        m_bNameHolderOnJoin = version >= 2 && !isDatabaseResident();
        // Only the deep clone read uses up the flag; a read by another kind of filer leaves it
        // set. The links are cleared after the list is read, because that read is what brings them
        // in.
        if (m_bLeaveLinksBehind && pFiler->filerType() == cad::FilerType::deepClone) {
            m_bLeaveLinksBehind = false;
            for (CDevice& device : m_devices)
                device.deviceLinks.clear();
        }
    });
}

cad::Status OstrelDeviceCollection::deepClone(cad::DbObject* pOwner, cad::DbObject*& pClone, cad::IdMapping& idMap,
                                              bool isPrimary) const
{
    const cad::Status status = cad::Entity::deepClone(pOwner, pClone, idMap, isPrimary);
    // A mapping without a destination database is taken as a copy within this drawing.
    const cad::Database* pDestination = idMap.destDb() ? idMap.destDb() : database();
    auto* pCopy = OstrelDeviceCollection::cast(pClone);
    // Only marks the copy. Clearing its links here would not last, as the clone's fields are read
    // from the original afterwards. The test against this keeps the original's own links from
    // being dropped.
    if (status == cad::Status::ok && pCopy && pCopy != this && pDestination == database())
        pCopy->m_bLeaveLinksBehind = true;
    return status;
}

cad::Status OstrelDeviceCollection::subObjectToDatabase(cad::Database* pDb)
{
    // The flag is cleared first, so the naming is done once and not again if this is called later
    // for the same object.
    if (m_bNameHolderOnJoin) {
        m_bNameHolderOnJoin = false;
        NameHolderWhenJoined();
    }
    return cad::Entity::subObjectToDatabase(pDb);
}

void OstrelDeviceCollection::NameHolderWhenJoined()
{
    // Outside a drawing there is no handle to give, so the records keep what they hold until
    // subObjectToDatabase calls this again.
    if (!isDatabaseResident())
        return;
    const std::wstring handle = CEntityUtil::GetHandleString(objectId());
    for (CDevice& device : m_devices)
        device.identity.SetEntityHandle(handle);
}

// Listing ----------------------------------------------------------------

void OstrelDeviceCollection::subList() const
{
    cad::Entity::subList();
    std::vector<CDevice> devices;
    // Lists the copies from GetDevices and not the stored records, so the handles shown are the
    // present ones.
    GetDevices(devices);
    CCustomEntityDeviceUtil::ListDevices(devices);
}
