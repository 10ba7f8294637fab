#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cad;

TEST(Matrix3d, RotationAboutCentreKeepsCentre)
{
    const Matrix3d m = Matrix3d::rotation(kPi / 2, Vector3d::kZAxis, Point3d(1, 1, 0));
    EXPECT_TRUE((m * Point3d(1, 1, 0)).isEqualTo(Point3d(1, 1, 0)));
    EXPECT_TRUE((m * Point3d(2, 1, 0)).isEqualTo(Point3d(1, 2, 0)));
}

TEST(Matrix3d, InverseUndoesTransform)
{
    const Matrix3d m = Matrix3d::translation({3, -2, 5}) * Matrix3d::rotation(0.7, {1, 2, 3}) *
                       Matrix3d::scaling(2.5, Point3d(1, 1, 1));
    const Point3d p(4, 5, 6);
    EXPECT_TRUE((m.inverse() * (m * p)).isEqualTo(p));
    EXPECT_NEAR(m.det(), 2.5 * 2.5 * 2.5, 1e-9);
}

TEST(Matrix3d, MirrorThroughPlane)
{
    const Matrix3d m = Matrix3d::mirroring(Plane(Point3d(0, 0, 1), Vector3d::kZAxis));
    EXPECT_TRUE((m * Point3d(2, 3, 4)).isEqualTo(Point3d(2, 3, -2)));
}

TEST(Matrix3d, AlignCoordSysMapsAxes)
{
    const Matrix3d m = Matrix3d::alignCoordSys(Point3d::kOrigin, Vector3d::kXAxis, Vector3d::kYAxis, Vector3d::kZAxis,
                                               Point3d(10, 0, 0), Vector3d::kYAxis, -Vector3d::kXAxis,
                                               Vector3d::kZAxis);
    EXPECT_TRUE((m * Point3d(1, 0, 0)).isEqualTo(Point3d(10, 1, 0)));
}
