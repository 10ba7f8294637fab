/*
 * Checks what the drawing utility reads from and writes to single entities: source identities and
 * markers kept as extended data, quantity items of a drawn device, and the library file a combined
 * device names. Most tests post plain circles as carriers, write data through the utility or
 * directly as raw values, and read it back. The file tests put a small drawing into the library
 * folder first and count the message boxes shown, since a refused file name must be reported while
 * a device without the property or unknown to the model must not.
 */
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/sysdwg/SysDwgTestSupport.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class CSystemDrawingUtilSourcesTest : public SysDwgTest {
protected:
    cad::ObjectId circleAt(double x, double y) { return add(new cad::Circle({x, y, 0}, cad::Vector3d::kZAxis, 5.0)); }
    // The circle is posted first and then marked through its id.
    cad::ObjectId markedCircle(double x, double y, const std::wstring& mark)
    {
        const cad::ObjectId id = circleAt(x, y);
        CZhsbXDataUtil::SetValue(id, mark);
        return id;
    }
    // Turns identities into their "handle-index" texts, so that a whole list can be compared at
    // once, order included.
    static std::vector<std::wstring> texts(const std::vector<CDeviceIdentity>& identities)
    {
        std::vector<std::wstring> found;
        for (const CDeviceIdentity& identity : identities)
            found.push_back(identity.ToString());
        return found;
    }
};

TEST_F(CSystemDrawingUtilSourcesTest, SourceIdentitiesRoundTripAndReplaceTheFormerOnes)
{
    const cad::ObjectId box = circleAt(0, 0);
    ASSERT_TRUE(CSystemDrawingUtil::SetSourceIdentities(box, {CDeviceIdentity(L"1A2F", 3), CDeviceIdentity(L"B0", 1)}));
    // The list starts with a foreign identity, which must be gone after reading: the output is
    // replaced, not appended to.
    std::vector<CDeviceIdentity> read{CDeviceIdentity(L"FF", 9)};
    ASSERT_TRUE(CSystemDrawingUtil::GetSourceIdentities(box, read));
    EXPECT_EQ(texts(read), (std::vector<std::wstring>{L"1A2F-3", L"B0-1"}));
    // Setting an empty list does not remove the data. A block stays behind with its version item
    // (1070) and a count (1071) of 0, and it reads as true with an empty list.
    ASSERT_TRUE(CSystemDrawingUtil::SetSourceIdentities(box, {}));
    const cad::ResBuf block = xDataOf(box, L"SrcIdentity_App");
    ASSERT_EQ(block.size(), 3u);
    EXPECT_EQ(block[1].code(), 1070);
    EXPECT_EQ(block[2].code(), 1071);
    EXPECT_EQ(block[2].asInt(), 0);
    EXPECT_TRUE(CSystemDrawingUtil::GetSourceIdentities(box, read));
    EXPECT_TRUE(read.empty());
    // Writing to a null id fails, and reading an entity that has no such block returns false; an
    // empty list and missing data therefore stay distinguishable.
    EXPECT_FALSE(CSystemDrawingUtil::SetSourceIdentity(cad::ObjectId(), CDeviceIdentity(L"1A", 1)));
    EXPECT_FALSE(CSystemDrawingUtil::GetSourceIdentities(circleAt(1, 1), read));
}

TEST_F(CSystemDrawingUtilSourcesTest, SourceIdentitiesOfReceivedDrawingsReadAsFarAsTheyMakeSense)
{
    struct Case {
        const char* what;
        std::vector<cad::TypedValue> values;
        std::vector<std::wstring> identities;
    };
    // A block of version 2 yields no identities, while one without a version is still read. Texts
    // that do not parse and values of the wrong type keep their place as a blank identity, "-0",
    // so three values give three entries. The count is an upper limit: with 2000000000 stated and
    // one text there, reading ends after that text.
    for (const Case& c :
         {Case{"version 2", {{1070, 2}, {1071, 1}, {1000, L"1A-1"}}, {}},
          Case{"no version item", {{1071, 1}, {1000, L"1A-1"}}, {L"1A-1"}},
          Case{"malformed and mistyped texts", {{1070, 1}, {1071, 3}, {1000, L"1A"}, {1040, 2.0}, {1000, L"2B-2"}},
               {L"-0", L"-0", L"2B-2"}},
          Case{"a count past the items", {{1070, 1}, {1071, 2000000000}, {1000, L"1A-1"}}, {L"1A-1"}},
          Case{"no count", {{1070, 1}}, {}}}) {
        const cad::ObjectId id = circleAt(0, 0);
        writeXData(id, L"SrcIdentity_App", c.values);
        std::vector<CDeviceIdentity> read;
        // The result says that the block exists, not that its content made sense, so it is true
        // even for the unreadable version.
        EXPECT_TRUE(CSystemDrawingUtil::GetSourceIdentities(id, read)) << c.what;
        EXPECT_EQ(texts(read), c.identities) << c.what;
    }
}

TEST_F(CSystemDrawingUtilSourcesTest, MarkedEntitiesAreFoundByNumberAndTakenFromTheEnd)
{
    // Elements of a braced list are evaluated from left to right, so the circles are posted in
    // array order and the one at index n stands at x = 10n.
    const cad::ObjectIdArray ids{circleAt(0, 0), markedCircle(10, 0, L"1"), markedCircle(20, 0, L"1"),
                                 markedCircle(30, 0, L"连接点"), markedCircle(40, 0, L"连接点")};
    cad::ObjectId found;
    EXPECT_TRUE(CSystemDrawingUtil::FindMarkedEntity(ids, 1, found));
    EXPECT_EQ(found, ids[1]);
    EXPECT_EQ(CSystemDrawingUtil::GetMarkedEntityPosition(ids, 1), cad::Point3d(10, 0, 0));
    // No entity is marked "2": the position form falls back to the origin, and the centre form
    // below reports false without touching the point.
    EXPECT_EQ(CSystemDrawingUtil::GetMarkedEntityPosition(ids, 2), cad::Point3d::kOrigin);
    cad::Point3d pt(7, 7, 7);
    EXPECT_FALSE(CSystemDrawingUtil::GetMarkedEntityCenter(ids, 2, pt));
    EXPECT_EQ(pt, cad::Point3d(7, 7, 7));

    // Taking a marker erases its entity from the drawing, although its id stays in the array. The
    // next call passes over the erased one and gets 30, and the third finds none left and returns
    // the origin.
    EXPECT_EQ(CSystemDrawingUtil::TakeMarkedEntityCenter(L"连接点", ids), cad::Point3d(40, 0, 0));
    EXPECT_TRUE(ids[4].isErased());
    EXPECT_FALSE(ids[3].isErased());
    EXPECT_EQ(CSystemDrawingUtil::TakeMarkedEntityCenter(L"连接点", ids), cad::Point3d(30, 0, 0));
    EXPECT_EQ(CSystemDrawingUtil::TakeMarkedEntityCenter(L"连接点", ids), cad::Point3d::kOrigin);
    // This circle is in the drawing but not in the array passed on, so it must not be found. The
    // mark "abc" matches "ABC" because case is ignored here.
    markedCircle(50, 0, L"Abc");
    const cad::ObjectIdArray mixedCase{markedCircle(60, 0, L"abc")};
    EXPECT_EQ(CSystemDrawingUtil::TakeMarkedEntityCenter(L"ABC", mixedCase), cad::Point3d(60, 0, 0));
}

TEST_F(CSystemDrawingUtilSourcesTest, TheQuantityOfADrawnDeviceNamesItsMaterialOrItsName)
{
    CDevice device;
    device.Name = L"交换机";
    device.Spec = L"24口";
    device.Unit = L"台";
    device.Remark = L"机柜内";
    device.SubSystemID = 14;
    CGcslItem filled;
    // The device has no material name yet. The fill step leaves the item's name empty; the
    // fallback to the device name shows up in AddDeviceGcslXData, tested below.
    CSystemDrawingUtil::FillDeviceGcslItem(device, filled, L"AFC");
    EXPECT_EQ(filled.m_strName, L"");
    EXPECT_EQ(filled.m_dQuantity, 1.0);
    EXPECT_EQ(filled.m_strMaterialType, L"设备");

    // An empty material name gives the device's name, 交换机; a filled one is used instead of it.
    for (const wchar_t* material : {L"", L"工业交换机"}) {
        device.MaterialName = material;
        const cad::ObjectId box = circleAt(0, 0);
        CSystemDrawingUtil::AddDeviceGcslXData(device, box, 4.0);
        std::vector<CGcslItem> items;
        ASSERT_TRUE(CGcslXDataUtil::GetGcslItems(box, items));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].m_strName, *material ? material : L"交换机");
        EXPECT_EQ(items[0].m_strSpec, L"24口");
        EXPECT_EQ(items[0].m_strUnit, L"台");
        EXPECT_EQ(items[0].m_strRemark, L"机柜内");
        EXPECT_EQ(items[0].m_dQuantity, 4.0);
        // The device carries just a sub-system number, so the name has to be looked up from it;
        // the test asks that one was found, not which.
        EXPECT_FALSE(items[0].m_strSubSystemName.empty());
        EXPECT_EQ(items[0].m_strMaterialType, L"设备");
    }
}

// A combined-device drawing in the library of the test's application folder.
class CombinedDeviceFileTest : public CSystemDrawingUtilSourcesTest {
protected:
    void SetUp() override
    {
        CSystemDrawingUtilSourcesTest::SetUp();
        folder_ = cad::fsPath(CAppDirectoryUtility::GetBlockDirectory() + L"组合设备");
        std::filesystem::create_directories(folder_);
        // The file holds nothing but an end marker, which is enough because the tests look at its
        // path and existence and do not draw it.
        std::ofstream(folder_ / "测试组合柜.dxf") << "0\nEOF\n";
    }
    void TearDown() override
    {
        // Just the file is removed. The folder may stay, since create_directories accepts one that
        // already exists.
        std::filesystem::remove(folder_ / "测试组合柜.dxf");
        CSystemDrawingUtilSourcesTest::TearDown();
    }
    std::filesystem::path folder_;
};

TEST_F(CombinedDeviceFileTest, OnlyAFileDirectlyInTheLibraryFolderIsTaken)
{
    struct Case {
        const char* what;
        // The text names the file and, after a star, the block within it; the star and block may
        // be left out.
        const wchar_t* property; // nullptr: the device has none
        bool found;
        bool message;
    };
    // The "parent folder" case leads to the very file that exists and is still refused, because
    // the part before the star has to be a plain file name. Without the property there is no file
    // and also no message; the other failures show one message each.
    for (const Case& c : {Case{"file and block", L"测试组合柜.dxf*柜", true, false},
                          Case{"file alone", L"测试组合柜.dxf", true, false},
                          Case{"no property", nullptr, false, false},
                          Case{"missing file", L"没有的.dxf*柜", false, true},
                          Case{"parent folder", L"../组合设备/测试组合柜.dxf*柜", false, true},
                          Case{"backslash", L"..\\..\\AppConfig.ini*柜", false, true},
                          Case{"sub-folder", L"sub/测试组合柜.dxf", false, true},
                          Case{"nothing before the star", L"*柜", false, true}}) {
        CDevice device;
        device.identity = CDeviceIdentity(L"1A", 1);
        if (c.property)
            device.properties.emplace_back(L"组合设备", 0, c.property);
        // The model is built from a copy of the device, so identity and properties have to be
        // complete by this line.
        const CStationModel model(std::vector<CDevice>{device});
        // Shown messages pile up over the cases, so the number before the call is kept and the
        // difference checked.
        const std::size_t boxes = ShownMessageBoxes().size();
        std::wstring path;
        // The model finds the device whatever the case of the handle asked with.
        EXPECT_EQ(CSystemDrawingUtil::GetCombinedDeviceFile(CDeviceIdentity(L"1a", 1), model, path), c.found)
            << c.what;
        EXPECT_EQ(ShownMessageBoxes().size() - boxes, c.message ? 1u : 0u) << c.what;
        if (c.message) {
            EXPECT_NE(ShownMessageBoxes().back().find(L"缺失,请确认."), std::wstring::npos) << c.what;
        }
        if (c.found) {
            EXPECT_EQ(cad::fsPath(path), folder_ / "测试组合柜.dxf") << c.what;
        }
    }
}

TEST_F(CombinedDeviceFileTest, ADeviceTheModelDoesNotHoldHasNoFileAndNoMessage)
{
    CDevice device;
    device.identity = CDeviceIdentity(L"1A", 1);
    device.properties.emplace_back(L"组合设备", 0, L"测试组合柜.dxf*柜");
    const CStationModel model(std::vector<CDevice>{device});
    const std::size_t boxes = ShownMessageBoxes().size();
    std::wstring path;
    // The handle is known but the index is 2 instead of 1: both parts of an identity must match.
    // The next call asks for an unknown handle and fails quietly as well, even with a null third
    // argument.
    EXPECT_FALSE(CSystemDrawingUtil::GetCombinedDeviceFile(CDeviceIdentity(L"1A", 2), model, path));
    EXPECT_FALSE(CSystemDrawingUtil::ReadCombinedDeviceDrawing(CDeviceIdentity(L"2B", 1), model, nullptr));
    EXPECT_EQ(ShownMessageBoxes().size(), boxes);
}

} // namespace
