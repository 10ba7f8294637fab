// The device links dialog on a drawing of its own: a FAS host H with loop
// L1 (A then B on it) and C, D, E hung on it directly, and Y hung on Z,
// which no sub-system tree reaches. The connection graph is laid by the
// test where the dialog would build it from the drawing.
#include "main/topology/CAllDeviceLinksDlg.h"

#include "main/topology/CCalculateLinkCableCmd.h"

#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/LinkDialogTestSupport.h"
#include "main/topology/TopologyTestGraphs.h"
#include "appcommon/DeviceDrawingTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "entities/device/OstrelNodeLinkTree.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

// Fixture whose tests drive the dialog by control id and then compare up to three places: the grid
// on screen, the link lists the dialog hands back, and the links the child devices hold in the
// drawing. SetUp puts eight devices and their links in the drawing; a typical test calls Open,
// selects grid rows, queues scripted answers and presses a button. The answers have to be queued
// before the press that brings up the prompts. The topology map is one shared instance, so what a
// test lays in it is cleared again in TearDown.
class CAllDeviceLinksDlgTest : public DeviceDrawingTest {
protected:
    void SetUp() override
    {
        DeviceDrawingTest::SetUp();
        // The class is registered and the hierarchy rebuilt before anything asks for its
        // descriptor; the route viewing test passes that descriptor to isKindOf.
        OstrelNodeLinkTree::rxInit();
        cad::RxClass::buildClassHierarchy();
        LinkDialogSupport::LoadResources();
        folder_ = LinkDialogSupport::ScratchFolder();
        doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);
        // The report has a fixed name in the output directory, so one left by an earlier run could
        // be taken for this test's own. The test of a graph that cannot be built relies on its
        // absence.
        std::filesystem::remove(ReportPath());
        h = Device(L"主机", L"H1", 0, 0, CFasUtil::kFasHostType);
        AddLoop(h, L"L1");
        // H's link names no parent; collecting the links with a parent is expected to leave it
        // out.
        Link(h, CDeviceIdentity());
        a = Device(L"探测器", L"A1", 10000, 0);
        b = Device(L"探测器", L"B1", 20000, 0);
        c = Device(L"模块", L"C1", 0, 25000);
        d = Device(L"未知", L"D1", 90000, 90000);
        // Sub-system 4 instead of the default 1 moves E to item 3 of the group list, away from H's
        // other children.
        e = Device(L"广播", L"E1", 0, -10000, 2, 4);
        y = Device(L"探测器", L"Y1", 30000, 0);
        z = Device(L"探测器", L"Z1", 40000, 0);
        Link(a, h, L"L1", 1);
        Link(b, h, L"L1", 2);
        Link(c, h, L"", 1);
        Link(d, h, L"", 2);
        Link(e, h, L"", 3);
        // Neither Y nor Z leads up to H, so this link lands in the invalid list and not among the
        // tree links.
        Link(y, z, L"", 1);
        // The dialog's callback reads this member at the moment it is called, so a test can still
        // swap the builder after SetUp.
        build = [this] { return LayGraph(); };
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves, so it may be closed already.
        if (dialog.isOpen())
            dialog.destroy();
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        LinkDialogSupport::UnloadResources();
        // With an error code remove_all reports a file it cannot delete instead of throwing out of
        // TearDown.
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        DeviceDrawingTest::TearDown();
    }

    CDeviceIdentity Device(const std::wstring& name, const std::wstring& number, double x, double y, int type = 2,
                           int subSystem = 1)
    {
        const CDeviceIdentity identity = AddDevice(name, subSystem, type, cad::Point3d(x, y, 0));
        // The number is not part of AddDevice's arguments, so the device is read back, numbered
        // and stored again. The grid's labels, such as 主机(H1), show it.
        CDevice device = Held(identity);
        device.number = CDeviceNumber(number, -1, 0, L"");
        Store(device);
        return identity;
    }

    // Nodes in metres at the devices (drawing units are millimetres); D's node stands apart.
    bool LayGraph()
    {
        CTopologyMap& map = CTopologyMap::GetInstance();
        map.ClearMappings();
        // The mapping spans 200000 drawing units a side over a 200 by 200 grid, so x becomes (x +
        // 100000) / 1000. B at 20000,0 falls on 120,100, which is where its node is added below.
        map.AppendDrawingMapping(cad::Point3d(-100000, -100000, 0), cad::Point3d(100000, 100000, 0), 1);
        PrepareTopologyGrid(map, 200, 200);
        // Nodes are numbered in the order they are added: H 0, A 1, B 2, C 3, Y 4, Z 5, D 6, E 7.
        // The edges and the expected paths use these numbers, so a further node belongs at the
        // end.
        for (const auto& [x, y] : {std::pair{0, 0}, {10, 0}, {20, 0}, {0, 25}, {30, 0}, {40, 0}, {90, 90}, {0, -10}})
            AddTopologyNode(map, x + 100.0, y + 100.0);
        // No pair names node 6, which is what leaves D without a route. H, A, B, Y and Z form one
        // line, 0-1-2-4-5, with C and E as branches from H.
        for (const auto& [from, to] : {std::pair{0, 1}, {1, 2}, {0, 3}, {2, 4}, {4, 5}, {0, 7}})
            map.AddEdgeBetween(from, to);
        map.SetTopologyFile(cad::fromFsPath(folder_ / "plan.tpg"));
        CTopologyMap::GetInstance().SetLoaded(true);
        return true;
    }

    void Open()
    {
        // The model is taken from the drawing at this point, so devices and user nodes a test
        // wants the dialog to know are added before Open.
        model = CStationModel::ReadWorkingDrawing();
        std::vector<CDeviceLink> treeLinks, otherLinks;
        CFasUtil::CollectSystemLinks(model.GetDevices(), treeLinks, otherLinks);
        dialog.SetLinks(model, treeLinks, otherLinks);
        ASSERT_TRUE(dialog.create());
    }

    static std::vector<CDeviceLink> HeldLinks(const CDeviceIdentity& device)
    {
        std::vector<CDeviceLink> links;
        // Read from the drawing and not from the dialog, so a test can tell an edit that was
        // stored from one that was only shown.
        EXPECT_TRUE(CFasUtil::GetDeviceLinks(device, links));
        return links;
    }

    static std::filesystem::path ReportPath()
    {
        return cad::fsPath(CAppDirectoryUtility::GetOutputDirectory() + CAllDeviceLinksDlg::kReportFile);
    }

    static Texts ReportLines()
    {
        // Binary mode keeps the \r\n pairs that the split below searches for.
        std::ifstream in(ReportPath(), std::ios::binary);
        const std::wstring text =
            cad::fromAnsi(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        Texts lines;
        for (std::size_t at = 0; at < text.size();) {
            // Without another break, end is npos and the count exceeds what is left, so substr
            // stops at the end of the text. A break that closes the text adds no empty line,
            // because at then equals the size and the loop ends.
            const std::size_t end = text.find(L"\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::wstring::npos ? text.size() : end + 2;
        }
        return lines;
    }

    static Texts Cables(const std::vector<CDeviceLink>& links)
    {
        Texts cables;
        for (const CDeviceLink& link : links)
            cables.push_back(link.cables);
        return cables;
    }

    cad::Grid& Grid() const { return *dialog.controlAs<cad::Grid>(247); }
    cad::ListBox& Groups() const { return *dialog.controlAs<cad::ListBox>(411); }
    // The group chosen in the list, as a click on it shows it.
    void ChooseGroup(int item)
    {
        Groups().setCurSel(item);
        dialog.ShowGroup(item);
    }
    // Rows are counted with the header as row 0, so row n shows the group's link n - 1. The range
    // covers all six columns.
    void SelectRows(int first, int last) { Grid().setSelectedRange(first, 0, last, 5); }
    Texts Row(int row) const
    {
        Texts texts;
        for (int column = 0; column < 6; ++column)
            texts.push_back(Grid().itemText(row, column));
        return texts;
    }
    // 'g' deep green, 'r' red, 'k' black, per data row.
    std::string Colours() const { return Colours(dialog); }
    static std::string Colours(const CAllDeviceLinksDlg& shown)
    {
        cad::Grid& grid = *shown.controlAs<cad::Grid>(247);
        std::string colours;
        for (int row = 1; row < grid.rowCount(); ++row) {
            // Column 1 stands for its whole row. A colour other than the two tested comes out as
            // 'k', whatever it is.
            const cad::ColorRef colour = grid.cell(row, 1)->fgColor();
            colours += colour == cad::rgb(0, 128, 0) ? 'g' : colour == cad::rgb(255, 0, 0) ? 'r' : 'k';
        }
        return colours;
    }

    std::filesystem::path folder_;
    CDeviceIdentity h, a, b, c, d, e, y, z;
    CStationModel model{std::vector<CDevice>()};
    // The graph the dialog builds: laid by the test, counted.
    std::function<bool()> build;
    int rebuilds = 0;
    // Counting here lets a test check how often the dialog asked for a graph, even when the
    // builder answers false.
    CAllDeviceLinksDlg dialog{[this] {
        ++rebuilds;
        return build && build();
    }};
};

TEST_F(CAllDeviceLinksDlgTest, OpensOnTheFasGroupAndListsTheInvalidLinksLast)
{
    Open();
    ASSERT_EQ(Groups().count(), 17);
    EXPECT_EQ(Groups().itemText(0), L"Fas");
    EXPECT_EQ(Groups().itemText(4), L"视频监控");
    EXPECT_EQ(Groups().itemText(16), L"无效连接关系");
    // Five rows are the header and the links of A, B, C and D.
    EXPECT_EQ(Grid().rowCount(), 5) << "E belongs to the broadcast group";
    EXPECT_EQ(Row(0), (Texts{L"序号", L"父级设备", L"回路/分组", L"子设备", L"线缆信息", L"途径点"}));
    EXPECT_EQ(Row(1), (Texts{L"1", L"主机(H1)", L"L1", L"探测器(A1)", L"", L""}));
    EXPECT_EQ(Row(3), (Texts{L"3", L"主机(H1)", L"", L"模块(C1)", L"", L""}));
    EXPECT_EQ(Colours(), "rrrr") << "without topology file no link has a length";

    ChooseGroup(3);
    EXPECT_EQ(Row(1), (Texts{L"1", L"主机(H1)", L"", L"广播(E1)", L"", L""}));
    ChooseGroup(16);
    EXPECT_EQ(Row(1), (Texts{L"1", L"探测器(Z1)", L"", L"探测器(Y1)", L"", L""}));
    // With no item chosen the grid keeps what it had: the header and Y's link from item 16.
    ChooseGroup(-1);
    EXPECT_EQ(Grid().rowCount(), 2) << "no item keeps the links shown";
}

TEST_F(CAllDeviceLinksDlgTest, CalculatingMeasuresLoopsDeviceToDeviceReportsAndSavesTheGraph)
{
    Open();
    dialog.pressButton(396);
    EXPECT_EQ(rebuilds, 1);
    // Each length is the distance in metres along the graph: C stands 25000 units from H, hence
    // 25.00. B is measured from A, its neighbour on the loop, and not from H. E is reported
    // although its group is not the one shown, while Y's invalid link is absent. The last line is
    // a closing reminder, not a link.
    EXPECT_EQ(ReportLines(), (Texts{L"\"H1\"到\"A1\":连接线缆长度:10.00", L"\"A1\"到\"B1\":连接线缆长度:10.00",
                                    L"\"H1\"到\"C1\":连接线缆长度:25.00",
                                    L"\"H1\"到\"D1\":寻找最短路径失败:指定的两个设备无路径连通",
                                    L"\"H1\"到\"E1\":连接线缆长度:10.00",
                                    L"在关闭对话框之后，请注意保存图形以确保材料统计正确计算垂直保护管长度."}));
    // A, B and C have a length and turn green; D has no path and stays red.
    EXPECT_EQ(Colours(), "gggr");
    EXPECT_EQ(HeldLinks(b).at(0).cableLength, 10);
    ASSERT_TRUE(std::filesystem::exists(folder_ / "plan.tpg"));
    // B's route runs from A but is kept under its own link's key.
    EXPECT_DOUBLE_EQ(CTopologyMap::GetInstance().GetLinkCableLength(h.GetEntityHandle() + L"-" + b.GetEntityHandle()), 10);
    dialog.destroy();

    // Opened again, the lengths come from the saved file.
    CTopologyMap::GetInstance().ClearGraph();
    // Built without the test's callback and after the graph was cleared, so this dialog cannot get
    // its lengths from LayGraph.
    CAllDeviceLinksDlg again;
    // The first dialog's window is gone, but its link lists can still be read.
    again.SetLinks(model, dialog.GetTreeLinks(), dialog.GetInvalidLinks());
    ASSERT_TRUE(again.create());
    EXPECT_EQ(Colours(again), "gggr");
    again.destroy();
}

TEST_F(CAllDeviceLinksDlgTest, AGraphThatCannotBeBuiltStopsTheCalculation)
{
    build = [] { return false; };
    Open();
    dialog.pressButton(396);
    EXPECT_FALSE(std::filesystem::exists(ReportPath()));
    // A failed build leaves the rows neither green nor red, unlike the red rows of a dialog just
    // opened.
    EXPECT_EQ(Colours(), "kkkk");
}

TEST_F(CAllDeviceLinksDlgTest, CablesAndViaPointsGoToTheSelectedRowsAndTheirChildren)
{
    // The via point dialog accepts only numbers of user nodes found in the drawing, so N1 has to
    // exist first.
    LinkDialogSupport::AddUserNode(db(), L"N1", {10000, 0, 0});
    Open();
    SelectRows(1, 2);
    // Both scripts are queued at once and used in turn: 262 for the cables, then 264 for the via
    // points. The expect step comes before a row is added and finds no cable there. The count is
    // never typed, so the 1 in RVV,2*1.5,1 is the default of a new row.
    answers(L"[dialog 262]\nexpect 247 1,0 =\npress 194\ngrid 247 edit 1,0 = RVV\ngrid 247 edit 1,1 = 2*1.5\n"
            L"press ok\n[end]\n[dialog 264]\nset 404 = N1\npress ok\n[end]\n");
    dialog.pressButton(398);
    dialog.pressButton(403);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(Row(2), (Texts{L"2", L"主机(H1)", L"L1", L"探测器(B1)", L"RVV,2*1.5,1", L"N1"}));
    // C's row lies just below the selection and must stay untouched, in the grid and in the
    // drawing.
    EXPECT_EQ(Row(3)[4], L"");
    EXPECT_EQ(Cables(HeldLinks(a)), Texts{L"RVV,2*1.5,1"});
    EXPECT_EQ(HeldLinks(b).at(0).userNodeNumbers, L"N1");
    EXPECT_EQ(Cables(HeldLinks(c)), Texts{L""});
    // Index 1 is B's link: the dialog's own list has to follow the edit as well as the grid and
    // the device.
    EXPECT_EQ(dialog.GetTreeLinks().at(1).cables, L"RVV,2*1.5,1");

    // The header row selected is no data row: nothing opens.
    SelectRows(0, 1);
    dialog.pressButton(398);
    // Nothing is queued for this press, so the count of failures would have to stay at zero only
    // if no dialog asks for an answer.
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CAllDeviceLinksDlgTest, EditsOfInvalidLinksChangeTheShownLinkAndItsChildNeverATreeLink)
{
    Open();
    // Row 1 is index 0 in the invalid list and in the tree list alike. This copy shows whether an
    // edit of Y's link was written to the tree link with the same index.
    const std::vector<CDeviceLink> treeLinks = dialog.GetTreeLinks();
    ChooseGroup(16);
    SelectRows(1, 1);
    answers(L"[dialog 262]\npress 194\ngrid 247 edit 1,0 = SYV\ngrid 247 edit 1,1 = 75-5\npress ok\n[end]\n");
    dialog.pressButton(398);
    EXPECT_EQ(Row(1)[4], L"SYV,75-5,1");
    EXPECT_EQ(Cables(HeldLinks(y)), Texts{L"SYV,75-5,1"});
    EXPECT_EQ(dialog.GetInvalidLinks().at(0).cables, L"SYV,75-5,1");
    EXPECT_EQ(Cables(dialog.GetTreeLinks()), Cables(treeLinks));
    // Choosing the group again fills the grid anew, so the text now comes from the stored list and
    // not from the cell just edited.
    ChooseGroup(16);
    EXPECT_EQ(Row(1)[4], L"SYV,75-5,1") << "shown again from the edited list";
}

TEST_F(CAllDeviceLinksDlgTest, DeletingAsksRemovesTheRowsLinksAndNothingOfALinkTheChildNoLongerHolds)
{
    Open();
    SelectRows(2, 3);
    // Answering no leaves the header and all four links in place.
    answers(L"[message] press no\n");
    dialog.pressButton(414);
    EXPECT_EQ(Grid().rowCount(), 5);

    // A's link moved to another loop behind the dialog's back; A also hangs on Z.
    std::vector<CDeviceLink> held = HeldLinks(a);
    // A now holds H on L2 and Z without a loop. Neither equals the H on L1 that the dialog still
    // lists in row 1, so the deletion finds no link of A's to remove.
    held[0].parentSubDeviceName = L"L2";
    held.push_back(MakeLink(a, z, L"", 1));
    ASSERT_TRUE(CFasUtil::SetDeviceLinks(a, held));

    SelectRows(1, 2);
    answers(L"[message] press yes\n[message] press ok\n");
    dialog.pressButton(414);
    // The first question is the one answered no. After yes, row 1 is refused by its number while
    // row 2 is deleted all the same.
    EXPECT_EQ(LinkDialogSupport::MessagesShown(),
              (Texts{L"确认删除指定行的连接关系?", L"确认删除指定行的连接关系?", L"第1行的连接关系已不在子设备中, 未删除."}));
    EXPECT_EQ(HeldLinks(a).size(), 2u) << "nothing of A's is removed in its place";
    EXPECT_TRUE(HeldLinks(b).empty());
    // Five tree links less B's. A's entry stays listed because its deletion was refused, so C
    // moves up to row 2.
    EXPECT_EQ(dialog.GetTreeLinks().size(), 4u);
    EXPECT_EQ(Grid().rowCount(), 4);
    EXPECT_EQ(Row(2)[3], L"模块(C1)");

    ChooseGroup(16);
    SelectRows(1, 1);
    answers(L"[message] press yes\n");
    dialog.pressButton(414);
    EXPECT_TRUE(HeldLinks(y).empty());
    EXPECT_TRUE(dialog.GetInvalidLinks().empty());
    // Deleting from the invalid group shortens that list alone; the tree links keep their count.
    EXPECT_EQ(dialog.GetTreeLinks().size(), 4u);
}

TEST_F(CAllDeviceLinksDlgTest, AutomaticCablesComeFromTheCatalogAndNameTheRowsWithout)
{
    // The detector is related to cables 1 and 2 for a destination of type 1, the module to cable 1
    // for type 2. 未知, the name of D, is not entered at all. Rows 1 to 4 thus cover a match twice,
    // a module whose parent H is not of type 2, and a device missing from the catalog.
    LinkDialogSupport::UseDatabase(folder_,
        "INSERT INTO DeviceCatalog(DeviceCatalogID, Number, Name, SubSystemID) VALUES (1, '01', '探测器类', 1);"
        "INSERT INTO Device(DeviceID, Name, DeviceCatalogID, DeviceTypeID, Enabled) VALUES "
        "(7, '探测器', 1, 2, 'Y'), (8, '模块', 1, 2, 'Y');"
        "INSERT INTO Cable(CableID, Name, Spec, Enabled) VALUES (1, 'A', 'B', 'Y'), (2, 'C', 'D', 'Y');"
        "INSERT INTO DeviceCableRelation(DeviceID, DestDeviceTypeID, CableID, CableCount) VALUES "
        "(7, 1, 1, 2), (7, 1, 2, 1), (8, 2, 1, 1);");
    Open();
    SelectRows(1, 4);
    answers(L"[message] press ok\n[message] press ok\n");
    dialog.pressButton(399);
    // The row missing from the database is named before the row without a cable, although it
    // stands lower in the grid.
    EXPECT_EQ(LinkDialogSupport::MessagesShown(), (Texts{L"第4行的设备不存在数据库中!", L"第3行的设备没有对应的线缆信息!"}));
    // Both detectors on the loop get the text the catalog gives their pair.
    EXPECT_EQ(Row(1)[4], L"A,B,2;C,D,1");
    EXPECT_EQ(Row(2)[4], L"A,B,2;C,D,1");
    EXPECT_EQ(Cables(HeldLinks(a)), Texts{L"A,B,2;C,D,1"});
    EXPECT_EQ(Cables(HeldLinks(b)), Texts{L"A,B,2;C,D,1"});
    EXPECT_EQ(Row(3)[4], L"");
    EXPECT_EQ(Cables(HeldLinks(c)), Texts{L""});

    // The same detector under a parent of another type: the catalog relates no cable there.
    ChooseGroup(static_cast<int>(Groups().count()) - 1);
    SelectRows(1, 1);
    answers(L"[message] press ok\n");
    dialog.pressButton(399);
    // MessagesShown still holds the two earlier messages, so only the last one is compared. Z has
    // type 2, and the detector's relations name type 1 only.
    EXPECT_EQ(LinkDialogSupport::MessagesShown().back(), L"第1行的设备没有对应的线缆信息!");
    EXPECT_EQ(Cables(HeldLinks(y)), Texts{L""});
}

TEST_F(CAllDeviceLinksDlgTest, TheRoutePolylineReplacesTheLastOneOnItsLayer)
{
    const cad::ObjectId first = CAllDeviceLinksDlg::DrawRoutePolyline({{0, 0, 0}, {100, 0, 5}});
    const cad::ObjectId second = CAllDeviceLinksDlg::DrawRoutePolyline({{0, 0, 0}, {0, 100, 0}, {50, 100, 0}});
    // Drawing the second route erases the first, so the layer holds one polyline at a time and an
    // id kept from an earlier call goes stale.
    EXPECT_TRUE(first.isErased());
    const cad::ObjectIdArray onLayer = CDwgDatabaseUtil::GetAllEntityIds(CAllDeviceLinksDlg::kRouteLayer, db());
    ASSERT_EQ(onLayer.size(), 1u);
    EXPECT_EQ(onLayer[0], second);
    cad::ObjectGuard<cad::Polyline> route(second, cad::OpenMode::forRead);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->numVerts(), 3u);
    double width = 0;
    EXPECT_EQ(route->getConstantWidth(width), cad::Status::ok);
    EXPECT_DOUBLE_EQ(width, 3.0);
    // The polyline carries colour 3 itself while its layer has colour 7, so the route does not
    // take its colour from the layer.
    EXPECT_EQ(route->colorIndex(), 3);
    // The route is also marked with extended data under its own application name.
    int mark = 0;
    EXPECT_TRUE(CXDataUtil::GetInt(route.object(), CAllDeviceLinksDlg::kRouteApp, mark));
    route.close();
    cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(CAllDeviceLinksDlg::kRouteLayer, db()),
                                                  cad::OpenMode::forRead);
    EXPECT_EQ(layer->colorIndex(), 7);
}

TEST_F(CAllDeviceLinksDlgTest, ViewingARouteStepsAsideUntilClickedAndLeavesNothingBehind)
{
    Open();
    // The scripted point ends the view. D counts as a view too: the graph is built and the editor
    // takes over although there is no path to draw.
    SelectRows(4, 4);  // D: no route
    answers(L"0,0\n");
    dialog.pressButton(397);
    SelectRows(2, 2);  // B: drawn from the parent H, not from A
    answers(L"0,0\n");
    dialog.pressButton(397);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(dialog.editorHandOffs(), 2);
    EXPECT_FALSE(dialog.isInEditorCommand());
    EXPECT_TRUE(printed(L"单击右键结束查看."));
    CCableData route;
    ASSERT_TRUE(CTopologyMap::GetInstance().GetLinkRoute(h.GetEntityHandle() + L"-" + b.GetEntityHandle(), route));
    // H, A and B are nodes 0, 1 and 2. The calculation stores the stretch from A to B under this
    // same key, so what the key returns depends on which of the two ran last.
    EXPECT_EQ(route.m_path, (std::vector<std::int32_t>{0, 1, 2}));
    // Every entity of the drawing is looked at, so neither a link tree object nor a route polyline
    // may outlast the view.
    for (const cad::ObjectId id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        EXPECT_FALSE(entity->isKindOf(OstrelNodeLinkTree::desc()));
        EXPECT_NE(entity->layer(), CAllDeviceLinksDlg::kRouteLayer);
    }
}

TEST_F(CAllDeviceLinksDlgTest, ADeviceIsDescribedByTheGraphNodeAtItsPosition)
{
    LayGraph();
    // W stands where the graph has no node; a line holds no device.
    const CDeviceIdentity w = Device(L"探测器", L"W1", 50000, 0);
    const cad::ObjectId line = CDwgDatabaseUtil::PostToModelSpace(new cad::Line({0, 0, 0}, {1, 0, 0}));
    // Each row gives a handle, whether it is the first or second device, and the result, node and
    // text expected. Failures are of two kinds: a device with no node at its position, and a
    // handle that yields no insertion point, be it a line's, an unknown one or an empty one.
    const struct {
        std::wstring handle;
        bool first;
        bool found;
        int node;
        std::wstring line;
    } cases[] = {
        {h.GetEntityHandle(), true, true, 0, L"第一个设备对应的节点:0"},
        {b.GetEntityHandle(), false, true, 2, L"第二个设备对应的节点:2"},
        {d.GetEntityHandle(), true, true, 6, L"第一个设备对应的节点:6"},
        {w.GetEntityHandle(), false, false, -1, L"未找到第二个设备在拓扑关系中对应的节点."},
        {CEntityUtil::GetHandleString(line), true, false, -1, L"未能找到第一个设备的插入点."},
        {L"FFFFFF", false, false, -1, L"未能找到第二个设备的插入点."},
        {L"", true, false, -1, L"未能找到第一个设备的插入点."},
    };
    Texts lines{L"earlier"};
    Texts expected{L"earlier"};
    for (const auto& c : cases) {
        // 99 is no node of this graph, so reading -1 afterwards proves that a failed search writes
        // the result too.
        int node = 99;
        EXPECT_EQ(CAllDeviceLinksDlg::DescribeDeviceNode(CTopologyMap::GetInstance(), c.handle, c.first, node, lines), c.found) << c.line;
        EXPECT_EQ(node, c.node) << c.line;
        expected.push_back(c.line);
    }
    EXPECT_EQ(lines, expected) << "one line appended per device";
}

TEST_F(CAllDeviceLinksDlgTest, TheLinksWithAParentAreCollectedByLoopAndOrder)
{
    // A link on a loop of no named parent is left out like H's own empty link.
    Link(z, CDeviceIdentity(), L"L9", 1);
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    std::vector<CDeviceLink> links(1, CDeviceLink());
    // This link is in the list before the call. Its loop name differs from L1 in case only and its
    // order 0 is lower than A's 1, so it has to sort just ahead of A's link from the drawing.
    links[0].childDeviceIdentity = a;
    links[0].parentDeviceIdentity = h;
    links[0].parentSubDeviceName = L"l1";
    links[0].sequence = 0;
    CCalculateLinkCableCmd::CollectParentLinks(devices, links);
    // Without loop name C 1, Y 1, D 2, E 3 (equal orders keep the drawing's
    // order); then loop L1 (case ignored): the given link's order 0, A 1, B 2.
    const std::vector<CDeviceIdentity> children{c, y, d, e, a, a, b};
    // Seven is the given link plus those of A, B, C, D, E and Y. A appears twice: the same child
    // and parent are not merged.
    ASSERT_EQ(links.size(), children.size());
    for (std::size_t i = 0; i < links.size(); ++i)
        EXPECT_EQ(links[i].childDeviceIdentity, children[i]) << i;
    EXPECT_EQ(links[4].sequence, 0) << "the link already listed is kept and sorted with the others";
}

} // namespace
