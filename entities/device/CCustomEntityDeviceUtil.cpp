/*
 * Files a CDevice into a drawing's data stream, reads it back, and prints devices on the command
 * line. The stream carries no field names, so DwgInDevice has to take each value in the order and
 * width in which DwgOutDevice wrote it: the single fields first, then three counted lists. The
 * writer knows one layout, while the reader also accepts older ones by the version its caller
 * passes. The listing functions only read the devices and take no part in the filing.
 */
#include "entities/device/CCustomEntityDeviceUtil.h"

#include "entities/device/DeviceEntitySupport.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDwgInUtil.h"
#include "host/filer/DwgFiler.h"
#include "host/platform/CommandLineOutput.h"

namespace {

constexpr const wchar_t* kSeparatorLine = L"\n--------------------------------------";

// Starts from an empty text, so a read that stores nothing empties the member it is assigned to.
std::wstring ReadText(cad::DwgFiler* pFiler)
{
    std::wstring text;
    CDwgInUtil::ReadStringItem(pFiler, text);
    return text;
}

// Callers pass the member's present value, so unlike a text, a number keeps what it held when the
// read stores nothing.
std::int32_t ReadInt32(cad::DwgFiler* pFiler, std::int32_t value)
{
    pFiler->readInt32(&value);
    return value;
}

// An identity text that does not parse leaves the identity empty.
CDeviceIdentity ReadIdentity(cad::DwgFiler* pFiler)
{
    CDeviceIdentity identity;
    identity.Parse(ReadText(pFiler));
    return identity;
}

// Each count goes ahead of its items because the reader has no other way to tell where a list
// ends. The order of the lists and of the fields within an item is repeated in ReadLists; change
// both together.
void WriteLists(cad::DwgFiler* pFiler, const CDevice& device)
{
    DeviceEntitySupport::WriteCount(pFiler, device.subDevices);
    for (const CDeviceLoop& loop : device.subDevices) {
        // An identity is filed as its text form, which ReadIdentity parses back.
        pFiler->writeString(loop.deviceIdentity.ToString());
        pFiler->writeString(loop.name);
        pFiler->writeString(loop.type);
    }
    DeviceEntitySupport::WriteCount(pFiler, device.deviceLinks);
    for (const CDeviceLink& link : device.deviceLinks) {
        pFiler->writeString(link.childDeviceIdentity.ToString());
        pFiler->writeString(link.parentDeviceIdentity.ToString());
        pFiler->writeString(link.parentSubDeviceName);
        // A 16-bit value, unlike the other integers here; the reader has to use readInt16 for it,
        // or everything after it would be read out of step.
        pFiler->writeInt16(link.sequence);
        pFiler->writeString(link.cables);
        pFiler->writeString(link.userNodeNumbers);
    }
    DeviceEntitySupport::WriteCount(pFiler, device.properties);
    for (const CDeviceProperty& property : device.properties) {
        pFiler->writeString(property.Name);
        pFiler->writeString(property.PropertyValue);
        pFiler->writeInt32(property.DataType);
    }
}

// Each lambda takes one item off the stream. Every field is read in a statement of its own because
// the reads must run in filing order, which C++ does not promise for reads placed as arguments of
// one call.
void ReadLists(cad::DwgFiler* pFiler, CDevice& device)
{
    DeviceEntitySupport::ReadList(pFiler, device.subDevices, [&] {
        CDeviceLoop loop;
        loop.deviceIdentity = ReadIdentity(pFiler);
        loop.name = ReadText(pFiler);
        loop.type = ReadText(pFiler);
        return loop;
    });
    DeviceEntitySupport::ReadList(pFiler, device.deviceLinks, [&] {
        CDeviceLink link;
        link.childDeviceIdentity = ReadIdentity(pFiler);
        link.parentDeviceIdentity = ReadIdentity(pFiler);
        link.parentSubDeviceName = ReadText(pFiler);
        pFiler->readInt16(&link.sequence);
        link.cables = ReadText(pFiler);
        link.userNodeNumbers = ReadText(pFiler);
        return link;
    });
    DeviceEntitySupport::ReadList(pFiler, device.properties, [&] {
        CDeviceProperty property;
        property.Name = ReadText(pFiler);
        property.PropertyValue = ReadText(pFiler);
        property.DataType = ReadInt32(pFiler, property.DataType);
        return property;
    });
}

void ListLoops(const CDevice& device)
{
    // The size is cast because %d expects an int, while size() returns a wider unsigned type.
    cad::print(L"\nsubDevices个数:%d", static_cast<int>(device.subDevices.size()));
    for (std::size_t j = 0; j < device.subDevices.size(); ++j) {
        const CDeviceLoop& loop = device.subDevices[j];
        // The texts returned by ToString() are temporaries that live until the end of this full
        // statement, so their c_str() pointers are valid during the call but must not be kept.
        // Loops are numbered from 0, devices from 1.
        cad::print(L"\n(%d)deviceIdentity:%s, name:%s, type:%s", static_cast<int>(j),
                   loop.deviceIdentity.ToString().c_str(), loop.name.c_str(), loop.type.c_str());
    }
}

void ListLinks(const CDevice& device)
{
    cad::print(L"\ndeviceLinks个数:%d", static_cast<int>(device.deviceLinks.size()));
    for (std::size_t j = 0; j < device.deviceLinks.size(); ++j) {
        const CDeviceLink& link = device.deviceLinks[j];
        cad::print(L"\n(%d)childDeviceIdentity:%s, parentDeviceIdentity:%s, parentSubDeviceName:%s, sequence:%d, "
                   L"cables:%s",
                   static_cast<int>(j), link.childDeviceIdentity.ToString().c_str(),
                   link.parentDeviceIdentity.ToString().c_str(), link.parentSubDeviceName.c_str(),
                   static_cast<int>(link.sequence), link.cables.c_str());
    }
}

// Prints a selection, not the whole record: elevation, catalogue and properties, for example, are
// filed but not shown.
void ListDevice(const CDevice& device, int k)
{
    cad::printToCommandLine(kSeparatorLine);
    cad::print(L"\n第%d个设备的信息.", k);
    cad::print(L"\n设备所在实体句柄:%s", device.identity.GetEntityHandle().c_str());
    cad::print(L"\nRoomDeviceSequence:%d", device.identity.GetRoomDeviceSequence());
    cad::print(L"\n编号:%s", device.GetNumber().c_str());
    cad::print(L"\n工程名称:%s", device.MaterialName.c_str());
    cad::print(L"\n规格:%s", device.Spec.c_str());
    cad::print(L"\n单位:%s", device.Unit.c_str());
    cad::print(L"\n公式:%s", device.Formula.c_str());
    cad::print(L"\n备注:%s", device.Remark.c_str());
    cad::print(L"\n子系统ID:%d(%s)", device.SubSystemID, device.GetSubSystem().m_strName.c_str());
    cad::print(L"\n设备类型ID:%d(%s)", device.DeviceTypeID, device.GetDeviceTypeName().c_str());
    ListLoops(device);
    ListLinks(device);
}

} // namespace

// Writes no version itself. The handle and the terminal flag are both always written, so the data
// fits a reader given version 3 or higher, and the caller must see that such a version goes with
// it. A field added here needs a higher version and a guarded read in DwgInDevice, or older
// drawings would be read out of step.
void CCustomEntityDeviceUtil::DwgOutDevice(cad::DwgFiler* pFiler, const CDevice& device)
{
    pFiler->writeInt32(device.DeviceTypeID);
    pFiler->writeString(device.DeviceCatalog);
    pFiler->writeInt32(device.DeviceID);
    pFiler->writeString(device.Name);
    pFiler->writeString(device.MaterialName);
    pFiler->writeDouble(device.Elevation);
    pFiler->writeString(device.Spec);
    pFiler->writeString(device.Unit);
    pFiler->writeString(device.Formula);
    pFiler->writeString(device.Remark);
    // Both texts come before the two integers, and the reader follows the same order.
    pFiler->writeString(device.number.prefix);
    pFiler->writeString(device.number.suffix);
    pFiler->writeInt32(device.number.number);
    pFiler->writeInt32(device.number.digitCount);
    pFiler->writeInt32(device.CabinetSequence);
    // DwgInDevice discards this text, but it has to stay, since the reader steps over it at this
    // place.
    pFiler->writeString(device.identity.GetEntityHandle());
    pFiler->writeInt32(device.identity.GetRoomDeviceSequence());
    pFiler->writeInt32(device.SubSystemID);
    pFiler->writeBool(device.IsTerminalDevice);
    WriteLists(pFiler, device);
}

// Fills a device the caller already holds, so a value the stream lacks needs thought: it either
// keeps what the device had or is set here. With version 1, neither handle nor terminal flag is
// expected; with version 2, only the handle; from version 3 on, both.
void CCustomEntityDeviceUtil::DwgInDevice(cad::DwgFiler* pFiler, std::uint16_t version,
                                          const std::wstring& strHolderHandle, CDevice& device)
{
    device.DeviceTypeID = ReadInt32(pFiler, device.DeviceTypeID);
    device.DeviceCatalog = ReadText(pFiler);
    device.DeviceID = ReadInt32(pFiler, device.DeviceID);
    device.Name = ReadText(pFiler);
    device.MaterialName = ReadText(pFiler);
    pFiler->readDouble(&device.Elevation);
    device.Spec = ReadText(pFiler);
    device.Unit = ReadText(pFiler);
    device.Formula = ReadText(pFiler);
    device.Remark = ReadText(pFiler);
    device.number.prefix = ReadText(pFiler);
    device.number.suffix = ReadText(pFiler);
    device.number.number = ReadInt32(pFiler, device.number.number);
    device.number.digitCount = ReadInt32(pFiler, device.number.digitCount);
    device.CabinetSequence = ReadInt32(pFiler, device.CabinetSequence);
    if (version >= 2) {
        // Read only to move past it. The identity takes the handle the caller passes, so data
        // copied into another entity does not bring the old handle along. For version 1 the
        // device's handle is left untouched.
        ReadText(pFiler); // the handle it was written with
        device.identity.SetEntityHandle(strHolderHandle);
    }
    device.identity.SetRoomDeviceSequence(ReadInt32(pFiler, device.identity.GetRoomDeviceSequence()));
    device.SubSystemID = ReadInt32(pFiler, device.SubSystemID);
    // Cleared first, so that data of version 1 or 2, which has no flag, does not leave the value
    // of an earlier use in the device. For version 2 the next value in the stream is already the
    // count of sub-devices.
    device.IsTerminalDevice = false;
    if (version >= 3)
        pFiler->readBool(&device.IsTerminalDevice);
    ReadLists(pFiler, device);
}

// Each device prints a separator line ahead of itself and the last line closes the list, so two
// devices give three separators and an empty list gives the count 0 and one.
void CCustomEntityDeviceUtil::ListDevices(const std::vector<CDevice>& devices)
{
    cad::print(L"\n设备数量:%d", static_cast<int>(devices.size()));
    int k = 0;
    for (const CDevice& device : devices)
        ListDevice(device, ++k);
    cad::printToCommandLine(kSeparatorLine);
}
