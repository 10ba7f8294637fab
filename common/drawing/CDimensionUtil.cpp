/*
 * Creates dimension entities and passes them to CDwgDatabaseUtil for posting to model space, and
 * finds where the graphics of an existing dimension cross another entity. The offset form of
 * AddRotatedDimension only computes a point for the dimension line and hands over to the form that
 * takes such a point. The null database in the posting calls selects the working drawing.
 */
#include "common/drawing/CDimensionUtil.h"

#include "common/drawing/BlockSupport.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/database/entities/AlignedDimension.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/RotatedDimension.h"

#include <algorithm>

namespace {

// Null and empty texts end up alike, and a std::wstring must not be built from a null pointer.
std::wstring TextOrMeasurement(const wchar_t* text) { return text ? text : L""; }

// The offset taken from the far side of the two values in its direction.
double Beyond(double a, double b, double offset) { return (offset > 0 ? std::max(a, b) : std::min(a, b)) + offset; }

} // namespace

CDimensionUtil::~CDimensionUtil() = default;

cad::ObjectId CDimensionUtil::AddRotatedDimension(const cad::Point3d& pt1, const cad::Point3d& pt2,
                                                  const cad::Point3d& ptLine, double dRotation,
                                                  const wchar_t* szLayerName, const wchar_t* szText,
                                                  cad::ObjectId dimStyleId)
{
    auto* dimension = new cad::RotatedDimension(dRotation, pt1, pt2, ptLine, TextOrMeasurement(szText), dimStyleId);
    return CDwgDatabaseUtil::PostToModelSpace(dimension, szLayerName, nullptr);
}

cad::ObjectId CDimensionUtil::AddRotatedDimension(const cad::Point3d& pt1, const cad::Point3d& pt2, double dx,
                                                  double dy, double dRotation, const wchar_t* szLayerName,
                                                  const wchar_t* szText, cad::ObjectId dimStyleId)
{
    // For x values 10 and 50, a dx of 8 gives 58 and a dx of -8 gives 2. A dx of 0 counts as not
    // positive and gives the smaller value, 10.
    const cad::Point3d line(Beyond(pt1.x, pt2.x, dx), Beyond(pt1.y, pt2.y, dy), 0.0);
    return AddRotatedDimension(pt1, pt2, line, dRotation, szLayerName, szText, dimStyleId);
}

cad::ObjectId CDimensionUtil::AddAlignedDimension(const cad::Point3d& pt1, const cad::Point3d& pt2,
                                                  const cad::Point3d& ptLine, const wchar_t* szLayerName,
                                                  const wchar_t* szText, cad::ObjectId dimStyleId)
{
    auto* dimension = new cad::AlignedDimension(pt1, pt2, ptLine, TextOrMeasurement(szText), dimStyleId);
    return CDwgDatabaseUtil::PostToModelSpace(dimension, szLayerName, nullptr);
}

void CDimensionUtil::IntersectWith(const cad::Dimension* pDim, const cad::Entity* pEnt, cad::Point3dArray& points,
                                   bool bIncludeText)
{
    if (!pDim || !pEnt)
        return;
    // The lines and texts a dimension shows are members of its block, so each member is
    // intersected on its own. Points already in the array are kept.
    block_support::ForEachBlockEntity(pDim->dimBlockId(), cad::OpenMode::forRead, [&](cad::Entity& member) {
        if (bIncludeText || !cad::MText::cast(&member))
            member.intersectWith(pEnt, cad::Intersect::onBothOperands, points);
    });
}
