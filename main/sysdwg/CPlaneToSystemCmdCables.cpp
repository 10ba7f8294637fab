// CPlaneToSystemCmd: the cables between the devices, their materials and
// their texts.
#include "main/sysdwg/CPlaneToSystemCmd.h"

#include "appcommon/CDataFormatUtility.h"
#include "appcommon/projectdb/CDevice.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/CCableMaterial.h"
#include "entities/device/OstrelCable.h"

#include "host/database/Database.h"
#include "host/geometry/Point2d.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Distances up to this count as zero, both when a step cable is shaped and when a run is tested
// for being level.
constexpr double kPlaneCableTol = 1e-4;

cad::ObjectId PostPlaneCable(const cad::Point3dArray& points, const std::wstring& strLayer)
{
    cad::Point2dArray verts;
    for (const cad::Point3d& p : points)
        verts.emplace_back(p.x, p.y);
    // One zero bulge per vertex keeps all segments straight; heights are dropped, as the cable is
    // flat.
    auto* cable = new OstrelCable();
    cable->SetVerts(verts);
    cable->SetBulges(cad::DoubleArray(verts.size(), 0.0));
    return CDwgDatabaseUtil::PostToModelSpace(cable, strLayer.c_str());
}

// "n*material": the count before the first "*" (which must follow the first
// character) when it is all digits and fits a count.
bool SplitCountedMaterial(const std::wstring& item, std::int32_t& count, std::wstring& material)
{
    // "2*abc" gives 2 and "abc". "*abc", "2x*abc" and a text without a star are refused.
    const std::size_t star = item.find(L'*');
    if (star == std::wstring::npos || star == 0 || !CDataFormatUtility::IsNonNegativeInteger(item.substr(0, star)))
        return false;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < star; ++i) {
        // Checking after each digit in 64 bits stops the sum long before it could overflow:
        // 2147483647 is accepted, 2147483648 is not.
        value = value * 10 + (item[i] - L'0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return false;
    }
    // The outputs are written only on success. Nothing after the star is accepted too and gives an
    // empty material.
    count = static_cast<std::int32_t>(value);
    material = item.substr(star + 1);
    return true;
}

} // namespace

cad::ObjectId CPlaneToSystemCmd::AddLinkCable(const cad::Point3d& start, const cad::Point3d& end, double dDrop,
                                              const std::wstring& strLayer)
{
    // The level run lies dDrop below the lower of the two ends: ends at 10 and -30 with a drop of
    // 5 put it at -35.
    const double low = std::min(start.y, end.y) - dDrop;
    return PostPlaneCable({start, {start.x, low, 0.0}, {end.x, low, 0.0}, end}, strLayer);
}

cad::ObjectId CPlaneToSystemCmd::AddStepCable(const cad::Point3d& start, const cad::Point3d& end, double dStep,
                                              const std::wstring& strLayer)
{
    // Ends in line with each other need no corner.
    if (std::abs(start.x - end.x) <= kPlaneCableTol || std::abs(start.y - end.y) <= kPlaneCableTol)
        return PostPlaneCable({start, end}, strLayer);
    // A step wider than the distance to cover is given up, and the cable then turns right at its
    // start. From (0, 0) to (10, -5), a step of 4 goes through (4, 0) and (4, -5), while a step of
    // 12 goes through (0, -5) alone.
    if (dStep > std::abs(end.x - start.x))
        dStep = 0.0;
    cad::Point3dArray points{start};
    // Without a step this vertex would repeat the start point.
    if (dStep > kPlaneCableTol)
        points.emplace_back(start.x + dStep, start.y, 0.0);
    points.emplace_back(start.x + dStep, end.y, 0.0);
    points.push_back(end);
    return PostPlaneCable(points, strLayer);
}

void CPlaneToSystemCmd::GetCableMaterials(const CDevice& device, std::vector<CCableMaterial>& materials)
{
    materials.clear();
    for (const CDeviceProperty& property : device.properties) {
        // Values of several properties of this name add up in one list.
        if (CStringUtil::CompareNoCase(property.Name, L"线缆") != 0)
            continue;
        std::size_t from = 0;
        // The last item has no comma after it, so the end of the text stands in for one, and
        // moving past it ends the loop. "a,,2*b" gives one a and two b; the empty item is skipped.
        while (from <= property.PropertyValue.size()) {
            const std::size_t comma = std::min(property.PropertyValue.find(L',', from), property.PropertyValue.size());
            const std::wstring item = property.PropertyValue.substr(from, comma - from);
            from = comma + 1;
            if (item.empty())
                continue;
            std::int32_t count = 1;
            std::wstring material = item;
            // An item that is not counted is taken whole, star included, as one piece: "*b" stays
            // "*b".
            if (!SplitCountedMaterial(item, count, material)) {
                count = 1;
                material = item;
            }
            materials.emplace_back(material, count);
        }
    }
}

// Labels each level run of the cable with the material above it and the length of the whole cable
// below it. A link cable has one such run between its two verticals; a stepped one can have two
// and then carries the texts on both.
void CPlaneToSystemCmd::AddCableTexts(const OstrelCable* pCable) const
{
    const cad::Point2dArray verts = pCable->GetVerts();
    const std::wstring layer = pCable->layer();
    const std::wstring material = pCable->GetCableMaterialString();
    const std::wstring length = CConvertUtil::ToString(pCable->GetCableLength(), 2, true) + L"m";
    const double gap = 0.25 * m_dTextHeight;
    auto addText = [&](const std::wstring& text, double x, double y) {
        CTextUtil::Add({x, y, 0.0}, text.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId, 0.0, layer.c_str(),
                       cad::workingDatabase());
    };
    for (std::size_t i = 0; i + 1 < verts.size(); ++i) {
        // Upright and slanting runs get no text.
        if (std::abs(verts[i].y - verts[i + 1].y) > kPlaneCableTol)
            continue;
        const cad::Point2d middle((verts[i].x + verts[i + 1].x) / 2, (verts[i].y + verts[i + 1].y) / 2);
        double width = 0.0, height = 0.0;
        if (!material.empty()) {
            CTextUtil::GetTextHeightAndWidth(material.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId, width,
                                             height);
            addText(material, middle.x - width / 2, middle.y + gap);
        }
        CTextUtil::GetTextHeightAndWidth(length.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId, width, height);
        // Texts are placed by their lower left corner, so this one goes down by its own height as
        // well as the gap. With a text height of 4 the gap is 1: the material starts 1 above the
        // run, and a length text 4 high starts 5 below it.
        addText(length, middle.x - width / 2, middle.y - gap - height);
    }
}
