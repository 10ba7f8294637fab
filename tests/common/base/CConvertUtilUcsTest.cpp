/*
 * Checks the conversions that depend on the host's state: points and vectors between the user and
 * world systems of the open document, and the answer to whether a module is loaded. The fixture
 * opens a document and sets its user system before each of its tests, then closes all documents.
 * The plain tests do without that setup.
 */
#include "common/base/CConvertUtil.h"
#include "common/base/CFileUtil.h"

#include "host/editor/CoordinateSystems.h"
#include "host/editor/DocumentManager.h"

#include <gtest/gtest.h>

using namespace cad;

// A document whose user system is moved to (10, 20) and turned a quarter.
class CConvertUtilUcsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DocumentManager::instance().newDocument();
        Matrix3d ucs;
        // The user x axis lies along world y and the user y axis along negative world x.
        ucs.setCoordSystem(Point3d(10, 20, 0), Vector3d::kYAxis, -Vector3d::kXAxis, Vector3d::kZAxis);
        ASSERT_TRUE(setCurrentUcs(ucs));
    }
    void TearDown() override { DocumentManager::instance().closeAll(); }
};

TEST_F(CConvertUtilUcsTest, PointsAndVectorsFollowTheCurrentUserSystem)
{
    // One unit along user x is one unit along world y from the origin (10, 20), hence (10, 21).
    const Point3d world = CConvertUtil::UcsToWcsPoint(Point3d(1, 0, 0));
    EXPECT_TRUE(world.isEqualTo(Point3d(10, 21, 0)));
    EXPECT_TRUE(CConvertUtil::WcsToUcsPoint(world).isEqualTo(Point3d(1, 0, 0)));
    // A vector is turned but not moved.
    EXPECT_TRUE(CConvertUtil::UcsToWcsVector(Vector3d(1, 0, 0)).isEqualTo(Vector3d(0, 1, 0)));
}

TEST(CConvertUtilNoDocument, PointsComeBackUnchanged)
{
    // Documents are closed here too, so the result does not depend on which test ran before.
    DocumentManager::instance().closeAll();
    EXPECT_TRUE(CConvertUtil::WcsToDcsPoint(Point3d(3, 4, 5)).isEqualTo(Point3d(3, 4, 5)));
}

TEST(CFileUtilModules, LoadedModulesAnswerByTheirWholeName)
{
    EXPECT_FALSE(CFileUtil::IsArxFileLoaded(L"NeverLoaded.arx"));
    // The host's raster image support is built in.
    EXPECT_TRUE(CFileUtil::IsArxFileLoaded(L"acISMui.arx"));
    EXPECT_TRUE(CFileUtil::IsArxFileLoaded(L"ACISMUI.ARX"));
    // This is the beginning of a loaded module's name, so matching by prefix would wrongly find
    // it.
    EXPECT_FALSE(CFileUtil::IsArxFileLoaded(L"acISM.arx"));
}
