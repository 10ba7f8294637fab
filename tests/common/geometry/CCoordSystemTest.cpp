/*
 * Checks coordinate systems built in several ways, by comparing their axes and origin with values
 * worked out by hand, and then the conversion from the user system of the current drawing to world
 * coordinates. The systems are right-handed with unit axes, whatever the length of the vectors
 * they are built from. The last test needs an open document, because it changes that document's
 * current user system step by step and carries the same point through the steps.
 */
#include "GeometryTestSupport.h"

#include "common/geometry/CCoordSystem.h"
#include "common/geometry/CCoordinateUtil.h"
#include "host/editor/CoordinateSystems.h"

#include <gtest/gtest.h>

using cad::Point2d;
using cad::Point3d;
using cad::Vector3d;

namespace {

void ExpectVector(const Vector3d& v, double x, double y, double z)
{
    EXPECT_NEAR(v.x, x, 1e-12);
    EXPECT_NEAR(v.y, y, 1e-12);
    EXPECT_NEAR(v.z, z, 1e-12);
}

} // namespace

TEST(CCoordSystemTest, WorldSystemAndProjection)
{
    const CCoordSystem world;
    EXPECT_TRUE(world.GetTrnsltMtrx().isEqualTo(cad::Matrix3d::kIdentity));
    EXPECT_TRUE(world == CCoordSystem(Point3d(0, 0, 0), Vector3d::kXAxis, Vector3d::kYAxis));

    const CCoordSystem moved(Point3d(10, 0, 0), Vector3d::kXAxis, Vector3d::kYAxis);
    // The origin's 10 is taken off x, and the height 7 is lost because the point is projected onto
    // the system's XY plane.
    const Point3d local = moved.ProjectionPoint(Point3d(12, 3, 7));
    EXPECT_NEAR(local.x, 2, 1e-12);
    EXPECT_NEAR(local.y, 3, 1e-12);
    EXPECT_NEAR(local.z, 0, 1e-12);

    const CCoordSystem scaledAxes(Point3d(1, 1, 1), Vector3d(2, 0, 0), Vector3d(0, 3, 0));
    ExpectVector(scaledAxes.kXAxis(), 1, 0, 0);
    ExpectVector(scaledAxes.kYAxis(), 0, 1, 0);
    ExpectVector(scaledAxes.kZAxis(), 0, 0, 1);
}

TEST(CCoordSystemTest, ConstructionsFromPlanesAndDirections)
{
    // The direction becomes the x axis, and the y axis is that direction turned by 90 degrees
    // counterclockwise.
    const CCoordSystem turned(Point2d(5, 5), cad::Vector2d(0, 1));
    ExpectVector(turned.kXAxis(), 0, 1, 0);
    ExpectVector(turned.kYAxis(), -1, 0, 0);
    ExpectVector(turned.kZAxis(), 0, 0, 1);
    EXPECT_EQ(turned.kOrigin(), Point3d(5, 5, 0));

    // The second point is the corner: the x axis runs from it to the first point and the y axis
    // towards the third.
    const CCoordSystem threePoints(Point3d(1, 0, 0), Point3d(0, 0, 0), Point3d(0, 0, 1));
    ExpectVector(threePoints.kXAxis(), 1, 0, 0);
    ExpectVector(threePoints.kYAxis(), 0, 0, 1);

    EXPECT_TRUE(CCoordSystem::CreateByXAndZAxis(Point3d(), Vector3d::kXAxis, Vector3d::kZAxis) == CCoordSystem());
    EXPECT_TRUE(CCoordSystem::CreateByYAndZAxis(Point3d(), Vector3d::kYAxis, Vector3d::kZAxis) == CCoordSystem());
    EXPECT_EQ(CCoordSystem(Point2d(3, 4)).kOrigin(), Point3d(3, 4, 0));
}

TEST(CCoordSystemTest, EqualityAndTransformation)
{
    const CCoordSystem a(Point3d(0, 0, 0), Vector3d::kXAxis, Vector3d::kYAxis);
    // Origins 2e-6 apart still count as equal, 2e-5 apart no longer.
    EXPECT_TRUE(a == CCoordSystem(Point3d(2e-6, 0, 0), Vector3d::kXAxis, Vector3d::kYAxis));
    EXPECT_TRUE(a != CCoordSystem(Point3d(2e-5, 0, 0), Vector3d::kXAxis, Vector3d::kYAxis));

    CCoordSystem b = a;
    // A translation moves the origin but must leave the axes alone, since they are directions.
    EXPECT_EQ(b.transformBy(cad::Matrix3d::translation(Vector3d(1, 2, 3))), cad::Status::ok);
    EXPECT_EQ(b.kOrigin(), Point3d(1, 2, 3));
    ExpectVector(b.kXAxis(), 1, 0, 0);
    ExpectVector(b.kYAxis(), 0, 1, 0);
}

TEST(CCoordSystemTest, ArbitraryAxisAlgorithm)
{
    struct Case {
        Vector3d normal, x, y;
    };
    // For normals close to the z axis, x is the world y axis crossed with the normal, otherwise
    // the world z axis crossed with it. For (0, 0, -1) this gives x = (-1, 0, 0).
    const Case cases[] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                          {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                          {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const auto& c : cases) {
        Vector3d x, y;
        CCoordSystem::ArbitraryAxisAlgorithm(c.normal, x, y);
        ExpectVector(x, c.x.x, c.x.y, c.x.z);
        ExpectVector(y, c.y.x, c.y.y, c.y.z);
    }
}

class CCoordinateUtilTest : public DocumentFixture {};

TEST_F(CCoordinateUtilTest, UserSystemOfTheCurrentDrawing)
{
    EXPECT_TRUE(CCoordinateUtil::IsInWCS());
    Point3d p(1, 2, 3);
    CCoordinateUtil::TranslatePointUcsToWcs(p);
    EXPECT_EQ(p, Point3d(1, 2, 3));
    ExpectVector(CCoordinateUtil::GetCurrentDcsZAxis(), 0, 0, 1);

    ASSERT_TRUE(cad::setCurrentUcs(cad::Matrix3d::translation(Vector3d(10, 0, 0))));
    EXPECT_FALSE(CCoordinateUtil::IsInWCS());
    // The origin of the user system now lies at x = 10, so (1, 2, 3) becomes (11, 2, 3).
    CCoordinateUtil::TranslatePointUcsToWcs(p);
    EXPECT_EQ(p, Point3d(11, 2, 3));
    // A half turn about z keeps both origin and z axis, so IsInWCS cannot decide by these two
    // alone.
    ASSERT_TRUE(cad::setCurrentUcs(cad::Matrix3d::rotation(cad::kPi, Vector3d::kZAxis)));
    EXPECT_FALSE(CCoordinateUtil::IsInWCS());
}
