#include "main/shell/CPlainDrawingUtil.h"
#include "main/shell/CSaveAsCommonDwgCmd.h"

#include "appcommon/WiringTestSupport.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/ObjectGuard.h"

#include "host/platform/CodePage.h"

#include <string>

// The copy's pass over model space, on a drawing of the test's own.
class CPlainDrawingUtilTest : public WiringTest {
protected:
    cad::ObjectIdArray ModelSpace() const
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forRead);
        return space->entityIds();
    }
};

// A tray run posts its outline to the drawing itself and hands back no
// pieces; it must go all the same, or the copy would hold it twice.
TEST_F(CPlainDrawingUtilTest, EveryCustomEntityIsReplacedByWhatItIsDrawnWith)
{
    const cad::ObjectId tray = addTray({0, 0, 0}, {1000, 0, 0});
    const cad::ObjectId pipe = addPipe({{0, 500}, {1000, 500}}, 0);
    const cad::ObjectId device = addDevice({0, 1000, 0}, {DeviceAt(0)});

    EXPECT_EQ(CPlainDrawingUtil::ExplodeCustomEntities(db()), 3);

    for (const cad::ObjectId& id : {tray, pipe, device})
        EXPECT_TRUE(id.isErased());
    // The run's four sides, the conduit's piece and the device's block
    // reference at least.
    const cad::ObjectIdArray pieces = ModelSpace();
    EXPECT_GE(pieces.size(), 6u);
    for (const cad::ObjectId& id : pieces) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        EXPECT_FALSE(CPlainDrawingUtil::IsExplodedKind(entity.object())) << cad::toUtf8(id.objectClass()->name());
    }
}

TEST(CSaveAsCommonDwgCmdTest, TheCopyIsNamedAfterTheDrawing)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Plan.dwg", L"Default_Plan"}, {L"一层平面.dxf", L"Default_一层平面"}, {L".dwg", L"Default_.dwg"}, {L"ab", L"Default_ab"}};
    for (const auto& [name, copy] : cases)
        EXPECT_EQ(CSaveAsCommonDwgCmd::DefaultCopyName(name), copy);
    EXPECT_TRUE(CSaveAsCommonDwgCmd::IsSameDrawingFile(L"/tmp/x/../Plan.dwg", L"/tmp/Plan.dxf"));
    EXPECT_FALSE(CSaveAsCommonDwgCmd::IsSameDrawingFile(L"/tmp/Plan.dwg", L"/tmp/Default_Plan.dwg"));
}
