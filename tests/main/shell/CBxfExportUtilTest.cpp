/*
 * Checks the export of trays, fittings, conduits and devices as comma-separated records, both as
 * lines from CBxfExportUtil::BuildFile and as the bytes CExportToBxfCmd writes. The base point
 * record comes first, and the positions after it are relative to that point and multiplied by the
 * scale. The command tests queue their answers in the order of the prompts: the selection and an
 * empty line to end it, the base point, the name, the file.
 */
#include "main/shell/CBxfExportUtil.h"
#include "main/shell/CExportToBxfCmd.h"

#include "appcommon/WiringTestSupport.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "entities/device/OstrelRDRoom.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelTee.h"

#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::wstring>;

// Commas plus one, so empty fields count too: "a,,b" has three and an empty record has one.
std::size_t FieldCount(const std::wstring& record) { return std::count(record.begin(), record.end(), L',') + 1; }

} // namespace

// Trays, fittings, conduits and devices on a drawing of the test's own.
class CBxfExportUtilTest : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        // The classes have to be registered before buildClassHierarchy, which places them in the
        // class tree.
        OstrelTee::rxInit();
        OstrelCross::rxInit();
        OstrelSRBridge::rxInit();
        OstrelRDRoom::rxInit();
        cad::RxClass::buildClassHierarchy();
        // The process id keeps test processes running side by side out of each other's folder.
        // Clearing it first removes what an earlier process with the same id may have left.
        folder_ = fs::temp_directory_path() / ("main-bxf-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        fs::remove_all(folder_);
        WiringTest::TearDown();
    }
    // A position p comes out as (p - base) * scale, so with these defaults (1005, 2000, 0) becomes
    // (500, 0, 0).
    Lines Export(const cad::ObjectIdArray& ids, const cad::Point3d& base = {1000, 2000, 0}, double scale = 100)
    {
        return CBxfExportUtil::BuildFile(L"B1", base, scale, ids);
    }
    cad::ObjectId addSpecTray(const cad::Point3d& start, const cad::Point3d& end, double width, double thickness)
    {
        auto* tray = new OstrelBridge();
        tray->SetStartPoint(start, true);
        tray->SetEndPoint(end, true);
        tray->SetWidth(width);
        tray->SetThickness(thickness);
        tray->SetNormal(cad::Vector3d::kZAxis);
        tray->SetSpec(L"槽式桥架200*100");
        return add(tray);
    }
    std::string ReadBytes(const fs::path& path)
    {
        // Binary mode brings the line ends to the comparison as they are on disk. A file that
        // cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path folder_;
};

TEST_F(CBxfExportUtilTest, TheWorkedExampleGivesExactlyItsTwoLines)
{
    // Thickness 1 and width 2 become 100 and 200, in that order. The start lies on the base point
    // and gives zeros, the end 5 units on gives 500, and the unit normal along z closes the record
    // unscaled.
    const cad::ObjectId tray = addSpecTray({1000, 2000, 0}, {1005, 2000, 0}, 2, 1);
    EXPECT_EQ(Export({tray}),
              (Lines{L"BasePoint,B1,1000.0000,2000.0000,0.0000",
                     L"Bridge,槽式桥架200*100,100.0000,200.0000,0.0000,0.0000,0.0000,500.0000,0.0000,0.0000,"
                     L"0.0000,0.0000,1.0000"}));
}

TEST_F(CBxfExportUtilTest, TheCommandWritesGbkWithCrLfIntoTheChosenFile)
{
    // An information scale of 100 makes the command's numbers the same as those of Export with its
    // default scale.
    CDwgScaleUtil::SetScale(100, 100, db());
    const cad::ObjectId tray = addSpecTray({1000, 2000, 0}, {1005, 2000, 0}, 2, 1);
    const fs::path file = folder_ / "out.bxf";
    answers(pick(tray) + L"\n\n1000,2000\nB1\n[file] " + cad::fromFsPath(file) + L"\n");
    CExportToBxfCmd().Execute();
    EXPECT_EQ(ReadBytes(file), cad::toAnsi(L"BasePoint,B1,1000.0000,2000.0000,0.0000\r\n"
                                           L"Bridge,槽式桥架200*100,100.0000,200.0000,0.0000,0.0000,0.0000,"
                                           L"500.0000,0.0000,0.0000,0.0000,0.0000,1.0000\r\n"));
}

TEST_F(CBxfExportUtilTest, AFailedWriteSaysSoAndLeavesNoFile)
{
    const fs::path file = folder_ / "missing-folder" / "out.bxf";
    // The empty line after the base point leaves the name blank, and the last answer closes the
    // message box about the failed write.
    answers(pick(addSpecTray({0, 0, 0}, {10, 0, 0}, 2, 1)) + L"\n\n0,0\n\n[file] " + cad::fromFsPath(file) +
            L"\n[message] press ok\n");
    CExportToBxfCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    // Testing the folder covers the file as well and shows that the command does not create
    // missing folders.
    EXPECT_FALSE(fs::exists(file.parent_path()));
    EXPECT_TRUE(std::any_of(cad::UiDriver::current().transcript().begin(), cad::UiDriver::current().transcript().end(),
                            [](const std::wstring& line) { return line.find(L"创建文件失败!") != std::wstring::npos; }));
}

TEST_F(CBxfExportUtilTest, EachKindGivesItsRecordsAndOthersNone)
{
    // Base point (1000, 2000, 0).
    const cad::ObjectId shortTray = addSpecTray({1000, 2000, 0}, {1000.000005, 2000, 0}, 2, 1);
    // This tray is 0.00002 long and shortTray 0.000005, so they stand on either side of the limit
    // of 1e-5.
    const cad::ObjectId justLonger = addSpecTray({1000, 2000, 0}, {1000.00002, 2000, 0}, 2, 1);
    auto* elbow = new OstrelElbow({1010, 2000, 0}, 2, 2, 1, ElbowType(0), 0.0, cad::kPi / 2.0);
    // A plain comma inside the text would add a field. The record carries a full-width one
    // instead, which FieldCount does not count, so the elbow keeps its 14 fields. The line feed in
    // the device's catalogue below becomes a space for the same record's sake.
    elbow->SetSpec(L"弯通,A");
    const cad::ObjectId elbowId = add(elbow);
    const cad::ObjectId cross = add(new OstrelCross({1000, 2010, 0}, 2, 2, 1, 0.0));
    const cad::ObjectId conduit = addPipe({{1000, 2000}, {1003, 2000}, {1003, 2004}}, 5.0);
    // A single vertex makes no piece and so no record, but the path still brings the message about
    // the missing diameter.
    const cad::ObjectId lonely = addPipe({{1000, 2000}}, 0.0);
    CDevice named = DeviceAt(2.5);
    named.DeviceCatalog = L"感烟\n探测器";
    const cad::ObjectId device = addDevice({1001, 2002, 3}, {named});
    const cad::ObjectId empty = addDevice({0, 0, 0}, {});
    const cad::ObjectId ignored = add(new OstrelSRBridge());
    CDevice held;
    // Read back from the entity because the number of an unnumbered device contains the entity's
    // handle, which is not known beforehand.
    ASSERT_TRUE(OstrelDeviceCollection::GetFirstDevice(device, held));

    const Lines lines = Export({shortTray, justLonger, elbowId, cross, conduit, lonely, device, empty, ignored});
    // The base point, the longer tray, the elbow, the cross, two pieces from the conduit's three
    // vertices, and the device: seven lines. The short tray, the lonely vertex, the empty device
    // entity and the OstrelSRBridge add nothing.
    ASSERT_EQ(lines.size(), 1u + 1 + 1 + 1 + 2 + 1);
    EXPECT_EQ(lines[1].rfind(L"Bridge,槽式桥架200*100,100.0000,200.0000,", 0), 0u)
        << "only the tray just longer than 1e-5";
    // The centre (1010, 2000) gives 1000,0. The two ends lie 100 away from it at 0 and 90 degrees,
    // which gives 1100,0 and 1000,100.
    EXPECT_EQ(lines[2], L"Elbow,弯通，A,100.00,1000.0000,0.0000,0.0000,1100.0000,0.0000,0.0000,200.00,"
                        L"1000.0000,100.0000,0.0000,200.00")
        << "the text keeps its fields; thickness and widths with two decimals";
    // No spec was set on the cross, so its text field is empty but still present.
    EXPECT_EQ(lines[3].rfind(L"Cross,,100.00,0.0000,1000.0000,0.0000,", 0), 0u);
    EXPECT_EQ(lines[4], L"CablePipe,待实现,30.0000,0.0000,0.0000,0.0000,300.0000,0.0000,0.0000");
    EXPECT_EQ(lines[5], L"CablePipe,待实现,30.0000,300.0000,0.0000,0.0000,300.0000,400.0000,0.0000")
        << "vertices at z = 0 whatever the conduit's height";
    EXPECT_EQ(held.GetNumber().rfind(L"(未编号" + device.handle().toString() + L"-", 0), 0u);
    // The entity at (1001, 2002, 3) is (1, 2, 3) from the base point. The height comes from the
    // entity's own z, not from the 2.5 given to DeviceAt.
    EXPECT_EQ(lines[6], L"Device,感烟 探测器,探测器," + held.GetNumber() + L",100.0000,200.0000,300.0000");
    const std::size_t fields[] = {5, 13, 14, 22, 9, 9, 7};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(FieldCount(lines[i]), fields[i]) << i;
    // Once per conduit path, the one without a piece included.
    const std::wstring message = L"当前防护管没有管径!";
    std::size_t said = 0;
    for (std::size_t at = transcript().find(message); at != std::wstring::npos; at = transcript().find(message, at + 1))
        ++said;
    EXPECT_EQ(said, 2u);
}

TEST_F(CBxfExportUtilTest, WithoutAScaleRecordDrawingUnitsStayAndAnEmptyNameLeavesAnEmptyField)
{
    const cad::ObjectId tray = addSpecTray({0, 0, 0}, {10, 0, 0}, 2, 1);
    answers(pick(tray) + L"\n\n0,0\n\n[file] " + cad::fromFsPath(folder_ / "unit.bxf") + L"\n");
    CExportToBxfCmd().Execute();
    const std::string bytes = ReadBytes(folder_ / "unit.bxf");
    EXPECT_EQ(bytes.substr(0, bytes.find('\r')), "BasePoint,,0.0000,0.0000,0.0000");
    EXPECT_NE(bytes.find("Bridge,"), std::string::npos);
    // With a factor of 1, thickness 1, width 2 and length 10 come out unchanged.
    EXPECT_NE(bytes.find(",1.0000,2.0000,0.0000,0.0000,0.0000,10.0000,"), std::string::npos) << bytes;
}
