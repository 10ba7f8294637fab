// Building entities, texts, the application's text style, layers and other
// changes.

#include "appcommon/CEntityUtility.h"

#include "appcommon/CCommonUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CLinetypeUtil.h"
#include "common/drawing/CRegionUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CCoordinateUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Xrecord.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/DbPoint.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/PolygonMesh.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/graphics/LoadLineTypeFile.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>

namespace entity_building {

// The application's text style, handed over by CreateTextStyle and looked up again by this name in
// GetOrCreateTextStyle, so both must use the same constant.
const wchar_t* const kTextStyleName = L"Tessivor_CN";
const wchar_t* const kTextStyleFont = L"txt.shx";
const wchar_t* const kTextStyleBigFont = L"gbcbig.shx";
constexpr double kTextStyleWidthFactor = 0.7;

const wchar_t* const kSpecialPointBlock = L"SpecialPoint";
// A little more than 10 / sqrt(2): the cross reaches just past the circle.
constexpr double kSpecialPointHalfDiagonal = 7.072135785007073;
// With this radius the arms of the cross end at 7.0721 * sqrt(2), about 10.0015 from the centre,
// so each line cuts the circle instead of stopping just short of it.
constexpr double kSpecialPointRadius = 10.0;
constexpr int kSpecialPointColor = 1;

// Colour that AddLayer gives a new layer; SetLayerColor can change it afterwards.
constexpr int kHostDefaultLayerColor = 7;
const cad::Vector3d kWorldZ(0, 0, 1);

// Null and the empty string both count as "no layer given", which lets callers pass nullptr to
// leave the entity's layer alone.
bool HasLayerName(const wchar_t* szLayerName) { return szLayerName && *szLayerName; }

// Appends to the working drawing; an entity that is refused is deleted, so
// the Add... operations leave nothing behind.
cad::ObjectId AddToWorking(cad::Entity* entity, const wchar_t* szLayerName = nullptr, cad::Database* pDb = nullptr)
{
    // A null pDb is passed on as it is; AppendToModelSpace then takes the working database. The
    // entity comes back closed, so colour, elevation, width and the like have to be set before
    // this call, as the callers here do.
    const cad::ObjectId id = CEntityUtility::AppendToModelSpace(entity, szLayerName, pDb);
    // A null id means the drawing did not take ownership, so the entity is still ours and would
    // leak. After success the pointer belongs to the database and must not be deleted.
    if (id.isNull())
        delete entity;
    return id;
}

// Builds an open or closed run of straight segments (bulge 0.0), each vertex carrying the same
// start and end width. The polyline is on the heap and not yet in a drawing, so the caller must
// append or delete it. An empty list gives a polyline without vertices, not a null pointer.
cad::Polyline* NewPolyline(const cad::Point2dArray& points, double dStartWidth, double dEndWidth, bool bClosed)
{
    auto* polyline = new cad::Polyline();
    // Using the current vertex count as the index appends each point, which keeps the order of the
    // list.
    for (const cad::Point2d& point : points)
        polyline->addVertexAt(polyline->numVerts(), point, 0.0, dStartWidth, dEndWidth);
    polyline->setClosed(bClosed);
    return polyline;
}

cad::Polyline* NewPolyline(const cad::Point2dArray& points, double dWidth, bool bClosed)
{
    return NewPolyline(points, dWidth, dWidth, bClosed);
}

// Passes a null style id; callers that want a particular style use the AddText overload that takes
// one.
cad::Text* NewText(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight, double dRotation)
{
    return new cad::Text(ptPosition, strText, cad::ObjectId(), dHeight, dRotation);
}

// Only narrows text: 0.7 is applied, while 1.0 or 1.5 is ignored and the text keeps the factor it
// was created with.
void ApplyWidthFactorBelowOne(cad::Text* text, double dWidthFactor)
{
    if (dWidthFactor < 1.0)
        text->setWidthFactor(dWidthFactor);
}

cad::Point3d FromArray(const double position[3]) { return {position[0], position[1], position[2]}; }

// The three entities are given in coordinates around the origin, so the origin becomes the point
// that lands on the insertion point. The caller owns them until a block definition accepts them.
std::vector<cad::Entity*> SpecialPointEntities()
{
    const double d = kSpecialPointHalfDiagonal;
    std::vector<cad::Entity*> entities{new cad::Line(cad::Point3d(d, d, 0), cad::Point3d(-d, -d, 0)),
                                       new cad::Line(cad::Point3d(-d, d, 0), cad::Point3d(d, -d, 0)),
                                       new cad::Circle(cad::Point3d(0, 0, 0), kWorldZ, kSpecialPointRadius)};
    for (cad::Entity* entity : entities)
        entity->setColorIndex(kSpecialPointColor);
    return entities;
}

} // namespace entity_building

// Does not delete a refused entity: on a null id the caller still owns pEnt. On success pEnt is
// closed, and further changes need it opened again through the returned id.
cad::ObjectId CEntityUtility::AppendToModelSpace(cad::Entity* pEnt, const wchar_t* szLayerName, cad::Database* pDb)
{
    cad::Database* db = pDb ? pDb : cad::workingDatabase();
    if (!pEnt || !db)
        return cad::ObjectId();
    // The guard holds model space open for writing until the method returns, so code that has
    // model space open itself should release it before calling.
    cad::ObjectGuard<cad::BlockTableRecord> modelSpace(db->modelSpaceId(), cad::OpenMode::forWrite);
    cad::ObjectId id;
    if (!modelSpace || modelSpace->appendEntity(id, pEnt) != cad::Status::ok)
        return cad::ObjectId();
    // The name is checked against the same database the entity went into. A layer that is missing
    // there is not an error: the entity is still added and simply keeps the layer it had.
    // AppendToModelSpaceOnLayer is the variant that creates the layer.
    if (entity_building::HasLayerName(szLayerName) && LayerExists(szLayerName, db))
        pEnt->setLayer(szLayerName);
    pEnt->close();
    return id;
}

cad::ObjectId CEntityUtility::AppendToModelSpaceOnLayer(cad::Entity* pEnt, const wchar_t* szLayerName)
{
    // The database is fetched once so that the layer is checked, created and used in one and the
    // same drawing.
    cad::Database* db = cad::workingDatabase();
    // The layer must exist before the append, because AppendToModelSpace skips names it cannot
    // find. The layer stays in the drawing even if the entity is then refused.
    if (pEnt && entity_building::HasLayerName(szLayerName) && !LayerExists(szLayerName, db))
        AddLayer(szLayerName, db);
    return AppendToModelSpace(pEnt, szLayerName, db);
}

cad::ObjectId CEntityUtility::AddPoint(const cad::Point3d& pt)
{
    return entity_building::AddToWorking(new cad::DbPoint(pt));
}

cad::ObjectId CEntityUtility::AddLine(const cad::Point3d& ptStart, const cad::Point3d& ptEnd)
{
    return entity_building::AddToWorking(new cad::Line(ptStart, ptEnd));
}

cad::ObjectId CEntityUtility::AddLineOnLayer(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                             const wchar_t* szLayerName)
{
    return entity_building::AddToWorking(new cad::Line(ptStart, ptEnd), szLayerName);
}

cad::ObjectId CEntityUtility::AddPolyline(const cad::Point2dArray& points, double dWidth)
{
    return entity_building::AddToWorking(CreatePolyline(points, dWidth));
}

cad::ObjectId CEntityUtility::AddClosedPolyline(const cad::Point2dArray& points, double dWidth)
{
    return entity_building::AddToWorking(entity_building::NewPolyline(points, dWidth, true));
}

cad::ObjectId CEntityUtility::AddPolylineSegment(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, double dWidth)
{
    return entity_building::AddToWorking(CreatePolylineSegment(ptStart, ptEnd, dWidth));
}

cad::ObjectId CEntityUtility::AddPolylineAtElevation(const cad::Point2dArray& points, double dElevation)
{
    cad::Polyline* polyline = entity_building::NewPolyline(points, -1.0, false);
    // Has to come before AddToWorking, which closes the polyline on success and deletes it on
    // failure.
    polyline->setElevation(dElevation);
    return entity_building::AddToWorking(polyline);
}

cad::ObjectId CEntityUtility::AddTwoPointPolyline(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                                  const wchar_t* szLayerName)
{
    cad::Polyline* polyline = entity_building::NewPolyline({ToPoint2d(ptStart), ToPoint2d(ptEnd)}, -1.0, false);
    // A flat polyline has one elevation, so the start point's z is used and the end point's is
    // dropped: from (0, 0, 5) to (10, 0, 8) the whole segment lies at 5.
    polyline->setElevation(ptStart.z);
    return entity_building::AddToWorking(polyline, szLayerName);
}

cad::ObjectId CEntityUtility::Add3dPolyline(cad::Polyline3d::Type type, const cad::Point3dArray& points, bool bClosed)
{
    return entity_building::AddToWorking(new cad::Polyline3d(type, points, bClosed));
}

cad::ObjectId CEntityUtility::AddPolygonMesh(cad::PolyMeshType type, int nMSize, int nNSize,
                                             const cad::Point3dArray& points, bool bMClosed, bool bNClosed)
{
    return entity_building::AddToWorking(new cad::PolygonMesh(
        type, static_cast<std::int16_t>(nMSize), static_cast<std::int16_t>(nNSize), points, bMClosed, bNClosed));
}

// Returns an open polyline that is in no drawing yet; the caller owns it and has to append or
// delete it. The same goes for CreatePolylineSegment and CreateRectangle.
cad::Polyline* CEntityUtility::CreatePolyline(const cad::Point2dArray& points, double dWidth)
{
    return entity_building::NewPolyline(points, dWidth, false);
}

cad::Polyline* CEntityUtility::CreatePolylineSegment(const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                                                     double dWidth)
{
    return CreatePolyline({ptStart, ptEnd}, dWidth);
}

cad::ObjectId CEntityUtility::AddRectangle(const cad::Point2d& ptCorner1, const cad::Point2d& ptCorner2, double dWidth)
{
    return entity_building::AddToWorking(CreateRectangle(ptCorner1, ptCorner2, dWidth));
}

cad::Polyline* CEntityUtility::CreateRectangle(const cad::Point2d& ptCorner1, const cad::Point2d& ptCorner2,
                                               double dWidth)
{
    // Sorting the coordinates lets the two corners be any opposite pair in any order. Corners (5,
    // 1) and (2, 4) give (2, 1), (5, 1), (5, 4), (2, 4): counterclockwise from the lower left,
    // with the closing flag adding the fourth side.
    const double minX = std::min(ptCorner1.x, ptCorner2.x), maxX = std::max(ptCorner1.x, ptCorner2.x);
    const double minY = std::min(ptCorner1.y, ptCorner2.y), maxY = std::max(ptCorner1.y, ptCorner2.y);
    return entity_building::NewPolyline({{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}}, dWidth, true);
}

cad::ObjectId CEntityUtility::AddDonut(double dInnerDiameter, double dOuterDiameter, const cad::Point2d& ptCenter,
                                       cad::Database* pDb)
{
    // Two half circles drawn with the ring's width along its middle line.
    const double width = (dOuterDiameter - dInnerDiameter) / 2.0;
    // The middle line lies halfway between the inner and outer edges. Diameters 4 and 10 give
    // width 3 and radius 2 + 1.5 = 3.5, so the band covers 2 to 5 from the centre. An inner
    // diameter of 0 gives a filled disc, since the width is then twice the radius.
    const double radius = dInnerDiameter / 2.0 + width / 2.0;
    auto* polyline = new cad::Polyline();
    // A bulge of 1.0 makes the segment a half circle. The two vertices lie opposite each other on
    // the middle line.
    polyline->addVertexAt(0, {ptCenter.x - radius, ptCenter.y}, 1.0, width, width);
    polyline->addVertexAt(1, {ptCenter.x + radius, ptCenter.y}, 1.0, width, width);
    // Closing the polyline supplies the second half circle, from vertex 1 back to vertex 0; left
    // open, only half of the ring would be drawn.
    polyline->setClosed(true);
    return entity_building::AddToWorking(polyline, nullptr, pDb);
}

cad::ObjectId CEntityUtility::AddCircle(const cad::Point3d& ptCenter, double dRadius)
{
    return entity_building::AddToWorking(new cad::Circle(ptCenter, entity_building::kWorldZ, dRadius));
}

cad::ObjectId CEntityUtility::AddColoredCircle(const cad::Point3d& ptCenter, double dRadius, int nColorIndex)
{
    auto* circle = new cad::Circle(ptCenter, entity_building::kWorldZ, dRadius);
    circle->setColorIndex(nColorIndex);
    return entity_building::AddToWorking(circle);
}

cad::ObjectId CEntityUtility::AddCircleInView(const cad::Point3d& ptCenter, double dRadius, int nColorIndex)
{
    // The normal is the current view's Z axis, so the circle faces the viewer, whereas AddCircle
    // and AddColoredCircle lay it parallel to the world XY plane.
    auto* circle = new cad::Circle(ptCenter, GetViewZAxis(), dRadius);
    circle->setColorIndex(nColorIndex);
    return entity_building::AddToWorking(circle);
}

// Here a width factor of 1.0 or more has no effect. The overload with a style id and
// AddTextOnLayer pass the factor on whatever its value, so 1.5 widens the text there but not here.
cad::ObjectId CEntityUtility::AddText(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight,
                                      double dRotation, double dWidthFactor)
{
    cad::Text* text = entity_building::NewText(ptPosition, strText, dHeight, dRotation);
    entity_building::ApplyWidthFactorBelowOne(text, dWidthFactor);
    return entity_building::AddToWorking(text);
}

cad::ObjectId CEntityUtility::AddText(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight,
                                      cad::ObjectId textStyleId, double dRotation, double dWidthFactor)
{
    auto* text = new cad::Text(ptPosition, strText, textStyleId, dHeight, dRotation);
    text->setWidthFactor(dWidthFactor);
    return entity_building::AddToWorking(text);
}

cad::ObjectId CEntityUtility::AddTextOnLayer(const cad::Point3d& ptPosition, const wchar_t* szLayerName,
                                             const std::wstring& strText, double dHeight, double dRotation,
                                             double dWidthFactor)
{
    cad::Text* text = entity_building::NewText(ptPosition, strText, dHeight, dRotation);
    text->setWidthFactor(dWidthFactor);
    return entity_building::AddToWorking(text, szLayerName);
}

cad::ObjectId CEntityUtility::AddAlignedText(const cad::Point3d& ptPosition, const std::wstring& strText,
                                             const wchar_t* szLayerName, cad::TextHorzMode horzMode,
                                             cad::TextVertMode vertMode, double dHeight, double dRotation,
                                             double dOffsetX, double dOffsetY)
{
    cad::Text* text = entity_building::NewText(ptPosition, strText, dHeight, dRotation);
    text->setHorizontalMode(horzMode);
    text->setVerticalMode(vertMode);
    // The offset is measured along and across the text, not along the world axes: its own angle is
    // turned by the text's rotation and its length is kept. Offset (0, 2) with a rotation of pi/2
    // gives angle pi and distance 2, which is to the left of ptPosition. With a zero offset the
    // distance is 0 and the alignment point is ptPosition itself.
    const cad::Vector2d offset(dOffsetX, dOffsetY);
    text->setAlignmentPoint(GetPolarPoint(ptPosition, offset.angle() + dRotation, offset.length()));
    return entity_building::AddToWorking(text, szLayerName);
}

// The array must hold at least three values, x, y and z; FromArray reads them without a check.
cad::ObjectId CEntityUtility::AddAlignedText(const double position[3], const std::wstring& strText,
                                             const wchar_t* szLayerName, cad::TextHorzMode horzMode,
                                             cad::TextVertMode vertMode, double dHeight, double dRotation,
                                             double dOffsetX, double dOffsetY)
{
    return AddAlignedText(entity_building::FromArray(position), strText, szLayerName, horzMode, vertMode, dHeight,
                          dRotation, dOffsetX, dOffsetY);
}

// The text shown is the z of ptPosition itself, so the label and its place cannot disagree when
// the label is made. It is plain text and does not follow later changes of the point.
cad::ObjectId CEntityUtility::AddElevationText(const cad::Point3d& ptPosition, const wchar_t* szLayerName,
                                               cad::TextHorzMode horzMode, cad::TextVertMode vertMode, double dHeight,
                                               double dRotation, double dOffsetX, double dOffsetY, int nDecimals)
{
    // Builds the number format from the count of decimals: 2 gives "%.2f", which shows a z of 12.5
    // as 12.50. A negative count is raised to 0, as a minus sign after the point would not form a
    // valid format.
    const std::wstring format = L"%." + std::to_wstring(std::max(nDecimals, 0)) + L"f";
    return AddAlignedText(ptPosition, cad::format(format.c_str(), ptPosition.z), szLayerName, horzMode, vertMode,
                          dHeight, dRotation, dOffsetX, dOffsetY);
}

cad::ObjectId CEntityUtility::AddElevationText(const double position[3], const wchar_t* szLayerName,
                                               cad::TextHorzMode horzMode, cad::TextVertMode vertMode, double dHeight,
                                               double dRotation, double dOffsetX, double dOffsetY, int nDecimals)
{
    return AddElevationText(entity_building::FromArray(position), szLayerName, horzMode, vertMode, dHeight, dRotation,
                            dOffsetX, dOffsetY, nDecimals);
}

// Goes through CTextUtil instead of AddToWorking, so the handling of a refused entity described
// there does not apply to this method.
cad::ObjectId CEntityUtility::AddTextInView(const cad::Point3d& ptPosition, const std::wstring& strText,
                                            double dHeight, double dRotation, double dWidthFactor)
{
    return CTextUtil::AddInDcs(ptPosition, strText.c_str(), dHeight, dRotation, dWidthFactor, nullptr, nullptr);
}

bool CEntityUtility::CreateTextStyle()
{
    // The big font comes before the main font in this call. Both are plain strings, so swapping
    // them would still compile.
    return CCommonUtil::CreateTextStyle(entity_building::kTextStyleName, entity_building::kTextStyleBigFont,
                                        entity_building::kTextStyleFont, entity_building::kTextStyleWidthFactor,
                                        nullptr);
}

bool CEntityUtility::GetOrCreateTextStyle(cad::ObjectId& styleId)
{
    // Cleared first so that a failure never leaves the caller with an id from an earlier call.
    styleId = cad::ObjectId();
    // CreateTextStyle runs on every call, not just when the lookup fails; the id is then found by
    // name, as CreateTextStyle reports only success or failure.
    if (!CreateTextStyle())
        return false;
    styleId = CTextStyleUtil::GetAt(entity_building::kTextStyleName, cad::workingDatabase());
    return !styleId.isNull();
}

cad::ObjectId CEntityUtility::GetTextStyleId()
{
    cad::ObjectId styleId;
    // The result can be ignored because a failure already shows as a null id.
    GetOrCreateTextStyle(styleId);
    return styleId;
}

void CEntityUtility::GetTextSize(const std::wstring& strText, double dHeight, double dWidthFactor, double& dWidth,
                                 double& dTextHeight)
{
    // A temporary text that never enters a drawing. With a rotation of 0 its extents run along the
    // axes, so their sides are the width and height of the text; a turned text would give a larger
    // box.
    cad::Text text(cad::Point3d(0, 0, 0), strText, cad::ObjectId(), dHeight, 0.0);
    text.setWidthFactor(dWidthFactor);
    cad::Extents3d extents;
    // Both outputs are set to 0 when the text has no usable extents, so callers get defined values
    // but should expect zero before dividing by them.
    if (text.getGeomExtents(extents) != cad::Status::ok || extents.isEmpty()) {
        dWidth = dTextHeight = 0.0;
        return;
    }
    dWidth = extents.maxPoint().x - extents.minPoint().x;
    dTextHeight = extents.maxPoint().y - extents.minPoint().y;
}

bool CEntityUtility::LayerExists(const wchar_t* szLayerName, cad::Database* pDb)
{
    return szLayerName && CLayerUtil::Exist(szLayerName, pDb);
}

// Does nothing for a null name and does not itself check whether the layer exists;
// AppendToModelSpaceOnLayer asks LayerExists first.
void CEntityUtility::AddLayer(const wchar_t* szLayerName, cad::Database* pDb)
{
    if (szLayerName)
        CLayerUtil::Add(szLayerName, entity_building::kHostDefaultLayerColor, pDb);
}

bool CEntityUtility::SetLayerColor(const wchar_t* szLayerName, int nColorIndex)
{
    // A layer has a colour of its own: neither by block (0) nor by layer (256).
    if (!szLayerName || nColorIndex < 1 || nColorIndex > 255)
        return false;
    return CLayerUtil::Edit(szLayerName, nColorIndex);
}

// Unlike a layer, an entity may take 256, by layer. By block (0) and anything outside 1 to 256 is
// ignored without a report, leaving the old colour. The entity must already be open for writing.
void CEntityUtility::SetColorIndex(cad::Entity* pEnt, int nColorIndex)
{
    if (pEnt && nColorIndex >= 1 && nColorIndex <= 256)
        pEnt->setColorIndex(nColorIndex);
}

void CEntityUtility::SetColorIndex(const cad::ObjectId& id, int nColorIndex)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    SetColorIndex(entity.object(), nColorIndex);
}

bool CEntityUtility::SetLinetype(cad::Entity* pEnt, const wchar_t* szLinetype, const wchar_t* szLinetypeFile)
{
    cad::Database* db = cad::workingDatabase();
    if (!pEnt || !pEnt->isWriteEnabled() || !szLinetype || !db)
        return false;
    // The linetype file is read only when the drawing lacks the linetype, so a definition already
    // in the drawing wins over the one in the file.
    if (CLinetypeUtil::GetLinetype(szLinetype, db).isNull() &&
        cad::loadLineTypeFile(szLinetype, szLinetypeFile ? szLinetypeFile : L"", db) != cad::Status::ok)
        return false;
    // Looked up a second time because the first lookup returned a null id if the linetype has only
    // just been loaded.
    return pEnt->setLinetype(CLinetypeUtil::GetLinetype(szLinetype, db)) == cad::Status::ok;
}

// Stores one text under a key in the object's extension dictionary, either by changing the record
// that is there or by adding a new one.
bool CEntityUtility::SetXRecordText(cad::DbObject* pObj, const wchar_t* szKey, const std::wstring& strText)
{
    if (!pObj || !szKey)
        return false;
    // An object has no extension dictionary until one is made. If making it fails, the guard below
    // finds nothing to open and the method returns false.
    if (pObj->extensionDictionary().isNull())
        pObj->createExtensionDictionary();
    cad::ObjectGuard<cad::Dictionary> dictionary(pObj->extensionDictionary(), cad::OpenMode::forWrite);
    if (!dictionary)
        return false;
    if (dictionary->has(szKey)) {
        cad::ObjectGuard<cad::Xrecord> record(dictionary->getAt(szKey), cad::OpenMode::forWrite);
        if (!record)
            return false;
        // Only the first item is replaced, and it keeps its type code; the items after it survive.
        // Setting "b" on a chain of (1, "a"), (70, 5) gives (1, "b"), (70, 5).
        cad::ResBuf items = record->rbChain();
        if (items.empty())
            items.append(cad::TypedValue(1, strText));
        else
            items[0] = cad::TypedValue(items[0].code(), strText);
        return record->setFromRbChain(items) == cad::Status::ok;
    }
    auto* record = new cad::Xrecord();
    record->setFromRbChain(cad::ResBuf{cad::TypedValue(1, strText)});
    // The dictionary takes ownership only when setAt succeeds. Until then the record is ours and
    // must be deleted; afterwards it must only be closed.
    if (dictionary->setAt(szKey, record) != cad::Status::ok) {
        delete record;
        return false;
    }
    record->close();
    return true;
}

bool CEntityUtility::EraseEntity(const cad::ObjectId& id)
{
    if (!id.isValid())
        return false;
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    // The guard is tested first, so an id that cannot be opened gives false instead of a call
    // through a null pointer.
    return entity && entity->erase() == cad::Status::ok;
}

cad::ObjectIdArray CEntityUtility::CreateRegions(const cad::ObjectIdArray& curveIds)
{
    return CRegionUtil::Add(curveIds, nullptr);
}

cad::ObjectId CEntityUtility::CreateRegion(const cad::ObjectId& curveId)
{
    const cad::ObjectIdArray regions = CreateRegions({curveId});
    // One curve is expected to bound one region, so only the first is returned; a null id tells
    // that none was made.
    return regions.empty() ? cad::ObjectId() : regions.front();
}

void CEntityUtility::CreateSpecialPointBlock()
{
    cad::Database* db = cad::workingDatabase();
    // An existing definition is left as it is, which makes repeated calls harmless. It also means
    // that changed sizes or colours above do not reach drawings that already hold the block.
    if (!db || !CBlockUtil::GetBlkDefId(entity_building::kSpecialPointBlock, db).isNull())
        return;
    std::vector<cad::Entity*> entities = entity_building::SpecialPointEntities();
    // Without a definition nobody has taken the entities, so they are deleted here; with one they
    // belong to the block.
    if (CBlockUtil::AddBlockDef(entity_building::kSpecialPointBlock, entities, db).isNull())
        for (cad::Entity* entity : entities)
            delete entity;
}

// The definition must already be in the drawing, for instance through CreateSpecialPointBlock. An
// unknown name inserts nothing, and the caller is not told.
void CEntityUtility::InsertBlock(const wchar_t* szBlockName, const cad::Point3d& ptInsert, double dScale)
{
    const cad::ObjectId blockId = GetBlockDefinitionId(szBlockName);
    if (blockId.isNull())
        return;
    auto* reference = new cad::BlockReference(ptInsert, blockId);
    // Turns the block to face the current view. The normal is fixed at insertion, so a later
    // change of view does not turn the block with it.
    reference->setNormal(GetViewZAxis());
    reference->setScaleFactors(cad::Scale3d(dScale));
    entity_building::AddToWorking(reference);
}

cad::Vector3d CEntityUtility::GetViewXAxis() { return CCoordinateUtil::GetCurrentDcsXAxis(); }

cad::Vector3d CEntityUtility::GetViewYAxis() { return CCoordinateUtil::GetCurrentDcsYAxis(); }

cad::Vector3d CEntityUtility::GetViewZAxis() { return CCoordinateUtil::GetCurrentDcsZAxis(); }
