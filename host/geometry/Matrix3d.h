#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

class Matrix2d;
class Plane;

// A 4x4 affine transform acting on column vectors: p' = M * p. entry[r][c]
// with rows and columns counted from 0; the translation is column 3.
class CAD_API Matrix3d {
public:
    double entry[4][4];

    Matrix3d(); // identity
    static const Matrix3d kIdentity;

    static Matrix3d translation(const Vector3d& v);
    static Matrix3d rotation(double angle, const Vector3d& axis, const Point3d& center = Point3d());
    static Matrix3d scaling(double factor, const Point3d& center = Point3d());
    static Matrix3d scaling(double sx, double sy, double sz, const Point3d& center = Point3d());
    // Reflection through a plane (a 3D mirror).
    static Matrix3d mirroring(const Plane& plane);
    // Reflection through a point (a half turn in every plane through it).
    static Matrix3d mirroring(const Point3d& point);
    // Reflection through a line given by a point and a direction.
    static Matrix3d mirroring(const Point3d& linePoint, const Vector3d& lineDirection);
    // Maps one coordinate system onto another (origin and three axes each).
    static Matrix3d alignCoordSys(const Point3d& fromOrigin, const Vector3d& fromX,
                                  const Vector3d& fromY, const Vector3d& fromZ,
                                  const Point3d& toOrigin, const Vector3d& toX,
                                  const Vector3d& toY, const Vector3d& toZ);
    // From the plane with this normal (arbitrary-axis X and Y) to world, and back.
    static Matrix3d planeToWorld(const Vector3d& normal);
    static Matrix3d worldToPlane(const Vector3d& normal);
    static Matrix3d planeToWorld(const Plane& plane);
    static Matrix3d worldToPlane(const Plane& plane);

    Matrix3d& setToIdentity();
    Matrix3d& setToTranslation(const Vector3d& v) { return *this = translation(v); }
    Matrix3d& setToRotation(double angle, const Vector3d& axis, const Point3d& center = Point3d())
    {
        return *this = rotation(angle, axis, center);
    }
    Matrix3d& setToScaling(double factor, const Point3d& center = Point3d())
    {
        return *this = scaling(factor, center);
    }
    Matrix3d& setToMirroring(const Plane& plane) { return *this = mirroring(plane); }
    Matrix3d& setToAlignCoordSys(const Point3d& fromOrigin, const Vector3d& fromX,
                                 const Vector3d& fromY, const Vector3d& fromZ,
                                 const Point3d& toOrigin, const Vector3d& toX,
                                 const Vector3d& toY, const Vector3d& toZ)
    {
        return *this = alignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
    }
    // The columns become the axes and the origin: maps local to world.
    Matrix3d& setCoordSystem(const Point3d& origin, const Vector3d& xAxis,
                             const Vector3d& yAxis, const Vector3d& zAxis);
    void getCoordSystem(Point3d& origin, Vector3d& xAxis, Vector3d& yAxis, Vector3d& zAxis) const;
    Matrix3d& setTranslation(const Vector3d& v);
    Vector3d translationPart() const { return {entry[0][3], entry[1][3], entry[2][3]}; }

    Matrix3d inverse() const;
    Matrix3d& invert();
    Matrix3d transpose() const;
    double det() const;
    bool isSingular(const Tol& tol = Tol::global()) const;
    bool isUniScaledOrtho(const Tol& tol = Tol::global()) const;
    bool isScaledOrtho(const Tol& tol = Tol::global()) const;
    bool isEqualTo(const Matrix3d& m, const Tol& tol = Tol::global()) const;
    // The largest length of the images of the unit axes.
    double scale() const;
    // For planar entities stored in the coordinates of their plane (normal,
    // elevation, arbitrary-axis X and Y): the 2D transform of those
    // coordinates that this transform induces. normal and elevation are
    // replaced by the image plane's. The normal is carried as a normal, so a
    // mirror in a plane containing the normal keeps it and yields a 2D matrix
    // with det() < 0 (callers then negate bulges and arc directions).
    Matrix2d convertToLocal(Vector3d& normal, double& elevation) const;

    Matrix3d& preMultBy(const Matrix3d& left) { return *this = left * *this; }
    Matrix3d& postMultBy(const Matrix3d& right) { return *this = *this * right; }

    Matrix3d operator*(const Matrix3d& m) const;
    Matrix3d& operator*=(const Matrix3d& m) { return *this = *this * m; }
    Point3d operator*(const Point3d& p) const;
    Vector3d operator*(const Vector3d& v) const;
    double operator()(int r, int c) const { return entry[r][c]; }
    double& operator()(int r, int c) { return entry[r][c]; }
    bool operator==(const Matrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const Matrix3d& m) const { return !isEqualTo(m); }
};

} // namespace cad
