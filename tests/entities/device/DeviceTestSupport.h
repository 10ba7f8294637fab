/*
 * Gives the device tests a drawing with the device classes registered, and the means to take
 * entities through the filer and see what they draw or list. A test usually files an entity with
 * FiledItems, or builds the items itself, and passes them to ReadBack, which fills a new entity
 * outside any database. FullDevice supplies the device whose values are compared at the end.
 * DeviceDrawRecorder adds circles and text colours to what the common recorder keeps.
 */
#pragma once

#include "common/drawing/DrawingTestFixture.h"
#include "common/drawing/WorldDrawRecorder.h"

#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"

#include "appcommon/projectdb/CDevice.h"
#include "host/base/RxClass.h"
#include "host/filer/MemoryFiler.h"

#include <memory>
#include <string>
#include <vector>

// A drawing as the current document with the device classes registered.
class DeviceEntityTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, and buildClassHierarchy last, because it links the classes
        // registered before it.
        DrawingTest::SetUp();
        OstrelDeviceCollection::rxInit();
        OstrelRDDevice::rxInit();
        OstrelRDRoom::rxInit();
        OstrelRdJiGui::rxInit();
        OstrelDeviceRect::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    // The entity's fields as a drawing file carries them.
    static cad::MemoryFiler FiledItems(const cad::Entity& entity)
    {
        cad::MemoryFiler filer(cad::FilerType::file);
        EXPECT_EQ(entity.dwgOutFields(&filer), cad::Status::ok);
        // Writing leaves the filer at its end; without the rewind a reader would find no items.
        filer.rewind();
        return filer;
    }

    // A new entity of the class read from the items.
    template <class T>
    static std::unique_ptr<T> ReadBack(cad::MemoryFiler& filer, cad::Status expected = cad::Status::ok)
    {
        // Reading starts where the filer stands and moves it on, so a second call on the same
        // filer needs a rewind. The entity is returned even when the expected status is a failure.
        auto entity = std::make_unique<T>();
        EXPECT_EQ(entity->dwgInFields(&filer), expected);
        return entity;
    }

    // The text the entity lists, the host's own line left out.
    std::wstring Listing(cad::ObjectId id)
    {
        // Cleared first so that the transcript holds this listing alone.
        cad::CommandLine::instance().clearTranscript();
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        entity->list();
        const std::wstring& text = transcript();
        // The search starts at 1 to pass over a newline that opens the text. From "\nA\nB" it
        // finds index 2 and returns "\nB"; with no second newline the result is empty.
        const std::size_t own = text.find(L"\n", 1);
        return own == std::wstring::npos ? std::wstring() : text.substr(own);
    }
};

// Records circles and the colour of each text too.
class DeviceDrawRecorder : public WorldDrawRecorder {
public:
    struct Circle {
        cad::Point3d center;
        double radius;
        int color;
    };
    std::vector<Circle> circles;
    std::vector<int> textColors;

    bool circle(const cad::Point3d& center, double radius, const cad::Vector3d&) override
    {
        // The colour is the one in force at the moment of the call, so later colour changes do not
        // alter circles already recorded.
        circles.push_back({center, radius, color_});
        return false;
    }
    bool text(const cad::Point3d& pos, const cad::Vector3d& normal, const cad::Vector3d& dir, const std::wstring& msg,
              int length, bool raw, const cad::GiTextStyle& style) override
    {
        // One colour is added per text call, so the colours stand in the order the texts were
        // drawn.
        textColors.push_back(color_);
        return WorldDrawRecorder::text(pos, normal, dir, msg, length, raw, style);
    }
};

// A device with every filed field away from its default.
inline CDevice FullDevice(int sequence)
{
    // The tests compare against these values directly, so a field left at its default would hide a
    // failure to file it. The sequence passed in is used for the device, its sub-device and the
    // child end of its link.
    CDevice device;
    device.DeviceTypeID = 12;
    device.DeviceCatalog = L"火灾报警";
    device.DeviceID = 345;
    device.Name = L"感烟探测器";
    device.MaterialName = L"点型感烟火灾探测器";
    device.Elevation = 2.75;
    device.Spec = L"JTY-GD-G3";
    device.Unit = L"只";
    device.Formula = L"N*1";
    device.Remark = L"吸顶";
    device.number = CDeviceNumber(L"YG", 7, 3, L"a");
    device.CabinetSequence = 2;
    device.identity = CDeviceIdentity(L"2AF", sequence);
    device.SubSystemID = 1;
    device.IsTerminalDevice = true;
    CDeviceLoop loop;
    loop.deviceIdentity = CDeviceIdentity(L"2AF", sequence);
    loop.name = L"回路1";
    loop.type = L"总线";
    device.subDevices = {loop};
    CDeviceLink link;
    link.childDeviceIdentity = CDeviceIdentity(L"2AF", sequence);
    link.parentDeviceIdentity = CDeviceIdentity(L"1C", 4);
    link.parentSubDeviceName = L"回路1";
    // Negative, so that a sign lost in the 16-bit item would show.
    link.sequence = -12;
    link.cables = L"RVS,2x1.5,2;SYV,75-5,1";
    link.userNodeNumbers = L"3,8";
    device.deviceLinks = {link};
    device.properties = {{L"覆盖范围", 2, L"2.5"}, {L"功率", 1, L"5"}};
    return device;
}
