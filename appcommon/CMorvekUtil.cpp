/*
 * Measures, rescales and imports drawing content for callers that hold object ids. The by-id
 * functions open the object in the mode they need and fall back to a neutral value when that
 * fails. Sizes come from extents, and ScaleBlockToSize turns a measured size into new scale
 * factors. InsertDwgFile reads a file into a database of its own, has ScaleDatabase resize it
 * there, and then copies the result into the working drawing.
 */
#include "appcommon/CMorvekUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/Format.h"
#include "host/ui/UiDriver.h"

#include <algorithm>
#include <memory>

namespace display_and_blocks {

constexpr double kStandardPixelsPerInch = 96.0;
// Extents smaller than this cannot be scaled to a size.
constexpr double kLeastMeasurableSize = 1e-5;

// The success of the measurement is not passed on; the extents come back as they are, and SizeOf
// handles those that hold nothing.
cad::Extents3d BlockReferenceExtents(const cad::ObjectId& blkRefId)
{
    cad::Extents3d extents;
    CBlockUtil::GetBlkRefExtent(blkRefId, extents);
    return extents;
}

double SizeOf(double minimum, double maximum)
{
    // Extents that hold nothing can have their minimum above their maximum. From 2 to 5 the size
    // is 3, from 5 to 2 it is 0 and not -3.
    return maximum >= minimum ? maximum - minimum : 0.0;
}

} // namespace display_and_blocks

CMorvekUtil::~CMorvekUtil() = default;

double CMorvekUtil::GetScreenScaleFactor()
{
    // A display at 96 pixels per inch gives 1.0, one at 144 gives 1.5.
    return cad::UiDriver::current().logicalPixelsPerInchX() / display_and_blocks::kStandardPixelsPerInch;
}

cad::Point3d CMorvekUtil::GetEntityCenter(const cad::ObjectId& id)
{
    cad::Extents3d extents;
    // The origin also stands for failure, so it cannot be told from an entity centred there.
    return CExtentUtil::GetExtent(id, extents) ? extents.center() : cad::Point3d();
}

double CMorvekUtil::GetBlockHeight(const cad::ObjectId& blkRefId)
{
    const cad::Extents3d extents = display_and_blocks::BlockReferenceExtents(blkRefId);
    return display_and_blocks::SizeOf(extents.minPoint().y, extents.maxPoint().y);
}

double CMorvekUtil::GetBlockWidth(const cad::ObjectId& blkRefId)
{
    const cad::Extents3d extents = display_and_blocks::BlockReferenceExtents(blkRefId);
    return display_and_blocks::SizeOf(extents.minPoint().x, extents.maxPoint().x);
}

bool CMorvekUtil::GetClosestPointOnBlock(const cad::ObjectId& blkRefId, const cad::Point2d& point,
                                         cad::Point3d& closest)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    // GetClosestPoint also delivers the distance, which is not passed on.
    double distance = 0.0;
    return reference && CBlockUtil::GetClosestPoint(reference.object(), cad::Point3d(point), closest, distance);
}

cad::Point3d CMorvekUtil::GetCircleCenter(const cad::ObjectId& circleId)
{
    cad::ObjectGuard<cad::Circle> circle(circleId, cad::OpenMode::forRead);
    return circle ? circle->center() : cad::Point3d();
}

void CMorvekUtil::GetPolylineVertices(const cad::ObjectId& polylineId, cad::Point3dArray& vertices)
{
    cad::ObjectGuard<cad::Polyline> polyline(polylineId, cad::OpenMode::forRead);
    if (polyline)
        CPolylineUtil::GetVerts(polyline.object(), vertices);
}

bool CMorvekUtil::InsertDwgFile(const std::wstring& path, const cad::Point3d& insertionPoint, double scale,
                                cad::ObjectIdArray& ids)
{
    cad::Database* working = cad::workingDatabase();
    auto source = std::make_unique<cad::Database>(false, true);
    // The working drawing is tested first, so no file is read when there is nowhere to put it.
    if (!working || source->readDwgFile(path, cad::FileShareMode::denyNone, false, L"") != cad::Status::ok)
        return false;
    // Scaling comes before the insertion, while the entities are still alone in their own
    // database; afterwards it would have to pick them out of the working drawing.
    ScaleDatabase(source.get(), scale);

    // The new ids are collected apart from the caller's list, which is what keeps that list
    // unchanged when the insertion fails.
    cad::ObjectIdArray arrived;
    if (working->insert(cad::Matrix3d::translation(insertionPoint.asVector()), source.get(), true, &arrived) !=
        cad::Status::ok)
        return false;
    // Newest first, as callers that look for the last copy of a marker expect.
    ids.assign(arrived.rbegin(), arrived.rend());
    return true;
}

void CMorvekUtil::ScaleDatabase(cad::Database* db, double scale)
{
    if (!db)
        return;
    // The insertion base point stays fixed. With the base at (10, 0) and scale 2, a point at (12,
    // 0) moves to (14, 0).
    const cad::Matrix3d scaling = cad::Matrix3d::scaling(scale, db->insbase());
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        // An entity that does not open for write is passed over and keeps its size, without a
        // report.
        if (entity)
            entity->transformBy(scaling);
    }
}

bool CMorvekUtil::GetBlockScaleFactors(const cad::ObjectId& blkRefId, cad::Scale3d& factors)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    if (!reference)
        return false;
    factors = reference->scaleFactors();
    return true;
}

bool CMorvekUtil::SetBlockScaleFactors(const cad::ObjectId& blkRefId, const cad::Scale3d& factors)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forWrite);
    return reference && reference->setScaleFactors(factors) == cad::Status::ok;
}

bool CMorvekUtil::ScaleBlockToSize(const cad::ObjectId& blkRefId, double size, bool useHeight)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forWrite);
    return reference && ScaleBlockToSize(reference.object(), size, useHeight);
}

bool CMorvekUtil::ScaleBlockToSize(cad::BlockReference* pBlkRef, double size, bool useHeight)
{
    if (!pBlkRef)
        return false;
    // The factors the reference has, so that the measured size (which they
    // already scale) ends at the size asked.
    const cad::Scale3d factors = pBlkRef->scaleFactors();
    double width = 0.0, height = 0.0;
    // When the extents cannot be had, both sizes stay 0, the ratio stays 1 and the reference keeps
    // its factors.
    if (cad::Extents3d extents; pBlkRef->getGeomExtents(extents) == cad::Status::ok) {
        width = CExtentUtil::GetWidth(extents);
        height = CExtentUtil::GetHeight(extents);
    }
    // A height of 50 and a wanted size of 100 give the ratio 2, so a factor of 2 becomes 4. A flat
    // symbol falls through to its width even with useHeight on. The least size keeps the division
    // away from zero.
    double ratio = 1.0;
    if (useHeight && height > display_and_blocks::kLeastMeasurableSize)
        ratio = size / height;
    else if (width > display_and_blocks::kLeastMeasurableSize)
        ratio = size / width;
    // One ratio multiplies the factors, so the proportions of the reference are kept.
    return pBlkRef->setScaleFactors(factors * ratio) == cad::Status::ok;
}

std::wstring CMorvekUtil::PointToText(double x, double y, double z)
{
    // The values 1, 2.5 and -3 give "1.00,2.50,-3.00".
    return cad::format(L"%.2f,%.2f,%.2f", x, y, z);
}

bool CMorvekUtil::ContainsId(const cad::ObjectIdArray& ids, const cad::ObjectId& id, int start)
{
    // Clamping keeps the iterator inside the list: a negative start searches from the first id,
    // and a start past the end searches nothing and gives false.
    const auto from = ids.begin() + std::clamp<std::ptrdiff_t>(start, 0, static_cast<std::ptrdiff_t>(ids.size()));
    return std::find(from, ids.end(), id) != ids.end();
}
