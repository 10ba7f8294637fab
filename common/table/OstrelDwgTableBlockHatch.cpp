// Block and hatch cells drawn or exploded: a block reference centred in the
// cell and scaled to the text height, or a hatch filling the cell.

#include "common/table/OstrelDwgTable.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CHatchUtil.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Hatch.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>
#include <cwchar>
#include <memory>

namespace {

// A reference like the given one whose attributes are made again from the
// block's definitions (with their own texts) under its present transform.
std::unique_ptr<cad::BlockReference> BlockCellWithDefinitionAttributes(const cad::BlockReference& reference)
{
    auto rebuilt = std::make_unique<cad::BlockReference>(reference.position(), reference.blockTableRecord());
    rebuilt->setPropertiesFrom(&reference);
    rebuilt->setRotation(reference.rotation());
    rebuilt->setScaleFactors(reference.scaleFactors());
    CBlockUtil::AppendAllAttribute(rebuilt.get());
    return rebuilt;
}

// The hatch settings of a hatch code, the defaults where it says nothing.
struct HatchCellSettings {
    std::wstring pattern = L"ANSI31";
    double scale = 1.0;
    double angle = 0.0;
    int color = 1;
    std::wstring layer = L"0";
};

} // namespace

void OstrelDwgTable::AddCellBlock(cad::GiWorldDraw* pWd, const CTableCell& cell, const cad::Point3d& origin,
                                  double dLeft, double dBottom, double dRight, double dTop,
                                  cad::EntityArray& result) const
{
    const cad::Point3d centre = PartPoint(origin, (dLeft + dRight) / 2.0, (dTop + dBottom) / 2.0);
    std::unique_ptr<cad::BlockReference> reference(GetBlockReference(cell, centre));
    if (!reference)
        return;
    reference->setRotation(m_dRotation);
    cad::Extents3d extents;
    if (reference->getGeomExtents(extents) == cad::Status::ok) {
        const double size = std::max(extents.maxPoint().x - extents.minPoint().x,
                                     extents.maxPoint().y - extents.minPoint().y);
        const bool natural = CStringUtil::CompareNoCase(cell.GetItemData(), L"插入比例为1") == 0;
        if (!natural && size > 0.0) {
            CBlockUtil::SetScaleFactor(reference.get(), cell.GetTextHeight() * m_dScaleFactor / size);
            reference = BlockCellWithDefinitionAttributes(*reference);
        }
        if (reference->getGeomExtents(extents) == cad::Status::ok) {
            const cad::Point3d middle = extents.center();
            if (!centre.isEqualTo(middle, cad::Tol(1e-7, 1e-7)))
                reference->transformBy(cad::Matrix3d::translation(centre - middle));
        }
    }
    DrawOrKeep(pWd, reference.release(), result);
}

void OstrelDwgTable::AddCellHatch(cad::GiWorldDraw* pWd, const CTableCell& cell, const cad::Point3d& origin,
                                  double dLeft, double dBottom, double dRight, double dTop,
                                  cad::EntityArray& result) const
{
    const cad::Point3dArray boundary = {PartPoint(origin, dLeft, dTop), PartPoint(origin, dRight, dTop),
                                        PartPoint(origin, dRight, dBottom), PartPoint(origin, dLeft, dBottom)};
    std::map<std::wstring, std::wstring> properties;
    GetPropertyMapFromString(cell.GetTextString().c_str(), properties);
    // Keys are matched in any letter case; of a key written in several
    // cases, the form that sorts last wins.
    HatchCellSettings settings;
    for (const auto& [name, value] : properties) {
        if (CStringUtil::CompareNoCase(name, L"PatternName") == 0)
            settings.pattern = value;
        else if (CStringUtil::CompareNoCase(name, L"Scale") == 0)
            settings.scale = CConvertUtil::ToDouble(value);
        else if (CStringUtil::CompareNoCase(name, L"Angle") == 0)
            settings.angle = CConvertUtil::ToDouble(value);
        else if (CStringUtil::CompareNoCase(name, L"ColorIndex") == 0)
            settings.color = static_cast<int>(std::wcstol(value.c_str(), nullptr, 10));
        else if (CStringUtil::CompareNoCase(name, L"LayerName") == 0)
            settings.layer = value;
    }
    cad::Hatch* hatch =
        CHatchUtil::NewHatch(boundary, settings.pattern.c_str(), settings.scale, settings.angle, settings.color);
    if (!hatch)
        return;
    hatch->setLayer(settings.layer, true);
    DrawOrKeep(pWd, hatch, result);
}
