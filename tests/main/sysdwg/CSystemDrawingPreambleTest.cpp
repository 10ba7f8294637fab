#include "main/sysdwg/CSystemDrawingPreamble.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/DeviceDrawingTestSupport.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Dictionary.h"
#include "host/editor/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class SystemDrawingPreambleTest : public DeviceDrawingTest {
protected:
    using Preamble = CSystemDrawingPreamble;

    void removeScale()
    {
        cad::ObjectGuard<cad::Dictionary> nod(db()->namedObjectsDictionaryId(), cad::OpenMode::forWrite);
        nod->remove(L"DWG_SCALE");
    }
    // The device entity drawing its symbol (a circle of radius 1) at the scale.
    void scaleSymbol(const CDeviceIdentity& identity, double dScale)
    {
        cad::ObjectGuard<OstrelRDDevice> entity(identity.GetObjectId(), cad::OpenMode::forWrite);
        entity->Set(symbol_, {0, 0, 0}, cad::Scale3d(dScale), 0.0);
    }
};

// A missing record always asks for a scale; a stored 0 passes only where
// a drawing accepts any stored scale. Asking prints the caller's message
// and hands SetDwgScale to the command line.
TEST_F(SystemDrawingPreambleTest, TheScaleIsReadOrAskedForByTheRule)
{
    struct Case {
        const char* what;
        std::optional<int> stored;
        Preamble::ScaleRule rule;
        bool bRead;
    };
    const Case cases[] = {
        {"no record", std::nullopt, Preamble::ScaleRule::anyStored, false},
        {"no record, positive", std::nullopt, Preamble::ScaleRule::positive, false},
        {"zero", 0, Preamble::ScaleRule::anyStored, true},
        {"zero, positive", 0, Preamble::ScaleRule::positive, false},
        {"100", 100, Preamble::ScaleRule::anyStored, true},
        {"100, positive", 100, Preamble::ScaleRule::positive, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeScale();
        if (c.stored)
            CDwgScaleUtil::SetScale(*c.stored, 50, db());
        cad::CommandLine::instance().clearTranscript();
        cad::CommandLine::instance().clearTypedText();
        int nScale = -7;
        EXPECT_EQ(Preamble::ReadDrawingScale(nScale, L"\n没有比例", c.rule), c.bRead);
        EXPECT_EQ(printed(L"没有比例"), !c.bRead);
        if (c.bRead)
            EXPECT_EQ(nScale, *c.stored);
        else
            EXPECT_EQ(cad::CommandLine::instance().read(true).text, L"SetDwgScale");
    }
}

// The largest symbol of the devices that pass, at each entity's scale or at
// the one scale given; symbols of devices that do not pass count for nothing.
TEST_F(SystemDrawingPreambleTest, TheLargestPassingSymbolAtItsOwnOrOneScale)
{
    const CDeviceIdentity small = AddDevice(L"小", 1, 10);
    const CDeviceIdentity large = AddDevice(L"大", 1, 10);
    const CDeviceIdentity other = AddDevice(L"别的", 1, 20);
    scaleSymbol(small, 1.0);
    scaleSymbol(large, 3.0);
    scaleSymbol(other, 50.0);
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    const auto ofType10 = [](const CDevice& device) { return device.DeviceTypeID == 10; };

    // The symbol is a circle of radius 1: 2 wide and high at scale 1.
    const Preamble::Size own = Preamble::MeasureLargestSymbol(devices, ofType10);
    EXPECT_DOUBLE_EQ(own.dWidth, 6.0);
    EXPECT_DOUBLE_EQ(own.dHeight, 6.0);
    const Preamble::Size fixed = Preamble::MeasureLargestSymbol(devices, ofType10, 0.5);
    EXPECT_DOUBLE_EQ(fixed.dWidth, 1.0);
    EXPECT_DOUBLE_EQ(fixed.dHeight, 1.0);
    const Preamble::Size none = Preamble::MeasureLargestSymbol(devices, [](const CDevice&) { return false; });
    EXPECT_EQ(none.dWidth, 0.0);
    EXPECT_EQ(none.dHeight, 0.0);
}

} // namespace
