// The device records the holders file: the newest layout written, every
// version read, identities of any shape, damaged counts; and the holder's
// handle in each record however the holder came to be read.
#include "DeviceTestSupport.h"

#include <tuple>

#include "host/database/ProxyConverter.h"
#include "host/database/ProxyEntity.h"

namespace {

// Identity texts as a record may hold them, well formed or not.
struct IdentityTexts {
    // The three texts are given by position: this one becomes the sub-device's identity, the next
    // two the child and parent identities of the link.
    std::wstring loop;
    std::wstring child;
    std::wstring parent;
};

// One record in the layout of a version, as older programs wrote them.
void WriteDeviceRecord(cad::DwgFiler& f, const CDevice& d, std::uint16_t version, const IdentityTexts& ids)
{
    // Records are read by position, so the order and type of each write matter as much as its
    // value. The sub-device, the link and the properties are fixed here and not taken from the
    // device passed in.
    f.writeInt32(d.DeviceTypeID);
    f.writeString(d.DeviceCatalog);
    f.writeInt32(d.DeviceID);
    f.writeString(d.Name);
    f.writeString(d.MaterialName);
    f.writeDouble(d.Elevation);
    for (const std::wstring* text : {&d.Spec, &d.Unit, &d.Formula, &d.Remark, &d.number.prefix, &d.number.suffix})
        f.writeString(*text);
    f.writeInt32(d.number.number);
    f.writeInt32(d.number.digitCount);
    f.writeInt32(d.CabinetSequence);
    // Versions 2 and 3 have a place for the holder's handle before the sequence. The text written
    // differs from the handle of the entity that reads it, so a reader that kept it would fail the
    // holder checks.
    if (version >= 2)
        f.writeString(L"OLD");
    f.writeInt32(d.identity.GetRoomDeviceSequence());
    f.writeInt32(d.SubSystemID);
    if (version >= 3)
        f.writeBool(d.IsTerminalDevice);
    // One sub-device follows, as an identity, a name and a type.
    f.writeInt32(1);
    f.writeString(ids.loop);
    f.writeString(L"回路1");
    f.writeString(L"总线");
    f.writeInt32(1);
    f.writeString(ids.child);
    f.writeString(ids.parent);
    f.writeString(L"回路1");
    // The link's sequence is filed in 16 bits. It is 3 here while FullDevice has -12, so a test
    // that finds 3 knows the value came from this record.
    f.writeInt16(3);
    f.writeString(L"RVS,2x1.5,2");
    f.writeString(L"5");
    // No properties follow.
    f.writeInt32(0);
}

// A cabinet's items holding the records (none of version 0), its own part of
// version 0.
cad::MemoryFiler CollectionItems(std::uint16_t version, const std::vector<CDevice>& devices,
                                 const IdentityTexts& ids = {L"2AF-1", L"2AF-1", L"1C-4"}, std::int32_t count = -1)
{
    // With version 0 the items are just two version numbers, the collection's and the cabinet's.
    // Otherwise the order is version, count, records, text height, width factor, text style and
    // the cabinet's version.
    cad::MemoryFiler f(cad::FilerType::file);
    f.writeUInt16(version);
    if (version == 0) {
        f.writeUInt16(0);
        f.rewind();
        return f;
    }
    // A negative count stands for the true number of devices; any other is written as given, which
    // lets a test file a count that the records do not match.
    f.writeInt32(count < 0 ? static_cast<std::int32_t>(devices.size()) : count);
    for (const CDevice& device : devices)
        WriteDeviceRecord(f, device, version, ids);
    // Height 5.0 and width factor 0.8 differ from the 3.5 and 0.7 a cabinet has when nothing is
    // read, so the tests can tell the two apart.
    f.writeDouble(5.0);
    f.writeDouble(0.8);
    f.writeHardPointerId(cad::ObjectId());
    f.writeUInt16(0);
    f.rewind();
    return f;
}

} // namespace

// Checks the layout twice: first the type of each filed item in order, then the values after a
// second cabinet has read the same items.
TEST_F(DeviceEntityTest, RecordsAreWrittenInTheNewestLayout)
{
    OstrelRdJiGui cabinet;
    CDevice device = FullDevice(1);
    // These three are moved off their defaults so that finding the defaults after reading proves
    // they were never filed.
    device.DeviceCatalogID = 9;
    device.Enabled = true;
    device.RoomName = L"信息机房";
    cabinet.SetDevices(std::vector<CDevice>{device});
    cad::MemoryFiler filer = FiledItems(cabinet);

    using T = cad::FilerItemType;
    // One record is 37 items: 19 up to the terminal flag, 4 for the sub-devices, 7 for the links
    // and 7 for the two properties. Each of the last three groups begins with its int32 count, so
    // the list fits only a device with one sub-device, one link and two properties.
    const std::vector<T> record = {
        T::int32, T::string, T::int32, T::string, T::string, T::real, T::string, T::string, T::string, T::string,
        T::string, T::string, T::int32, T::int32, T::int32, T::string, T::int32, T::int32, T::bool8,
        T::int32, T::string, T::string, T::string,
        T::int32, T::string, T::string, T::string, T::int16, T::string, T::string,
        T::int32, T::string, T::string, T::int32, T::string, T::string, T::int32};
    std::vector<T> expected = {T::uint16, T::int32};
    expected.insert(expected.end(), record.begin(), record.end());
    expected.insert(expected.end(), {T::real, T::real, T::hardPointerId});
    // At least, not exactly: the cabinet may file items of its own after the 42 of the collection.
    // The assertion also keeps the indexing below in range.
    ASSERT_GE(filer.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[i].type, expected[i]) << "item " << i;
    // The version is filed as uint16, but the filer item holds its value as a 64-bit unsigned
    // number, so the comparison needs that type.
    EXPECT_EQ(filer.items()[0].value, cad::FilerItem::Value(std::uint64_t{3}));

    const auto back = ReadBack<OstrelRdJiGui>(filer);
    CDevice read;
    ASSERT_TRUE(back->GetDeviceByIdentity(1, read));
    const CDevice& w = device;
    EXPECT_EQ(std::tie(read.DeviceTypeID, read.DeviceCatalog, read.DeviceID, read.Name, read.MaterialName,
                       read.Elevation, read.Spec, read.Unit, read.Formula, read.Remark),
              std::tie(w.DeviceTypeID, w.DeviceCatalog, w.DeviceID, w.Name, w.MaterialName, w.Elevation, w.Spec,
                       w.Unit, w.Formula, w.Remark));
    EXPECT_EQ(std::tie(read.number.prefix, read.number.suffix, read.number.number, read.number.digitCount,
                       read.CabinetSequence, read.SubSystemID, read.IsTerminalDevice),
              std::tie(w.number.prefix, w.number.suffix, w.number.number, w.number.digitCount, w.CabinetSequence,
                       w.SubSystemID, w.IsTerminalDevice));
    // Only the sequence is compared, since the handle follows the holder and not the device that
    // was set.
    EXPECT_EQ(read.identity.GetRoomDeviceSequence(), 1);
    ASSERT_EQ(read.subDevices.size(), 1u);
    EXPECT_EQ(read.subDevices[0], w.subDevices[0]);
    ASSERT_EQ(read.deviceLinks.size(), 1u);
    const CDeviceLink& link = read.deviceLinks[0];
    EXPECT_EQ(link.childDeviceIdentity, w.deviceLinks[0].childDeviceIdentity);
    EXPECT_EQ(link.parentDeviceIdentity, w.deviceLinks[0].parentDeviceIdentity);
    EXPECT_EQ(std::tie(link.parentSubDeviceName, link.sequence, link.cables, link.userNodeNumbers),
              std::tie(w.deviceLinks[0].parentSubDeviceName, w.deviceLinks[0].sequence, w.deviceLinks[0].cables,
                       w.deviceLinks[0].userNodeNumbers));
    ASSERT_EQ(read.properties.size(), 2u);
    EXPECT_EQ(std::tie(read.properties[1].Name, read.properties[1].PropertyValue, read.properties[1].DataType),
              std::tie(w.properties[1].Name, w.properties[1].PropertyValue, w.properties[1].DataType));
    // Not filed: the catalogue id, the enabled flag and the room name.
    EXPECT_EQ(std::tie(read.DeviceCatalogID, read.Enabled, read.RoomName), std::make_tuple(0, false, std::wstring()));
    EXPECT_EQ(back->GetTextHeight(), 3.5);
}

// Versions 2 and 3 drop the handle they were written with for the holder's;
// version 1 carries none; only version 3 carries the terminal flag.
TEST_F(DeviceEntityTest, RecordsOfEveryVersionNameTheirPresentHolder)
{
    for (const std::uint16_t version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        // The holder joins the drawing before it reads, so it already has a handle to put into the
        // records.
        const cad::ObjectId id = add(new OstrelRdJiGui());
        cad::MemoryFiler filer = CollectionItems(version, {FullDevice(5), FullDevice(6)});
        {
            // The inner scope closes the cabinet for write before it is opened again for read.
            cad::ObjectGuard<OstrelRdJiGui> cabinet(id, cad::OpenMode::forWrite);
            ASSERT_EQ(cabinet->dwgInFields(&filer), cad::Status::ok);
        }
        const std::wstring holder = id.handle().toString();
        cad::ObjectGuard<OstrelRdJiGui> cabinet(id, cad::OpenMode::forRead);
        CDevice stored;
        ASSERT_TRUE(cabinet->GetDeviceByIdentity(6, stored));
        // Looking up one device returns the identity as stored, which for version 1 has no handle.
        // GetDevices below gives the holder's handle for all three versions, so the two ways of
        // reading differ there.
        EXPECT_EQ(stored.identity.GetEntityHandle(), version == 1 ? L"" : holder);
        EXPECT_EQ(stored.IsTerminalDevice, version == 3);
        EXPECT_EQ(stored.deviceLinks[0].sequence, 3);
        std::vector<CDevice> devices;
        cabinet->GetDevices(devices);
        ASSERT_EQ(devices.size(), 2u);
        EXPECT_EQ(devices[0].identity.ToString(), holder + L"-5");
        EXPECT_EQ(devices[1].identity.ToString(), holder + L"-6");
        EXPECT_EQ(cabinet->GetTextHeight(), 5.0);
        EXPECT_EQ(cabinet->GetWidthFactor(), 0.8);
    }
}

// Only a handle, one dash and a number make an identity. Anything else gives an empty handle and
// sequence 0, which prints as "-0", and the cabinet still reads with status ok.
TEST_F(DeviceEntityTest, IdentityTextsOfTheWrongShapeLeaveEmptyIdentities)
{
    const struct {
        const wchar_t* text;
        const wchar_t* parsed;
    } cases[] = {
        {L"1C-4", L"1C-4"}, {L"1C", L"-0"}, {L"1C-4-5", L"-0"}, {L"", L"-0"}, {L"-4", L"-0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cad::MemoryFiler filer = CollectionItems(3, {FullDevice(1)}, {c.text, c.text, c.text});
        const auto cabinet = ReadBack<OstrelRdJiGui>(filer);
        CDevice device;
        ASSERT_TRUE(cabinet->GetDeviceByIdentity(1, device));
        EXPECT_EQ(device.subDevices[0].deviceIdentity.ToString(), c.parsed);
        EXPECT_EQ(device.deviceLinks[0].childDeviceIdentity.ToString(), c.parsed);
        EXPECT_EQ(device.deviceLinks[0].parentDeviceIdentity.ToString(), c.parsed);
    }
}

TEST_F(DeviceEntityTest, CollectionVersionsZeroAndNewer)
{
    OstrelRdJiGui cabinet;
    cabinet.SetDevices(std::vector<CDevice>{FullDevice(1)});
    cad::MemoryFiler empty = CollectionItems(0, {});
    ASSERT_EQ(cabinet.dwgInFields(&empty), cad::Status::ok);
    // The two items read are the version numbers of the collection and of the cabinet.
    EXPECT_EQ(empty.position(), 2u) << "version 0 reads nothing more of the collection";
    EXPECT_TRUE(cabinet.HasRoomDeviceSequence(1)) << "and keeps what the entity held";
    EXPECT_EQ(std::make_tuple(cabinet.GetTextHeight(), cabinet.GetWidthFactor(), cabinet.GetTextStyleId().isNull()),
              std::make_tuple(3.5, 0.7, true));

    // Version 4 is above the newest known, 3. Reading stops after the version item, at position 1,
    // so the record of device 2 is never touched.
    cad::MemoryFiler newer = CollectionItems(4, {FullDevice(2)});
    EXPECT_EQ(cabinet.dwgInFields(&newer), cad::Status::makeMeProxy);
    EXPECT_EQ(newer.position(), 1u);
    EXPECT_FALSE(cabinet.HasRoomDeviceSequence(2));
}

// A count larger than the records filed stops at the first item missing.
TEST_F(DeviceEntityTest, ADamagedCountReadsOnlyTheRecordsThere)
{
    // The count still fits in an int32, so only the missing items can end the reading. After the
    // one record comes the text height, a real where the next record's int32 is due.
    cad::MemoryFiler filer = CollectionItems(3, {FullDevice(1)}, {L"2AF-1", L"2AF-1", L"1C-4"}, 2000000000);
    OstrelRdJiGui cabinet;
    EXPECT_NE(cabinet.dwgInFields(&filer), cad::Status::ok);
    std::vector<CDevice> devices;
    cabinet.GetDevices(devices);
    // Two allows for the whole record and one begun after it; the count filed must not decide the
    // size.
    EXPECT_LE(devices.size(), 2u);
    EXPECT_EQ(devices.front().Name, L"感烟探测器");
}

// Read before it joins the drawing (as files and proxies are read), a
// holder names itself in its records once it has joined.
TEST_F(DeviceEntityTest, AHolderReadOutsideTheDrawingNamesItselfOnJoining)
{
    cad::MemoryFiler filer = CollectionItems(3, {FullDevice(1)});
    // The cabinet is read while it belongs to no database; release then hands it over to the
    // drawing.
    const cad::ObjectId id = add(ReadBack<OstrelRdJiGui>(filer).release());
    CDevice device;
    // This lookup gets only an identity, so it must find the holder through the handle in it,
    // which exists only once the cabinet has joined.
    ASSERT_TRUE(OstrelDeviceCollection::GetDeviceByIdentity(CDeviceIdentity(id.handle().toString(), 1), device));
    EXPECT_EQ(device.identity.GetEntityHandle(), id.handle().toString());

    // Turning the cabinet into a proxy and back makes it read its records anew under the same id.
    // One cabinet is in the drawing, hence the count of 1 each way.
    ASSERT_EQ(cad::ProxyConverter::toProxies(OstrelRdJiGui::desc()), 1);
    EXPECT_TRUE(cad::ObjectGuard<cad::ProxyEntity>(id, cad::OpenMode::forRead));
    ASSERT_EQ(cad::ProxyConverter::fromProxies(), 1);
    cad::ObjectGuard<OstrelRdJiGui> restored(id, cad::OpenMode::forRead);
    ASSERT_TRUE(restored);
    ASSERT_TRUE(restored->GetDeviceByIdentity(1, device));
    EXPECT_EQ(device.identity.GetEntityHandle(), id.handle().toString());
}
