// The block device's symbol and marks: drawing, explode, extents, snaps
// and intersections, all through a block reference built in memory.
#include "entities/device/OstrelRDDevice.h"

#include "entities/device/DeviceEntitySupport.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/gi/GiCommonDraw.h"

#include <cmath>

namespace {

// The property whose value, in metres, is the coverage radius.
constexpr const wchar_t* kCoverageProperty = L"覆盖范围";
// Both mark colours are fixed indexes set on the drawing traits, so the marks look the same
// whatever colour or layer the device itself has.
constexpr std::uint16_t kCoverageColor = 3;
constexpr std::uint16_t kLinkLabelColor = 1;

// A new attribute of the definition under the reference: the reference's
// properties and layer, the definition's text values and colour.
std::unique_ptr<cad::Attribute> NewAttribute(const cad::AttributeDefinition& definition,
                                             const cad::BlockReference& blkRef)
{
    auto attribute = std::make_unique<cad::Attribute>();
    // The general properties come first because later lines override parts of them: the colour
    // copied from the reference here is replaced by the definition's colour further down.
    attribute->setPropertiesFrom(&blkRef);
    attribute->setLayer(blkRef.layerId());
    attribute->setInvisible(definition.isInvisible());
    attribute->setPosition(definition.position());
    attribute->setHeight(definition.height());
    attribute->setWidthFactor(definition.widthFactor());
    attribute->setRotation(definition.rotation());
    attribute->setHorizontalMode(definition.horizontalMode());
    attribute->setVerticalMode(definition.verticalMode());
    attribute->setAlignmentPoint(definition.alignmentPoint());
    attribute->setTextStyle(definition.textStyle());
    attribute->setColorIndex(definition.colorIndex());
    attribute->setTag(definition.tag());
    attribute->setFieldLength(definition.fieldLength());
    // The text is the definition's own string; no value of a held device is put in its place.
    attribute->setTextString(definition.textString());
    // Last, because the position, rotation and height copied above are in the block's coordinates.
    // This carries them through the reference's placement, and a setter called after it would put
    // block coordinates back.
    attribute->setAttributeFromBlock(blkRef.blockTransform());
    return attribute;
}

// The attribute's text as the reference shows it. A mirrored reference
// turns the attribute over (its normal points down): the text then starts
// its width further back and runs mirrored, so that it still reads.
void DrawAttributeText(cad::GiWorldDraw* pWd, const cad::Attribute& attribute,
                       const cad::AttributeDefinition& definition)
{
    // Position, rotation and height are read from the attribute, which already stands in its place
    // under the reference. The definition still has the values of the untransformed block and
    // serves only for the text style.
    const double r = attribute.rotation();
    const std::wstring text = attribute.textString();
    cad::Point3d start = attribute.position();
    cad::Vector3d direction(std::cos(r), std::sin(r), 0.0);
    if (attribute.normal().z < 0.0) {
        const cad::ObjectId style = definition.textStyle();
        const double width =
            DeviceEntitySupport::GetTextSize(text, attribute.height(), attribute.widthFactor(), style).x;
        // The shift runs exactly against the new direction: the angle PI - r is opposite to -r.
        // With r = 0 and a width of 10, the start moves 10 to the left and the text runs right
        // again, covering the stretch the mirrored text would have taken.
        start = CGePointUtil::PolarPoint(start, CMathUtil::PI() - r, width);
        direction = cad::Vector3d(std::cos(r), -std::sin(r), 0.0);
    }
    DeviceEntitySupport::DrawRawText(pWd, start, direction, text, attribute.height(), attribute.widthFactor(),
                                     definition.textStyle());
}

} // namespace

// The symbol -----------------------------------------------------------------

std::unique_ptr<cad::BlockReference> OstrelRDDevice::NewSymbolReference() const
{
    // Callers may change this reference freely: it is a fresh object for each call, and the
    // device's fields are only copied into it.
    auto blkRef = std::make_unique<cad::BlockReference>();
    blkRef->setBlockTableRecord(m_blkDefId);
    blkRef->setPosition(m_position);
    blkRef->setLayer(layerId());
    blkRef->setColorIndex(colorIndex());
    blkRef->setRotation(m_dRotation);
    blkRef->setScaleFactors(m_scale);
    return blkRef;
}

// The caller owns the result. Explode, snaps and intersections pass null, so that the attribute
// texts belong to the reference they work on.
std::unique_ptr<cad::BlockReference> OstrelRDDevice::GetBlkRef(cad::GiWorldDraw* pWd) const
{
    std::unique_ptr<cad::BlockReference> blkRef = NewSymbolReference();
    AppendAllAttribute(*blkRef, pWd);
    return blkRef;
}

void OstrelRDDevice::AppendAllAttribute(cad::BlockReference& blkRef, cad::GiWorldDraw* pWd) const
{
    const cad::ObjectGuard<cad::BlockTableRecord> block(blkRef.blockTableRecord(), cad::OpenMode::forRead);
    // A block that does not open, such as one with no id set, leaves the reference without
    // attributes and is not an error. The flag spares the walk through blocks that have no
    // definitions.
    if (!block || !block->hasAttributeDefinitions())
        return;
    for (const cad::ObjectId& id : block->entityIds()) {
        // The walk meets all of the block's entities; those that do not open as an attribute
        // definition are passed over.
        const cad::ObjectGuard<cad::AttributeDefinition> definition(id, cad::OpenMode::forRead);
        if (!definition)
            continue;
        std::unique_ptr<cad::Attribute> attribute = NewAttribute(*definition.object(), blkRef);
        if (pWd)
            DrawAttributeText(pWd, *attribute, *definition.object());
        else if (blkRef.appendAttribute(attribute.get()) == cad::Status::ok)
            attribute.release();
    }
}

bool OstrelRDDevice::IsFirstDeviceNumbered() const
{
    // The empty test must come first, since front() on an empty list is undefined.
    return !HeldDevices().empty() && HeldDevices().front().number.IsNumbered();
}

std::unique_ptr<cad::Text> OstrelRDDevice::GetNumberTextEnt() const
{
    if (!m_bShowNumberText || !IsFirstDeviceNumbered())
        return nullptr;
    const std::wstring number = HeldDevices().front().number.ToString();
    const cad::Vector2d size = DeviceEntitySupport::GetTextSize(number, GetTextHeight(), GetWidthFactor(),
                                                                GetTextStyleId());
    // m_numberTextPoint is the middle of the text, so the text starts half its size back. A number
    // measuring 6 by 2 at the point (10, 10) starts at (7, 9).
    const cad::Point3d position = m_numberTextPoint - cad::Vector3d(size.x / 2.0, size.y / 2.0, 0.0);
    std::unique_ptr<cad::Text> text(
        DeviceEntitySupport::NewText(position, number, GetTextHeight(), GetWidthFactor(), GetTextStyleId()));
    text->setColorIndex(colorIndex());
    text->setLayer(layerId());
    return text;
}

// Drawing --------------------------------------------------------------------

bool OstrelRDDevice::subWorldDraw(cad::GiWorldDraw* pWd)
{
    // GetBlkRef draws the attribute texts while it builds the reference, so these come before the
    // symbol. The temporary reference lives until the draw call has returned.
    pWd->geometry().draw(GetBlkRef(pWd).get());
    if (double radius = 0.0; NeedDrawExtent(radius))
        DrawExtent(pWd, radius);
    if (const std::unique_ptr<cad::Text> number = GetNumberTextEnt())
        pWd->geometry().draw(number.get());
    if (m_bShowDeviceLinkLabel)
        DrawLinkLabels(pWd);
    return true;
}

bool OstrelRDDevice::NeedDrawExtent(double& dRadius) const
{
    CDeviceProperty coverage;
    // dRadius is set only when the result is true. A first device without the property gets no
    // circle even with the flag on.
    if (!m_bShowExtent || !GetFirstDevice().GetProperty(kCoverageProperty, coverage))
        return false;
    // The property is text in metres and the drawing counts 1000 units to the metre: "12.5" gives
    // a radius of 12500.
    dRadius = CConvertUtil::ToDouble(coverage.PropertyValue) * 1000.0;
    return true;
}

void OstrelRDDevice::DrawExtent(cad::GiWorldDraw* pWd, double dRadius) const
{
    pWd->subEntityTraits().setColor(kCoverageColor);
    pWd->geometry().circle(m_position, dRadius, cad::Vector3d::kZAxis);
    // The traits stay in force for whatever is drawn next, so the device's own colour is put back.
    pWd->subEntityTraits().setColor(static_cast<std::uint16_t>(colorIndex()));
}

// One red count per held device with links, stacked downwards from above the
// symbol's upper left corner, and a red circle round the symbol.
void OstrelRDDevice::DrawLinkLabels(cad::GiWorldDraw* pWd) const
{
    const std::uint16_t savedColor = pWd->subEntityTraits().color();
    pWd->subEntityTraits().setColor(kLinkLabelColor);
    const double size = 0.75 * GetTextHeight();
    const int count = static_cast<int>(HeldDevices().size());
    cad::Extents3d extents;
    // These extents hold the symbol and its attributes but none of the marks, so the labels placed
    // from them cannot push themselves outwards.
    getGeomExtents(extents);
    const cad::Point3d middle = CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
    // Whole-number division sets how many rows stand above the top edge. With three devices and a
    // size of 300, count / 2 is 1, so the rows lie at the top edge + 300, at the edge and at the
    // edge - 300.
    cad::Point3d point(extents.minPoint().x, extents.maxPoint().y + size * (count / 2), m_position.z);
    for (const CDevice& device : HeldDevices()) {
        if (!device.deviceLinks.empty()) {
            DrawLinkCountCircle(pWd, static_cast<int>(device.deviceLinks.size()), point, size);
            // The radius is half the diagonal of the extents, so the circle passes through the
            // corners of the box: a flat box of 600 by 800 gives 500.
            pWd->geometry().circle(middle, middle.distanceTo(extents.minPoint()), cad::Vector3d::kZAxis);
        }
        // The step is taken for devices without links too, so a count's row tells the device's
        // place in the list and a gap marks one with no links.
        point.y -= size;
    }
    pWd->subEntityTraits().setColor(savedColor);
}

void OstrelRDDevice::DrawLinkCountCircle(cad::GiWorldDraw* pWd, int nCount, const cad::Point3d& pt,
                                         double dSize) const
{
    // The circle's radius follows the text height: digits 300 high get a radius of 210. The given
    // point is the centre of both, hence the half size taken off the text's start below.
    pWd->geometry().circle(pt, 0.7 * dSize, cad::Vector3d::kZAxis);
    const std::wstring text = std::to_wstring(nCount);
    const cad::Vector2d size = DeviceEntitySupport::GetTextSize(text, dSize, GetWidthFactor(), GetTextStyleId());
    DeviceEntitySupport::DrawRawText(pWd, pt - cad::Vector3d(size.x / 2.0, size.y / 2.0, 0.0), cad::Vector3d::kXAxis,
                                     text, dSize, GetWidthFactor(), GetTextStyleId());
}

// Explode, extents, snaps and intersections ----------------------------------

cad::Status OstrelRDDevice::subExplode(cad::EntityArray& entitySet) const
{
    // Built without a world draw, so the attributes go along inside the reference. The coverage
    // circle and link counts are not part of the result.
    std::unique_ptr<cad::BlockReference> symbol = GetBlkRef(nullptr);
    symbol->setPropertiesFrom(this);
    // The array holds plain pointers, so release() passes the entity on to whoever receives the
    // array.
    entitySet.push_back(symbol.release());
    if (std::unique_ptr<cad::Text> number = GetNumberTextEnt()) {
        number->setPropertiesFrom(this);
        entitySet.push_back(number.release());
    }
    return cad::Status::ok;
}

cad::Status OstrelRDDevice::subGetGeomExtents(cad::Extents3d& extents) const
{
    extents = SymbolExtentsAt(m_position);
    return cad::Status::ok;
}

void OstrelRDDevice::subGetSymbolExtents(std::vector<cad::Extents3d>& boxes) const { addExtentsAsSymbol(boxes); }

cad::Extents3d OstrelRDDevice::GetExtentsAtOrigin() const
{
    return SymbolExtentsAt(cad::Point3d::kOrigin);
}

cad::Extents3d OstrelRDDevice::SymbolExtentsAt(const cad::Point3d& position) const
{
    std::unique_ptr<cad::BlockReference> blkRef = NewSymbolReference();
    // The new position must be set before the attributes are appended, because each attribute is
    // placed by the reference's transform at that moment. Moved afterwards, the symbol would stand
    // at the new position with its texts worked out for m_position.
    blkRef->setPosition(position);
    AppendAllAttribute(*blkRef, nullptr);
    cad::Extents3d extents;
    CBlockUtil::GetBlkRefExtent(blkRef.get(), extents);
    return extents;
}

cad::Status OstrelRDDevice::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                              const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                              const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                              cad::IntArray& geomIds) const
{
    GetBlkRef(nullptr)->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                       geomIds);
    // This depends on the first device having a number, not on m_bShowNumberText, and adds to the
    // points found on the symbol.
    if (IsFirstDeviceNumbered())
        snapPoints.push_back(m_numberTextPoint);
    return cad::Status::ok;
}

cad::Status OstrelRDDevice::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                             const cad::Plane& projPlane, cad::Point3dArray& points,
                                             cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const
{
    // Only the symbol and its attributes are met here; the number text, the coverage circle and
    // the link counts give no intersection points.
    return GetBlkRef(nullptr)->intersectWith(pEnt, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

cad::Status OstrelRDDevice::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                             cad::Point3dArray& points, cad::GsMarker thisGsMarker,
                                             cad::GsMarker otherGsMarker) const
{
    return GetBlkRef(nullptr)->intersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}
