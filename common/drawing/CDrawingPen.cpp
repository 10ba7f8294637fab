#include "common/drawing/CDrawingPen.h"

#include "host/database/Database.h"
#include "host/database/IdMapping.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Scale3d.h"

namespace {

// The deep clone of the reference in the block that holds it, moved whole
// to the point: it takes the attributes, the extension dictionary and
// whatever else the reference owns.
cad::ObjectId PenDeepCloneReference(const cad::ObjectId& referenceId, const cad::Point3d& ptPosition,
                                    const std::wstring& strLayer)
{
    cad::ObjectId ownerId;
    {
        // The guard has a scope of its own so that the reference is closed again before the deep
        // clone runs; only the owner's id is needed after that.
        const cad::ObjectGuard<cad::BlockReference> reference(referenceId, cad::OpenMode::forRead);
        if (!reference)
            return cad::ObjectId();
        ownerId = reference->ownerId();
    }
    cad::IdMapping mapping;
    cad::Database* pDb = referenceId.database();
    if (!pDb || pDb->deepCloneObjects({referenceId}, ownerId, mapping) != cad::Status::ok)
        return cad::ObjectId();
    cad::ObjectId cloneId;
    for (const cad::IdPair& pair : mapping.pairs()) {
        cad::ObjectGuard<cad::BlockReference> clone(pair.value, cad::OpenMode::forWrite);
        // The mapping can also hold pairs for things the reference owns, such as attributes, and
        // pairs that were not cloned. Neither kind may be moved here, since the attributes go
        // along with their reference.
        if (!pair.isCloned || !clone)
            continue;
        // The shift is measured from the clone's own position: from (2, 3, 0) to a target of (10,
        // 3, 0) everything moves by (8, 0, 0).
        clone->transformBy(cad::Matrix3d::translation(ptPosition - clone->position()));
        if (!strLayer.empty())
            clone->setLayer(strLayer);
        cloneId = pair.value;
    }
    return cloneId;
}

} // namespace

CDrawingPen::~CDrawingPen() = default;

void CDrawingPen::Line(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, const std::wstring& strLayer)
{
    Add(new cad::Line(ptStart, ptEnd), strLayer);
}

void CDrawingPen::Polyline(const std::vector<cad::Point3d>& points, bool bClosed, const std::wstring& strLayer)
{
    auto* polyline = new cad::Polyline();
    for (std::size_t i = 0; i < points.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), cad::Point2d(points[i].x, points[i].y));
    polyline->setClosed(bClosed);
    Add(polyline, strLayer);
}

void CDrawingPen::Rectangle(const cad::Point3d& ptCorner, const cad::Point3d& ptOpposite, const std::wstring& strLayer)
{
    // The corners go round the outline: (0, 0) and (4, 2) give (0, 0), (4, 0), (4, 2), (0, 2). The
    // closed flag draws the last side, so the first corner is not repeated.
    Polyline({ptCorner, cad::Point3d(ptOpposite.x, ptCorner.y, 0), ptOpposite, cad::Point3d(ptCorner.x, ptOpposite.y, 0)},
             true, strLayer);
}

void CDrawingPen::Text(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight,
                       cad::TextHorzMode horz, cad::TextVertMode vert, const std::wstring& strLayer, int nColorIndex)
{
    auto* text = new cad::Text(ptPosition, strText, cad::ObjectId(), dHeight);
    text->setHorizontalMode(horz);
    text->setVerticalMode(vert);
    // The host places a text by its alignment point in every mode but left on the base line, so in
    // those modes the point has to be given there too.
    if (horz != cad::TextHorzMode::left || vert != cad::TextVertMode::base)
        text->setAlignmentPoint(ptPosition);
    text->setColorIndex(nColorIndex);
    Add(text, strLayer);
}

cad::BlockReference* CDrawingPen::Block(const cad::ObjectId& blockId, const cad::Point3d& ptPosition, double dScale,
                                        const std::wstring& strLayer)
{
    if (blockId.isNull())
        return nullptr;
    auto* reference = new cad::BlockReference(ptPosition, blockId);
    reference->setScaleFactors(cad::Scale3d(dScale, dScale, dScale));
    Add(reference, strLayer);
    return reference;
}

void CDrawingPen::JunctionDot(const cad::Point3d& ptCentre, double dDiameter, const std::wstring& strLayer,
                              int nColorIndex)
{
    Add(new cad::Circle(ptCentre, cad::Vector3d::kZAxis, dDiameter / 2.0));
    FillLast(L"SOLID", strLayer, nColorIndex);
}

cad::BlockReference* CDrawingPen::CopyReference(const cad::ObjectId& referenceId, const cad::Point3d& ptPosition,
                                                const std::wstring& strLayer)
{
    const cad::ObjectGuard<cad::BlockReference> source(referenceId, cad::OpenMode::forRead);
    cad::BlockReference* copy = source ? cad::BlockReference::cast(source->clone()) : nullptr;
    if (!copy)
        return nullptr;
    // Moved whole, so that its attributes come along.
    copy->transformBy(cad::Matrix3d::translation(ptPosition - copy->position()));
    Add(copy, strLayer);
    // The function runs after this call has returned, so it captures the id, the point and the
    // layer by value; captured references could dangle by then.
    PostLastLater([referenceId, ptPosition, strLayer] { return PenDeepCloneReference(referenceId, ptPosition, strLayer); });
    return copy;
}
