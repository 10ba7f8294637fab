// CPlaneToSystemLayout: the cables between the devices, their materials and
// their texts.
#include "main/sysdwg/CPlaneToSystemLayout.h"

#include "appcommon/CDataFormatUtility.h"
#include "appcommon/projectdb/CDevice.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/CCableMaterial.h"
#include "entities/device/OstrelCable.h"

#include "host/database/entities/Text.h"
#include "host/geometry/Point2d.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Coordinates closer than this count as equal, both when a cable is routed and when AddCableTexts
// looks for horizontal runs.
constexpr double kPlaneCableTol = 1e-4;

// Routes are flat: z is dropped, and the one zero bulge per vertex keeps each segment straight.
// The cable is already in the pen when it is returned, so a caller can go on setting its data.
OstrelCable* DrawPlaneCable(CDrawingPen& pen, const cad::Point3dArray& points, const std::wstring& strLayer)
{
    cad::Point2dArray verts;
    for (const cad::Point3d& p : points)
        verts.emplace_back(p.x, p.y);
    auto* cable = new OstrelCable();
    cable->SetVerts(verts);
    cable->SetBulges(cad::DoubleArray(verts.size(), 0.0));
    pen.Add(cable, strLayer);
    return cable;
}

// "n*material": the count before the first "*" (which must follow the first
// character) when it is all digits and fits a count.
bool SplitCountedMaterial(const std::wstring& item, std::int32_t& count, std::wstring& material)
{
    // Only the first "*" splits, so "2*WDZ-3*1.5" gives 2 and "WDZ-3*1.5". An item without a valid
    // count returns false with both outputs untouched.
    const std::size_t star = item.find(L'*');
    if (star == std::wstring::npos || star == 0 || !CDataFormatUtility::IsNonNegativeInteger(item.substr(0, star)))
        return false;
    // The sum is 64 bits wide and checked after every digit, so it cannot overflow however long
    // the digits run: "2147483648*X" is refused at its last digit.
    std::int64_t value = 0;
    for (std::size_t i = 0; i < star; ++i) {
        value = value * 10 + (item[i] - L'0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return false;
    }
    count = static_cast<std::int32_t>(value);
    material = item.substr(star + 1);
    return true;
}

} // namespace

OstrelCable* CPlaneToSystemLayout::AddLinkCable(CDrawingPen& pen, const cad::Point3d& start, const cad::Point3d& end,
                                                double dDrop, const std::wstring& strLayer)
{
    // Measured from the lower end, so the cross run lies below both points. With y 50 and 20 and a
    // drop of 10 it runs at y 10: down 40, across, up 10.
    const double low = std::min(start.y, end.y) - dDrop;
    return DrawPlaneCable(pen, {start, {start.x, low, 0.0}, {end.x, low, 0.0}, end}, strLayer);
}

OstrelCable* CPlaneToSystemLayout::AddStepCable(CDrawingPen& pen, const cad::Point3d& start, const cad::Point3d& end,
                                                double dStep, const std::wstring& strLayer)
{
    if (std::abs(start.x - end.x) <= kPlaneCableTol || std::abs(start.y - end.y) <= kPlaneCableTol)
        return DrawPlaneCable(pen, {start, end}, strLayer);
    // From (0,0) to (100,40) a step of 30 turns at (30,0) and (30,40). A step of 150 would
    // overshoot the end, so it becomes 0 and the cable turns only at (0,40).
    if (dStep > std::abs(end.x - start.x))
        dStep = 0.0;
    cad::Point3dArray points{start};
    // Without a step this corner would fall on the start, and AddCableTexts would label the
    // zero-length segment as a horizontal run.
    if (dStep > kPlaneCableTol)
        points.emplace_back(start.x + dStep, start.y, 0.0);
    points.emplace_back(start.x + dStep, end.y, 0.0);
    points.push_back(end);
    return DrawPlaneCable(pen, points, strLayer);
}

void CPlaneToSystemLayout::GetCableMaterials(const CDevice& device, std::vector<CCableMaterial>& materials)
{
    materials.clear();
    for (const CDeviceProperty& property : device.properties) {
        if (CStringUtil::CompareNoCase(property.Name, L"线缆") != 0)
            continue;
        std::size_t from = 0;
        // The last item ends at the text's size, which moves from past it and ends the loop. A
        // trailing comma or an empty value makes one more pass with an empty item, which is
        // skipped: "2*A,,B," gives A twice and B once.
        while (from <= property.PropertyValue.size()) {
            const std::size_t comma = std::min(property.PropertyValue.find(L',', from), property.PropertyValue.size());
            const std::wstring item = property.PropertyValue.substr(from, comma - from);
            from = comma + 1;
            if (item.empty())
                continue;
            std::int32_t count = 1;
            std::wstring material = item;
            // Text before a "*" that is no valid count belongs to the name, so "A*B" is kept whole
            // and counted once.
            if (!SplitCountedMaterial(item, count, material)) {
                count = 1;
                material = item;
            }
            materials.emplace_back(material, count);
        }
    }
}

void CPlaneToSystemLayout::AddCableTexts(const OstrelCable& cable, const Setting& setting, CDrawingPen& pen)
{
    const cad::Point2dArray verts = cable.GetVerts();
    // Both texts are taken from the cable as it stands now, so its materials and length must be
    // set before this call.
    const std::wstring material = cable.GetCableMaterialString();
    const std::wstring length = CConvertUtil::ToString(cable.GetCableLength(), 2, true) + L"m";
    const double gap = 0.25 * setting.dTextHeight;
    // Left-aligned on its base line at (x, y), as wide as measured.
    auto addText = [&](const std::wstring& text, double x, double y) {
        auto* added = new cad::Text({x, y, 0.0}, text, setting.textStyleId, setting.dTextHeight, 0.0);
        added->setWidthFactor(setting.dWidthFactor);
        pen.Add(added, setting.strLayer);
    };
    auto measure = [&](const std::wstring& text, double& width, double& height) {
        // Measured with the same height, width factor and style as the text is drawn with;
        // otherwise it would sit off centre.
        CTextUtil::GetTextHeightAndWidth(text.c_str(), setting.dTextHeight, setting.dWidthFactor,
                                         setting.textStyleId, width, height);
    };
    // Written as i + 1 < size so that a cable without vertices does not wrap the unsigned count.
    for (std::size_t i = 0; i + 1 < verts.size(); ++i) {
        if (std::abs(verts[i].y - verts[i + 1].y) > kPlaneCableTol)
            continue;
        const cad::Point2d middle((verts[i].x + verts[i + 1].x) / 2, (verts[i].y + verts[i + 1].y) / 2);
        double width = 0.0, height = 0.0;
        if (!material.empty()) {
            measure(material, width, height);
            addText(material, middle.x - width / 2, middle.y + gap);
        }
        measure(length, width, height);
        // The text stands on its base line, so its own height is taken off as well. For a run at y
        // 10, text height 3.5 and an equal measured height, the gap is 0.875: the material stands
        // at 10.875, the length at 5.625.
        addText(length, middle.x - width / 2, middle.y - gap - height);
    }
}
