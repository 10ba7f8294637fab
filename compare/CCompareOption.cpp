/*
 * Decides whether two entities count as equal. IsEqual checks the properties switched on in the
 * option and then IsEqualGeometry, which runs the rule of the type both entities share with
 * m_dPrecision. CCompare matches entities of two databases, so layers and linetypes are compared
 * by name or content, never by id.
 */
#include "compare/CCompareOption.h"

#include "compare/CEntityEqualRules.h"

#include "host/database/LayerTableRecord.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/DbPoint.h"
#include "host/database/entities/Dimension.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Mline.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Polyline3d.h"
#include "host/database/entities/Ray.h"
#include "host/database/entities/Region.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Spline.h"
#include "host/database/entities/Text.h"
#include "host/database/entities/Xline.h"

#include <array>
#include <string_view>

namespace {

constexpr int kColorByLayer = 256;

// The entity's colour index, ByLayer resolved through its layer (ByBlock
// stays 0; a true colour counts by its index).
int ResolvedColorIndex(const cad::Entity* pEnt)
{
    // An entity ByLayer on a layer of colour 1 thus equals one given colour 1 directly. If the
    // layer cannot be opened, 256 itself is compared.
    const int index = pEnt->colorIndex();
    if (index != kColorByLayer)
        return index;
    cad::ObjectGuard<cad::LayerTableRecord> layer(pEnt->layerId(), cad::OpenMode::forRead);
    return layer ? layer->color().colorIndex() : index;
}

bool IsLinetypeByName(const std::wstring& name)
{
    // Chinese and English spellings both count; the match is exact, case included.
    static constexpr std::array<std::wstring_view, 4> kInherited{L"随层", L"随块", L"ByLayer", L"ByBlock"};
    for (std::wstring_view inherited : kInherited)
        if (name == inherited)
            return true;
    return false;
}

// Applies the rule of type T when both entities are of it (derived classes
// included); false when it does not apply.
template <class T, class Rule>
bool ApplyRule(const cad::Entity* a, const cad::Entity* b, Rule rule, double precision, bool& equal)
{
    const T* ta = T::cast(a);
    const T* tb = T::cast(b);
    if (!ta || !tb)
        return false;
    // The return value says that a rule ran, not that the entities are equal; that answer goes
    // into equal, which stays untouched when the types do not fit.
    equal = rule(ta, tb, precision);
    return true;
}

} // namespace

bool CCompareOption::IsEqualColor(const cad::Entity* pFirst, const cad::Entity* pSecond)
{
    return ResolvedColorIndex(pFirst) == ResolvedColorIndex(pSecond);
}

bool CCompareOption::IsEqualLayer(const cad::Entity* pFirst, const cad::Entity* pSecond)
{
    return pFirst->layer() == pSecond->layer();
}

bool CCompareOption::IsEqualLineType(const cad::Entity* pFirst, const cad::Entity* pSecond)
{
    const std::wstring nameA = pFirst->linetype(), nameB = pSecond->linetype();
    // Names decide only when neither is inherited. As soon as one is, the dash patterns decide, so
    // linetypes of different names can be equal.
    if (!IsLinetypeByName(nameA) && !IsLinetypeByName(nameB))
        return nameA == nameB;
    cad::ObjectGuard<cad::LinetypeTableRecord> a(pFirst->linetypeId(), cad::OpenMode::forRead);
    cad::ObjectGuard<cad::LinetypeTableRecord> b(pSecond->linetypeId(), cad::OpenMode::forRead);
    // Without both records there is nothing to compare, and no difference is reported.
    if (!a || !b)
        return true;
    // The dash counts must agree before the loop, which reads both records up to the count of the
    // first. Lengths are compared exactly, without m_dPrecision.
    if (a->numDashes() != b->numDashes() || a->patternLength() != b->patternLength())
        return false;
    for (int i = 0; i < a->numDashes(); ++i)
        if (a->dashLengthAt(i) != b->dashLengthAt(i))
            return false;
    return true;
}

bool CCompareOption::IsEqualLineWeight(const cad::Entity* pFirst, const cad::Entity* pSecond)
{
    // Compared as the entities give it, with no look at the layer, unlike the colour.
    return pFirst->lineWeight() == pSecond->lineWeight();
}

bool CCompareOption::IsEqual(const cad::Entity* pFirst, const cad::Entity* pSecond) const
{
    if ((m_bColor && !IsEqualColor(pFirst, pSecond)) || (m_bLayer && !IsEqualLayer(pFirst, pSecond)) ||
        (m_bLineType && !IsEqualLineType(pFirst, pSecond)) || (m_bLineWeight && !IsEqualLineWeight(pFirst, pSecond)))
        return false;
    return IsEqualGeometry(pFirst, pSecond);
}

bool CCompareOption::IsEqualGeometry(const cad::Entity* a, const cad::Entity* b) const
{
    using R = CEntityEqualRules;
    const double p = m_dPrecision;
    bool equal = true;
    // The chain stops at the first type both entities share, whatever its rule finds: two lines of
    // different geometry end it at Line with equal false, and no later rule can overturn that. A
    // type added here must stand before any base class of it that has a rule of its own.
    if (ApplyRule<cad::DbPoint>(a, b, R::IsEqualPoint, p, equal) || ApplyRule<cad::Line>(a, b, R::IsEqualLine, p, equal) ||
        ApplyRule<cad::Polyline>(a, b, R::IsEqualPolyline, p, equal) ||
        ApplyRule<cad::Polyline2d>(a, b, R::IsEqual2dPolyline, p, equal) ||
        ApplyRule<cad::Polyline3d>(a, b, R::IsEqual3dPolyline, p, equal) ||
        ApplyRule<cad::Circle>(a, b, R::IsEqualCircle, p, equal) || ApplyRule<cad::Arc>(a, b, R::IsEqualArc, p, equal) ||
        ApplyRule<cad::Xline>(a, b, R::IsEqualXline, p, equal) || ApplyRule<cad::Ray>(a, b, R::IsEqualRay, p, equal) ||
        ApplyRule<cad::Spline>(a, b, R::IsEqualSpline, p, equal) ||
        ApplyRule<cad::Mline>(a, b, R::IsEqualMline, p, equal) ||
        ApplyRule<cad::BlockReference>(a, b, R::IsEqualBlockReference, p, equal) ||
        ApplyRule<cad::Hatch>(a, b, R::IsEqualHatch, p, equal) ||
        ApplyRule<cad::Region>(a, b, R::IsEqualRegion, p, equal) ||
        ApplyRule<cad::Text>(a, b, R::IsEqualText, p, equal) || ApplyRule<cad::MText>(a, b, R::IsEqualMText, p, equal) ||
        ApplyRule<cad::Solid>(a, b, R::IsEqualSolid, p, equal) ||
        ApplyRule<cad::Dimension>(a, b, IsEqualDimension, p, equal))
        return equal;
    // Every other type (two types that differ too) is equal.
    return true;
}
