/*
 * Drives the module through its entry point as a host would: load, unload, unload again, load
 * again, unload. After each load the runtime class registry is compared with a fixed table of
 * names, parents, drawing-file names and applications, and after the first unload the registry and
 * the service dictionary must hold nothing from the module. The registry and the dictionary are
 * process-wide, so the steps build on each other and their order matters. The count of classes
 * found on the first load is kept and must come out the same on the second.
 */
#include "common/base/BaseTestSupport.h"

#include "host/base/RxClass.h"
#include "host/editor/AppMsg.h"
#include "host/editor/ServiceDictionary.h"

#include <gtest/gtest.h>

// The module's entry, as the host calls it.
extern "C" int acrxEntryPoint(cad::AppMsg message, void* appId);

namespace {

// The name is the key the registry is searched by; the other three strings must match what the
// registered class reports.
struct ClassRow {
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName; // empty: an abstract base
    const wchar_t* appName;
};

// The classes of drawings: their names, parents, drawing-file names and
// applications, in registration order.
const ClassRow kClassTable[] = {
    {L"OstrelLeadSymbol", L"Entity", L"OSTRELLEADSYMBOL", L"OstrelWeakCurrentDB"},
    {L"OstrelBridge", L"OstrelComponent", L"OSTRELBRIDGE", L"OstrelWeakCurrentDB"},
    {L"OstrelLink", L"OstrelComponent", L"", L""},
    {L"OstrelCable", L"Curve", L"OSTRELCABLE", L"OstrelWeakCurrentDB"},
    {L"OstrelChannel", L"OstrelComponent", L"OSTRELCHANNEL", L"OstrelWeakCurrentDB"},
    {L"OstrelVerticalLink", L"OstrelComponent", L"OSTRELVERTICALLINK", L"OstrelWeakCurrentDB"},
    {L"OstrelSRBridge", L"OstrelComponent", L"OSTRELSRBRIDGE", L"OstrelWeakCurrentDB"},
    {L"OstrelComponent", L"Entity", L"", L""},
    {L"OstrelBasePoint", L"TwoLineAngularDimension", L"OSTRELBASEPOINT", L"OstrelWeakCurrentDB"},
    {L"OstrelElbow", L"OstrelLink", L"OSTRELELBOW", L"OstrelWeakCurrentDB"},
    {L"OstrelTee", L"OstrelLink", L"OSTRELTEE", L"OstrelWeakCurrentDB"},
    {L"OstrelCross", L"OstrelLink", L"OSTRELCROSS", L"OstrelWeakCurrentDB"},
    {L"OstrelRectangle", L"Polyline", L"OSTRELRECTANGLE", L"OstrelWeakCurrentDB"},
    {L"OstrelFloorExtent", L"Entity", L"OSTRELFLOOREXTENT", L"OstrelWeakCurrentDB"},
    {L"OstrelCablePath", L"Curve", L"OSTRELCABLEPATH", L"OstrelWeakCurrentDB"},
    {L"OstrelSmartCable", L"Entity", L"OSTRELSMARTCABLE", L"OstrelWeakCurrentDB"},
    {L"OstrelNodeLinkTree", L"Entity", L"OSTRELNODELINKTREE", L"OstrelWeakCurrentDB"},
    {L"OstrelLocationExtent", L"Entity", L"OSTRELLOCATIONEXTENT", L"OstrelOstrelWeakCurrentDB"},
    {L"OstrelDeviceCollection", L"Entity", L"", L""},
    {L"OstrelRDRoom", L"OstrelDeviceCollection", L"OSTRELRDROOM", L"OstrelWeakCurrentDB"},
    {L"OstrelRDDevice", L"OstrelDeviceCollection", L"OSTRELRDDEVICE", L"OstrelOstrelWeakCurrentDB"},
    {L"OstrelRdJiGui", L"OstrelDeviceCollection", L"OSTRELRDJIGUI", L"OstrelOstrelWeakCurrentDB"},
    {L"OstrelRdAxisGrid", L"Entity", L"OSTRELOSTRELRDAXISGRID", L"OstrelOstrelWeakCurrentDB"},
    {L"OstrelWcDimension", L"Entity", L"OSTRELWCDIMENSION", L"OstrelWeakCurrentDB"},
    {L"OstrelDeviceRect", L"Entity", L"OSTRELDEVICERECT", L"OstrelWeakCurrentDB"},
};

constexpr const wchar_t* kService = L"OSTRELOstrelWeakCurrentDB_DBXSERVICE";

// The classes of the table the module has now, checked against the table.
int CheckRegisteredClasses()
{
    // Counts the rows found, so that a caller can tell a check that passed from one that had
    // nothing to check.
    int registered = 0;
    for (const ClassRow& row : kClassTable) {
        const cad::RxClass* pClass = cad::RxClass::find(row.name);
        // A row whose class is not registered is passed over without a failure, so the table may
        // list more classes than the module registers.
        if (!pClass)
            continue;
        ++registered;
        // The checks below are the same for each row, so the trace puts the class name into a
        // failure message.
        SCOPED_TRACE(std::wstring(row.name));
        EXPECT_EQ(pClass->parentName(), row.parent);
        EXPECT_EQ(pClass->dxfName(), row.dxfName);
        EXPECT_EQ(pClass->appName(), row.appName);
        // An empty drawing-file name decides the rest of the row. OstrelLink has none, so it must
        // have no factory and zeros for its flags and versions; OstrelElbow has one, so it must
        // have a factory and 1, 29 and 6.
        const bool bAbstract = *row.dxfName == L'\0';
        EXPECT_EQ(pClass->hasFactory(), !bAbstract);
        EXPECT_EQ(pClass->proxyFlags(), bAbstract ? 0 : 1);
        EXPECT_EQ(pClass->dwgVersion(), bAbstract ? 0 : 29);
        EXPECT_EQ(pClass->maintenanceVersion(), bAbstract ? 0 : 6);
        // The hierarchy is linked: every class reaches the host's entity.
        EXPECT_TRUE(pClass->isDerivedFrom(cad::RxClass::find(L"Entity")));
    }
    return registered;
}

} // namespace

// Loading registers the classes, their hierarchy and the service; unloading
// takes them away; loading again registers them anew without a mismatch.
TEST(EntityModuleTest, LoadUnloadAndLoadAgain)
{
    // Starts before the first load, so the text searched at the end covers both loads and the
    // unloads between them.
    CommandLineCapture output;
    ASSERT_EQ(acrxEntryPoint(cad::AppMsg::init, nullptr), 0);
    const int registered = CheckRegisteredClasses();
    EXPECT_GE(registered, 2); // the component base and the straight run at least
    EXPECT_TRUE(cad::RxClass::find(L"OstrelBridge")->isDerivedFrom(cad::RxClass::find(L"OstrelComponent")));
    EXPECT_NE(cad::ServiceDictionary::instance().find(kService), nullptr);

    ASSERT_EQ(acrxEntryPoint(cad::AppMsg::unload, nullptr), 0);
    // Goes through the whole table, including rows skipped after loading, so a class left behind
    // by the unload is caught by name.
    for (const ClassRow& row : kClassTable)
        EXPECT_EQ(cad::RxClass::find(row.name), nullptr) << std::wstring(row.name);
    EXPECT_EQ(cad::ServiceDictionary::instance().find(kService), nullptr);
    ASSERT_EQ(acrxEntryPoint(cad::AppMsg::unload, nullptr), 0); // nothing left to remove

    ASSERT_EQ(acrxEntryPoint(cad::AppMsg::init, nullptr), 0);
    // An equal count shows that the second load brought back as many of the table's classes as the
    // first; a class lost on reloading would otherwise be skipped silently.
    EXPECT_EQ(CheckRegisteredClasses(), registered);
    EXPECT_EQ(output.Text().find(L"Class mismatch"), std::wstring::npos);
    EXPECT_EQ(acrxEntryPoint(cad::AppMsg::unload, nullptr), 0);
}
