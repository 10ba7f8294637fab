// The records the device classes give the host: drawings store their DXF
// and application names, and the design modules test kinds by them.
#include "DeviceTestSupport.h"

#include <tuple>

// Each row is checked by exact comparison, so the table is what must change with a class record.
// The application names are not uniform: OstrelRDDevice and OstrelRdJiGui expect another one than
// OstrelRDRoom and OstrelDeviceRect.
TEST_F(DeviceEntityTest, DeviceClassesRegisterTheirRecords)
{
    const struct {
        cad::RxClass* cls;
        const wchar_t* name;
        const wchar_t* parent;
        const wchar_t* dxfName;
        const wchar_t* appName;
    } rows[] = {
        {OstrelDeviceCollection::desc(), L"OstrelDeviceCollection", L"Entity", L"", L""},
        {OstrelRDRoom::desc(), L"OstrelRDRoom", L"OstrelDeviceCollection", L"OSTRELRDROOM", L"OstrelWeakCurrentDB"},
        {OstrelRDDevice::desc(), L"OstrelRDDevice", L"OstrelDeviceCollection", L"OSTRELRDDEVICE",
         L"OstrelOstrelWeakCurrentDB"},
        {OstrelRdJiGui::desc(), L"OstrelRdJiGui", L"OstrelDeviceCollection", L"OSTRELRDJIGUI",
         L"OstrelOstrelWeakCurrentDB"},
        {OstrelDeviceRect::desc(), L"OstrelDeviceRect", L"Entity", L"OSTRELDEVICERECT", L"OstrelWeakCurrentDB"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An assertion, because the lines below dereference the class; a null one ends the test
        // and leaves the later rows unchecked.
        ASSERT_NE(row.cls, nullptr);
        EXPECT_EQ(row.cls->name(), row.name);
        EXPECT_EQ(row.cls->parentName(), row.parent);
        EXPECT_EQ(row.cls->dxfName(), row.dxfName);
        EXPECT_EQ(row.cls->appName(), row.appName);
        // The abstract base has the short record: no versions, no factory.
        const bool concrete = row.cls != OstrelDeviceCollection::desc();
        EXPECT_EQ(std::make_tuple(row.cls->dwgVersion(), row.cls->maintenanceVersion()),
                  concrete ? std::make_tuple(29, 6) : std::make_tuple(0, 0));
        EXPECT_EQ(row.cls->hasFactory(), concrete);
    }
    // The table compared the parent only as a name. These two ask the class tree itself, which the
    // fixture links in buildClassHierarchy after the classes are registered.
    EXPECT_TRUE(OstrelRDDevice::desc()->isDerivedFrom(OstrelDeviceCollection::desc()));
    EXPECT_FALSE(OstrelDeviceRect::desc()->isDerivedFrom(OstrelDeviceCollection::desc()));
    EXPECT_EQ(OstrelDeviceCollection::desc()->proxyFlags(), 0);
    EXPECT_EQ(OstrelRDRoom::desc()->proxyFlags(), 1);
}
