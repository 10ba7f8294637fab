/*
 * Checks that 2D and 3D transforms are built, combined, inverted and classified as expected,
 * mostly by applying them to points whose images can be worked out by hand. Matrices multiply
 * points from the left, so in a product the rightmost factor acts first. The longest test,
 * ConvertToLocal, splits a 3D transform of a planar entity into a 2D matrix, a new normal and a
 * new elevation, then proves the split by mapping points both ways.
 */
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cad;

TEST(Matrix3d, RotationAboutCentreKeepsCentre)
{
    // Relative to the centre, (2,1,0) is (1,0,0); a quarter turn makes that (0,1,0), and adding
    // the centre back gives (1,2,0).
    const Matrix3d m = Matrix3d::rotation(kPi / 2, Vector3d::kZAxis, Point3d(1, 1, 0));
    EXPECT_TRUE((m * Point3d(1, 1, 0)).isEqualTo(Point3d(1, 1, 0)));
    EXPECT_TRUE((m * Point3d(2, 1, 0)).isEqualTo(Point3d(1, 2, 0)));
}

TEST(Matrix3d, InverseUndoesTransform)
{
    // Scaling acts first, then the rotation, then the translation. The last two leave volume
    // alone, so the determinant is the cube of the scale factor.
    const Matrix3d m = Matrix3d::translation({3, -2, 5}) * Matrix3d::rotation(0.7, {1, 2, 3}) *
                       Matrix3d::scaling(2.5, Point3d(1, 1, 1));
    const Point3d p(4, 5, 6);
    EXPECT_TRUE((m.inverse() * (m * p)).isEqualTo(p));
    EXPECT_NEAR(m.det(), 2.5 * 2.5 * 2.5, 1e-9);
}

TEST(Matrix3d, MirrorThroughPlane)
{
    // Reflection in z = 1 takes z to 2 - z, so 4 becomes -2.
    const Matrix3d m = Matrix3d::mirroring(Plane(Point3d(0, 0, 1), Vector3d::kZAxis));
    EXPECT_TRUE((m * Point3d(2, 3, 4)).isEqualTo(Point3d(2, 3, -2)));
}

TEST(Matrix3d, AlignCoordSysMapsAxes)
{
    // The first four arguments describe the source frame, the last four the target. The source X
    // axis becomes Y and the origin moves to (10,0,0), so (1,0,0) arrives at (10,1,0).
    const Matrix3d m = Matrix3d::alignCoordSys(Point3d::kOrigin, Vector3d::kXAxis, Vector3d::kYAxis, Vector3d::kZAxis,
                                               Point3d(10, 0, 0), Vector3d::kYAxis, -Vector3d::kXAxis,
                                               Vector3d::kZAxis);
    EXPECT_TRUE((m * Point3d(1, 0, 0)).isEqualTo(Point3d(10, 1, 0)));
}

TEST(Matrix3d, MirrorThroughPointAndLine)
{
    // Mirroring through a point c gives 2c - p, here (2-2, 2-3, 2-4).
    EXPECT_TRUE((Matrix3d::mirroring(Point3d(1, 1, 1)) * Point3d(2, 3, 4)).isEqualTo(Point3d(0, -1, -2)));
    // A half turn about the line through (0, 1, 0) along X.
    const Matrix3d m = Matrix3d::mirroring(Point3d(0, 1, 0), Vector3d::kXAxis);
    EXPECT_TRUE((m * Point3d(5, 2, 1)).isEqualTo(Point3d(5, 0, -1)));
}

TEST(Matrix3d, CoordSystemRoundTrip)
{
    Matrix3d m;
    // The arguments are the images of the origin and the three axes. Local (1,0,0) is therefore
    // the origin plus world Y, (1,3,3).
    m.setCoordSystem(Point3d(1, 2, 3), Vector3d::kYAxis, Vector3d::kZAxis, Vector3d::kXAxis);
    Point3d o;
    Vector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    EXPECT_TRUE(o.isEqualTo(Point3d(1, 2, 3)));
    EXPECT_TRUE(x.isEqualTo(Vector3d::kYAxis));
    EXPECT_TRUE(z.isEqualTo(Vector3d::kXAxis));
    EXPECT_TRUE((m * Point3d(1, 0, 0)).isEqualTo(Point3d(1, 3, 3)));
    EXPECT_TRUE((m.inverse() * Point3d(1, 3, 3)).isEqualTo(Point3d(1, 0, 0)));
}

TEST(Matrix3d, PlaneToWorldUsesArbitraryAxes)
{
    // The normal is deliberately not of unit length; the plane's Z axis must come out normalized,
    // and its X axis must equal perpVector, so that both ways of deriving plane axes agree.
    const Vector3d n(1, 1, 1);
    const Matrix3d toWorld = Matrix3d::planeToWorld(n);
    EXPECT_TRUE((toWorld * Vector3d::kZAxis).isEqualTo(n.normal()));
    EXPECT_TRUE((toWorld * Vector3d::kXAxis).isEqualTo(n.perpVector()));
    EXPECT_TRUE((Matrix3d::worldToPlane(n) * toWorld).isEqualTo(Matrix3d::kIdentity));
}

TEST(Matrix3d, ClassifiesTransforms)
{
    struct Case {
        const char* name;
        Matrix3d m;
        bool singular, uniScaledOrtho;
        // For the non-uniform row the expected scale is the largest axis factor, 2. The tiny scale
        // has a determinant of 1e-15 yet is not singular, so a fixed threshold on the determinant
        // would not do. A mirror still counts as uniformly scaled and orthogonal despite its
        // handedness.
        double scale;
    } cases[] = {
        {"rotation", Matrix3d::rotation(0.3, {1, 1, 0}), false, true, 1.0},
        {"uniform scale", Matrix3d::scaling(3.0, Point3d(1, 2, 3)), false, true, 3.0},
        {"tiny uniform scale", Matrix3d::scaling(1e-5), false, true, 1e-5},
        {"non-uniform", Matrix3d::scaling(1, 2, 1), false, false, 2.0},
        {"mirror", Matrix3d::mirroring(Plane::kYZPlane), false, true, 1.0},
        {"flatten", Matrix3d::scaling(1, 1, 0), true, false, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.m.isSingular(), c.singular) << c.name;
        EXPECT_EQ(c.m.isUniScaledOrtho(), c.uniScaledOrtho) << c.name;
        EXPECT_NEAR(c.m.scale(), c.scale, 1e-12) << c.name;
    }
}

TEST(Matrix3d, SingularInverseIsIdentity)
{
    // A singular matrix yields the identity as its inverse, with no error raised, so a caller who
    // needs to know must ask isSingular first.
    EXPECT_TRUE(Matrix3d::scaling(1, 1, 0).inverse().isEqualTo(Matrix3d::kIdentity));
}

// A planar entity at elevation 2 with normal +Z, transformed in 3D: the 2D
// matrix of its coordinates and the new plane.
TEST(Matrix3d, ConvertToLocal)
{
    struct Case {
        const char* name;
        Matrix3d m;
        Vector3d normal;
        double elevation;
        // The determinant shows area scale and handedness: scaling by 2 gives 4, a mirror -1.
        // Mirroring in XY turns the normal to -Z, so z = -2 is again elevation 2 along it; the
        // plane's X axis then points to world -X, which is why the 2D part flips.
        double det; // of the 2D matrix's linear part
    } cases[] = {
        {"move", Matrix3d::translation({3, 4, 5}), Vector3d::kZAxis, 7.0, 1.0},
        {"turn about Z", Matrix3d::rotation(kPi / 2, Vector3d::kZAxis, Point3d(1, 0, 0)), Vector3d::kZAxis, 2.0, 1.0},
        {"scale", Matrix3d::scaling(2.0), Vector3d::kZAxis, 4.0, 4.0},
        {"mirror in a vertical plane", Matrix3d::mirroring(Plane::kYZPlane), Vector3d::kZAxis, 2.0, -1.0},
        {"mirror in XY", Matrix3d::mirroring(Plane::kXYPlane), -Vector3d::kZAxis, 2.0, -1.0},
        {"tilt", Matrix3d::rotation(kPi / 2, Vector3d::kXAxis), -Vector3d::kYAxis, 2.0, 1.0},
    };
    for (const Case& c : cases) {
        // convertToLocal reads the old normal and elevation and overwrites them with the new ones,
        // so both are set afresh for each row.
        Vector3d normal = Vector3d::kZAxis;
        double elevation = 2.0;
        const Matrix2d m2 = c.m.convertToLocal(normal, elevation);
        EXPECT_TRUE(normal.isEqualTo(c.normal)) << c.name;
        EXPECT_NEAR(elevation, c.elevation, 1e-9) << c.name;
        EXPECT_NEAR(m2.entry[0][0] * m2.entry[1][1] - m2.entry[0][1] * m2.entry[1][0], c.det, 1e-9) << c.name;
        // Every point of the old plane lands where the 3D transform puts it.
        for (const Point2d p : {Point2d(0, 0), Point2d(3, -1), Point2d(-2, 5)}) {
            // One route lifts the plane point to elevation 2 in world space and applies the 3D
            // matrix. The other applies the 2D matrix and lifts the result with the new normal and
            // elevation. Both must end at the same world point.
            const Point3d world = c.m * (Matrix3d::planeToWorld(Vector3d::kZAxis) * Point3d(p.x, p.y, 2.0));
            const Point2d local = m2 * p;
            const Point3d back = Matrix3d::planeToWorld(normal) * Point3d(local.x, local.y, elevation);
            EXPECT_TRUE(back.isEqualTo(world)) << c.name << " at " << p.x << "," << p.y;
        }
    }
}

TEST(Matrix2d, RotationMirrorAlignAndInverse)
{
    EXPECT_TRUE((Matrix2d::rotation(kPi / 2, Point2d(1, 1)) * Point2d(2, 1)).isEqualTo(Point2d(1, 2)));
    // The mirror line is y = x + 1, which takes (x, y) to (y - 1, x + 1), so (1,0) becomes (-1,2).
    const Matrix2d mirror = Matrix2d::mirroring(Point2d(0, 1), Vector2d(1, 1));
    EXPECT_TRUE((mirror * Point2d(1, 0)).isEqualTo(Point2d(-1, 2)));
    EXPECT_NEAR(mirror.det(), -1.0, 1e-12);
    EXPECT_TRUE(mirror.isUniScaledOrtho());
    // Source X maps to Y and the origin to (5,5), so (1,0) arrives at (5,6).
    const Matrix2d align = Matrix2d::alignCoordSys(Point2d(), Vector2d::kXAxis, Vector2d::kYAxis, Point2d(5, 5),
                                                   Vector2d::kYAxis, -Vector2d::kXAxis);
    EXPECT_TRUE((align * Point2d(1, 0)).isEqualTo(Point2d(5, 6)));
    EXPECT_TRUE((align.inverse() * align).isEqualTo(Matrix2d::kIdentity));
    EXPECT_FALSE(Matrix2d::scaling(2.0).isSingular());
    Matrix2d flat;
    flat.entry[1][1] = 0.0;
    EXPECT_TRUE(flat.isSingular());
}
