/*
 * Tests how block references are prepared for conversion into devices, and the dialog that asks
 * for the device's values. MoveBlockBaseToCenter has to change the block's origin and the
 * positions of its references together, so the tests check both the drawn extents and a raw
 * position. ReplacedPosition is tested as plain geometry, and the dialog through two openings that
 * share the settings file.
 */
#include "plan/library/CBlockRefToDeviceCmd.h"
#include "plan/library/CBlkRefToDeviceDlg1.h"

#include "LibraryTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/base/CIniFile.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/geometry/Extents3d.h"

#include <gtest/gtest.h>

// A block whose base point lies outside its symbol is re-based to the
// symbol's middle before its references become devices; its references
// move with it, so that nothing moves on screen.
class CBlockRefToDeviceCmdTest : public DrawingTest {
protected:
    // A circle of radius 1 about the block's (0, 0), base point at origin.
    cad::ObjectId Block(const wchar_t* name, const cad::Point3d& origin) const
    {
        // The symbol spans -1 to 1 in x and y with its middle at (0, 0), so a re-based block has
        // its origin at 0.
        const cad::ObjectId id = CBlockUtil::AddBlockDef(
            name, {new cad::Circle(cad::Point3d(0, 0, 0), cad::Vector3d::kZAxis, 1.0)}, db());
        cad::ObjectGuard<cad::BlockTableRecord> block(id, cad::OpenMode::forWrite);
        block->setOrigin(origin);
        return id;
    }
    static cad::Extents3d Drawn(cad::ObjectId referenceId)
    {
        // Measures the reference as drawn, so an origin changed without the matching move would
        // show up as a shift.
        cad::Extents3d extents;
        CBlockUtil::GetBlkRefExtent(referenceId, extents);
        return extents;
    }
};

TEST_F(CBlockRefToDeviceCmdTest, BaseOutsideTheSymbolByMoreThanATenthIsMovedToItsMiddle)
{
    struct Case {
        const wchar_t* block;
        double originX;
        bool rebased;
    };
    // The symbol's right edge is at x = 1. An origin at 1.05 is 0.05 beyond it and stays; one at
    // 1.2 is 0.2 beyond it and is moved.
    const Case cases[] = {
        {L"inside", 0.5, false},
        {L"a twentieth outside", 1.05, false},
        {L"a fifth outside", 1.2, true},
        {L"far below", -30.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin x " << c.originX);
        const cad::ObjectId blockId = Block(c.block, cad::Point3d(c.originX, 0, 0));
        const cad::ObjectId first = add(new cad::BlockReference(cad::Point3d(10, 10, 0), blockId));
        // A second reference shows that the move reaches the others of the block, not just the
        // first.
        const cad::ObjectId second = add(new cad::BlockReference(cad::Point3d(-5, 3, 0), blockId));
        const cad::Extents3d before = Drawn(first);
        CBlockRefToDeviceCmd::MoveBlockBaseToCenter(blockId);
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
        EXPECT_NEAR(block->origin().x, c.rebased ? 0.0 : c.originX, 1e-9);
        // Closed before the extents are measured again, so the definition is not held open while
        // the reference is read.
        block.close();
        const cad::Extents3d after = Drawn(first);
        EXPECT_NEAR(after.minPoint().x, before.minPoint().x, 1e-9);
        EXPECT_NEAR(after.maxPoint().y, before.maxPoint().y, 1e-9);
        cad::ObjectGuard<cad::BlockReference> other(second, cad::OpenMode::forRead);
        // A reference draws the block's origin at its own position. With origin 1.2 the circle's
        // middle is drawn at -5 - 1.2 = -6.2, and once the origin is 0 the position itself must be
        // -6.2. With origin -30 it becomes 25.
        EXPECT_NEAR(other->position().x, c.rebased ? -5 - c.originX : -5.0, 1e-9);
    }
}

TEST(CBlockRefToDeviceReplaceTest, SwitchedReferenceMovesToTheMiddleOnlyWhenItStandsOutside)
{
    // The middle of these extents is (2, 1), the target for a position outside them.
    const cad::Extents3d extents(cad::Point3d(0, 0, 0), cad::Point3d(4, 2, 0));
    struct Case {
        const char* name;
        cad::Point3d position;
        cad::Point3d expected;
    };
    // The edge counts as inside, and z plays no part in the test: a point at z = 5 stays although
    // the extents are flat. A moved point takes the middle's x and y and keeps its own z.
    const Case cases[] = {
        {"inside", {1, 1, 5}, {1, 1, 5}},
        {"on the edge", {4, 0, 0}, {4, 0, 0}},
        {"right of it, z kept", {4.001, 1, 7}, {2, 1, 7}},
        {"below it", {1, -3, 0}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cad::Point3d got = CBlockRefToDeviceCmd::ReplacedPosition(c.position, extents);
        EXPECT_TRUE(got.isEqualTo(c.expected)) << got.x << "," << got.y << "," << got.z;
    }
}

using CBlkRefToDeviceDlg1Test = LibraryTest;

// The four values of dialog 335 as typed; the simple conversion's record
// names its material as the device; the next opening offers them again.
TEST_F(CBlkRefToDeviceDlg1Test, TheFourValuesComeBackAsTypedAndAreOfferedAgain)
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    // Blanks what an earlier run may have stored, so the values offered in the second opening must
    // come from the first.
    for (const wchar_t* key : {L"name", L"spec", L"unit", L"remark"})
        ini.SetValueOfKey(L"BlkRefToDeviceDlg1", key, L"");
    answers(L"[dialog 335]\nset 434 = 感烟探测器\nset 394 = JTY-GD-G3\nset 440 = 只\nset 441 = 吸顶安装\n"
            L"press ok\n[end]\n");
    CBlkRefToDeviceDlg1 dialog;
    ASSERT_EQ(dialog.doModal(), cad::Dialog::kOk);
    std::wstring name, spec, unit, remark;
    dialog.GetDeviceInfo(name, spec, unit, remark);
    EXPECT_EQ(name, L"感烟探测器");
    EXPECT_EQ(spec, L"JTY-GD-G3");
    EXPECT_EQ(unit, L"只");
    EXPECT_EQ(remark, L"吸顶安装");
    const CDevice device = dialog.GetDevice();
    EXPECT_EQ(device.MaterialName, L"感烟探测器");
    // The record is made from the typed values and carries no id of a library device.
    EXPECT_EQ(device.DeviceID, 0);

    answers(L"[dialog 335]\nexpect 434 = 感烟探测器\nexpect 394 = JTY-GD-G3\nexpect 440 = 只\n"
            L"expect 441 = 吸顶安装\npress cancel\n[end]\n");
    // A new dialog object, so the offered values cannot come from members of the first one.
    CBlkRefToDeviceDlg1 again;
    EXPECT_EQ(again.doModal(), cad::Dialog::kCancel);
    EXPECT_EQ(Failures(), 0);
}
