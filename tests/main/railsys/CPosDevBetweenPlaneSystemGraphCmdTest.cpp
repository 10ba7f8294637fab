// Going between plan devices and the objects system drawings drew for them.

#include "main/railsys/CPosDevBetweenPlaneSystemGraphCmd.h"
#include "main/railsys/CPosDevRows.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/SysDwgTestSupport.h"

#include "appcommon/projectdb/CDeviceIdentity.h"
#include "common/drawing/CResultLocateDlg.h"
#include "common/drawing/CResultLocateUtil.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/ui/Grid.h"
#include "host/ui/Resources.h"
#include "host/ui/UiWork.h"

#include <cstdlib>
#include <cwctype>
#include <filesystem>

namespace {

using Rows = std::vector<std::vector<std::wstring>>;

// Runs the command against a drawing that holds plan entities and drawn objects. A drawn object
// records the identities of its plan devices, each an entity handle plus a sequence number, and
// the tests follow that record in both directions.
class CPosDevBetweenPlaneSystemGraphCmdTest : public SysDwgTest {
protected:
    void SetUp() override
    {
        SysDwgTest::SetUp();
        // The cabinet class has to be registered before the hierarchy is rebuilt, since the
        // runtime type checks on cabinets depend on it.
        OstrelRdJiGui::rxInit();
        cad::RxClass::buildClassHierarchy();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const std::filesystem::path resources = std::filesystem::path(source ? source : ".") / "resources";
        cad::Resources::instance().setFolder(resources);
        // Unloading first makes the module consist of just the two files loaded next, whatever was
        // loaded under that name before.
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64", {resources / "OstrelWeakCurrent_x64/OstrelWeakCurrent_x64.sysdwg.rc.json",
                                       resources / "appcommon/appcommon.rc.json"}));
        block_ = CBlockUtil::AddBlockDef(L"系统图符号", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 10.0)}, db());
    }
    void TearDown() override
    {
        // The result window stays open after the command, so it is closed here to keep it from
        // reaching the next test. Pending window work runs while the resources are still loaded
        // and before the base class tears down the drawing.
        CResultLocateUtil::CloseResultLocateDlg();
        cad::runPendingUiWork();
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        SysDwgTest::TearDown();
    }

    static CDevice numbered(const std::wstring& name, const std::wstring& number, int sequence)
    {
        CDevice device;
        device.Name = name;
        device.number.prefix = number;
        // With a custom number the prefix stands as the full number, so the result window shows
        // AG-01 exactly as given.
        device.number.SetCustom();
        // The sequence identifies the device inside its entity and need not match its position,
        // which the picker test uses with gaps such as 1 and 4.
        device.identity.SetRoomDeviceSequence(sequence);
        return device;
    }
    // A drawn object of each kind, recording the identities.
    cad::ObjectId drawnBlock(double x, const std::vector<CDeviceIdentity>& identities)
    {
        return recorded(add(new cad::BlockReference({x, -1000, 0}, block_)), identities);
    }
    cad::ObjectId drawnRect(double x, const std::vector<CDeviceIdentity>& identities)
    {
        return recorded(add(new OstrelDeviceRect({x, -2000, 0}, 400, 200)), identities);
    }
    cad::ObjectId drawnPolyline(double x, const std::vector<CDeviceIdentity>& identities)
    {
        auto* box = new cad::Polyline();
        box->addVertexAt(0, {x, -3000});
        box->addVertexAt(1, {x + 200, -3000});
        box->addVertexAt(2, {x + 200, -2800});
        box->setClosed(true);
        return recorded(add(box), identities);
    }
    static cad::ObjectId recorded(const cad::ObjectId& id, const std::vector<CDeviceIdentity>& identities)
    {
        // Handing the id back lets the three helpers above add an object and record its identities
        // in one expression.
        EXPECT_TRUE(CSystemDrawingUtil::SetSourceIdentities(id, identities));
        return id;
    }
    static std::wstring handleOf(const cad::ObjectId& id) { return id.handle().toString(); }
    // The result window's header and rows, without its sequence column.
    static Rows shown()
    {
        // No open window gives an empty result, which differs from a window without hits because
        // the header is itself a row.
        if (!CResultLocateDlg::s_pOpenWindow)
            return {};
        const cad::Grid& grid = *CResultLocateDlg::s_pOpenWindow->controlAs<cad::Grid>(218);
        Rows rows;
        for (int row = 0; row < grid.rowCount(); ++row) {
            rows.emplace_back();
            for (int column = 1; column < grid.columnCount(); ++column)
                rows.back().push_back(grid.itemText(row, column));
        }
        return rows;
    }
    void run(const std::wstring& script)
    {
        answers(script);
        CPosDevBetweenPlaneSystemGraphCmd().Execute();
    }

    cad::ObjectId block_;
};

TEST_F(CPosDevBetweenPlaneSystemGraphCmdTest, ADrawnObjectListsItsPlanDevicesInRecordedOrder)
{
    const cad::ObjectId first = addDevice({0, 0, 0}, {numbered(L"闸机", L"AG-01", 1), numbered(L"闸机", L"AG-02", 2)});
    const cad::ObjectId second = addDevice({500, 0, 0}, {numbered(L"交换机", L"SW-01", 1)});
    // Handles are recorded in either case.
    const std::wstring lower = [&] {
        std::wstring text = handleOf(second);
        for (wchar_t& c : text)
            c = static_cast<wchar_t>(std::towlower(c));
        return text;
    }();
    // The order mixes the two entities and puts sequence 2 before 1, so sorting or grouping by
    // entity would change the rows. The lower-case handle still finds the switch and is listed as
    // it was recorded.
    const cad::ObjectId drawn = drawnBlock(0, {CDeviceIdentity(handleOf(first), 2), CDeviceIdentity(lower, 1),
                                               CDeviceIdentity(handleOf(first), 1)});
    run(pick(drawn) + L"\n");
    EXPECT_EQ(shown(), (Rows{{L"平面设备标识串", L"设备名称", L"设备编号"},
                             {handleOf(first) + L"-2", L"闸机", L"AG-02"},
                             {lower + L"-1", L"交换机", L"SW-01"},
                             {handleOf(first) + L"-1", L"闸机", L"AG-01"}}));

    std::vector<CDeviceIdentity> identities;
    ASSERT_TRUE(CSystemDrawingUtil::GetSourceIdentities(drawn, identities));
    const std::vector<ResultRow> rows = CPosDevRows::GetPlanDeviceRows(identities);
    ASSERT_EQ(rows.size(), 3u);
    // These rows have no header, so index 1 is the second recorded identity, the switch at (500,
    // 0).
    EXPECT_EQ(rows[1].m_ids, cad::ObjectIdArray{second});
    EXPECT_EQ(rows[1].m_ptLocation, cad::Point3d(500, 0, 0));
}

TEST_F(CPosDevBetweenPlaneSystemGraphCmdTest, ADrawnObjectWithoutIdentitiesSaysSo)
{
    struct Case {
        const char* name;
        bool recordsAnEmptyList;
    };
    for (const Case& c : {Case{"no XData", false}, Case{"an empty list", true}}) {
        SCOPED_TRACE(c.name);
        const cad::ObjectId box = add(new cad::Polyline());
        if (c.recordsAnEmptyList)
            recorded(box, {});
        // Both cases expect the same message, so the transcript is emptied to keep the first case
        // from satisfying the second.
        cad::CommandLine::instance().clearTranscript();
        run(pick(box) + L"\n");
        EXPECT_TRUE(printed(L"\n所选图块未记录平面图设备实体标识, 无法定位."));
        EXPECT_TRUE(shown().empty());
    }
}

TEST_F(CPosDevBetweenPlaneSystemGraphCmdTest, APlanDeviceListsEveryDrawnObjectBlocksThenRectanglesThenPolylines)
{
    const cad::ObjectId device = addDevice({0, 0, 0}, {numbered(L"闸机", L"AG-01", 1)});
    const CDeviceIdentity mine(handleOf(device), 1);
    const CDeviceIdentity other(handleOf(device), 2);
    // The objects are added in the reverse of the expected order of kinds, so the listing cannot
    // simply follow the drawing. Within the blocks the order of creation remains.
    const cad::ObjectId polyline = drawnPolyline(0, {mine});
    const cad::ObjectId rect = drawnRect(0, {other, mine});
    // An object that records the device twice is listed twice, so there are five rows for four
    // matching objects. The rectangle counts although the device is only second in its record.
    const cad::ObjectId twice = drawnBlock(0, {mine, mine});
    drawnBlock(1000, {other});
    const cad::ObjectId later = drawnBlock(2000, {mine});
    run(pick(device) + L"\n");
    EXPECT_EQ(shown(), (Rows{{L"系统图对象句柄"},
                             {handleOf(twice)},
                             {handleOf(twice)},
                             {handleOf(later)},
                             {handleOf(rect)},
                             {handleOf(polyline)}}));

    const std::vector<ResultRow> rows = CPosDevRows::GetDrawnObjectRows(mine, db());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].m_ids, cad::ObjectIdArray{rect});
    EXPECT_EQ(rows[3].m_ptLocation, cad::Point3d(0, -2000, 0)) << "the middle of the rectangle round its base";
    EXPECT_EQ(cad::UiDriver::current().failures(), 0) << "one device opens no dialog";
}

TEST_F(CPosDevBetweenPlaneSystemGraphCmdTest, APlanDeviceWithoutDrawnObjectsSaysSo)
{
    const cad::ObjectId device = addDevice({0, 0, 0}, {numbered(L"闸机", L"AG-01", 1)});
    // The drawn block records the same entity with sequence 2, while the picked device has
    // sequence 1. A matching handle alone is therefore not enough.
    drawnBlock(0, {CDeviceIdentity(handleOf(device), 2)});
    run(pick(device) + L"\n");
    EXPECT_TRUE(printed(L"\n未找到对应的系统图对象."));
    EXPECT_TRUE(shown().empty());
}

TEST_F(CPosDevBetweenPlaneSystemGraphCmdTest, SeveralDevicesAreChosenInTheEntryPickerOrTheCabinetDialog)
{
    const cad::ObjectId device = addDevice({0, 0, 0}, {numbered(L"闸机", L"AG-01", 1), numbered(L"闸机", L"AG-02", 4)});
    auto* cabinet = new OstrelRdJiGui(cad::Point3d(3000, 0, 0), 600, 600, 2000, L"机柜", cad::ObjectId(), 300, 0.7);
    cabinet->SetDevices({numbered(L"交换机", L"SW-01", 3), numbered(L"配线架", L"PD-01", 5)});
    const cad::ObjectId rack = add(cabinet);
    // The drawn objects record sequences 4 and 5, which belong to the second device of their
    // entity. Taking the chosen row number as the sequence would find neither of them.
    const cad::ObjectId gate = drawnBlock(0, {CDeviceIdentity(handleOf(device), 4)});
    const cad::ObjectId patch = drawnRect(0, {CDeviceIdentity(handleOf(rack), 5)});

    // Row 0 of the grid is the header, so row 2 is the second device. A plan entity with several
    // devices opens dialog 339, while the cabinet opens dialog 302.
    run(pick(device) + L"\n[dialog 339]\ngrid 247 select 2,1\nclick ok\n[end]\n");
    EXPECT_EQ(shown(), (Rows{{L"系统图对象句柄"}, {handleOf(gate)}}));
    // The window is closed between the runs so that shown() cannot read the previous result if the
    // next run opens nothing.
    CResultLocateUtil::CloseResultLocateDlg();

    run(pick(rack) + L"\n[dialog 302]\nexpect caption = 选用机柜设备\nexpect 400 2,2 = 配线架\n"
                     L"grid 400 select 2,1\nclick ok\n[end]\n");
    EXPECT_EQ(shown(), (Rows{{L"系统图对象句柄"}, {handleOf(patch)}}));
    CResultLocateUtil::CloseResultLocateDlg();

    // Cancel in either dialog ends the command.
    run(pick(device) + L"\n[dialog 339]\nclick cancel\n[end]\n");
    run(pick(rack) + L"\n[dialog 302]\nclick cancel\n[end]\n");
    EXPECT_TRUE(shown().empty());
    // Cancelling has to end without the message for a device that has no drawn objects. The closed
    // checks below make sure that neither entity stays open after the command has left early.
    EXPECT_FALSE(printed(L"未找到对应的系统图对象"));
    EXPECT_TRUE(isClosed(device));
    EXPECT_TRUE(isClosed(rack));
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

} // namespace
