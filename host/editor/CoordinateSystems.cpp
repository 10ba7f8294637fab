/*
 * Converts points and vectors between coordinate systems by way of world coordinates. The matrices
 * are read from the current document at each call, so a changed user system or view counts at
 * once.
 */
#include "host/editor/CoordinateSystems.h"

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

#include <optional>

namespace cad {

namespace {

// The matrix from the system of a code to world coordinates.
std::optional<Matrix3d> toWorld(const Document* doc, int code)
{
    switch (code) {
    case coordsys::world: return Matrix3d();
    // Without a document the user system is the same as world, while the display codes give no
    // matrix.
    case coordsys::user: return doc ? doc->ucs() : Matrix3d();
    case coordsys::display:
    case coordsys::paperDisplay:
        if (!doc)
            return std::nullopt;
        return doc->view().displayToWorld();
    default: return std::nullopt;
    }
}

} // namespace

bool trans(const Point3d& in, int from, int to, bool displacement, Point3d& out)
{
    const Document* doc = DocumentManager::instance().curDocument();
    const auto a = toWorld(doc, from), b = toWorld(doc, to);
    if (!a || !b)
        return false;
    // The right factor applies first: source to world, then world to target. With a user origin at
    // (10,0,0), user point (1,2,0) becomes world (11,2,0).
    const Matrix3d m = b->inverse() * *a;
    if (displacement) {
        const Vector3d v = m * Vector3d(in.x, in.y, in.z);
        out = Point3d(v.x, v.y, v.z);
    } else {
        out = m * in;
    }
    return true;
}

bool getCurrentUcs(Matrix3d& ucs)
{
    const Document* doc = DocumentManager::instance().curDocument();
    ucs = doc ? doc->ucs() : Matrix3d();
    return doc != nullptr;
}

bool setCurrentUcs(const Matrix3d& ucs)
{
    Document* doc = DocumentManager::instance().curDocument();
    // A singular matrix is refused because trans and worldToUcs invert the stored one.
    if (!doc || ucs.isSingular())
        return false;
    doc->setUcs(ucs);
    return true;
}

Point3d ucsToWorld(const Point3d& p)
{
    Matrix3d m;
    getCurrentUcs(m);
    return m * p;
}

Point3d worldToUcs(const Point3d& p)
{
    Matrix3d m;
    getCurrentUcs(m);
    return m.inverse() * p;
}

} // namespace cad
