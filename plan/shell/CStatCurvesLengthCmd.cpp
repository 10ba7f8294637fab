/*
 * Totals the lengths of selected curves by kind. Execute measures each curve and merges it twice
 * into m_items, once under its kind and once under 合计, and Print then writes the kinds in the
 * order first met, with the total held back to the end.
 */
#include "plan/shell/CStatCurvesLengthCmd.h"

#include "entities/device/OstrelCablePath.h"

#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Polyline3d.h"
#include "host/database/entities/Spline.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace floorplan {

namespace {

constexpr const wchar_t* kCurvesTotal = L"合计";

void PrintCurvesItem(const CStatCurvesLengthCmd::Item& item)
{
    cad::printToCommandLine(
        cad::format(L"\n%s, 数量:%d, 长度:%.4f", item.name.c_str(), item.count, item.length));
}

} // namespace

void CStatCurvesLengthCmd::Execute()
{
    cad::ObjectIdArray ids;
    // The result is not checked: with no ids the loop does nothing and Print still writes its
    // total line.
    CSelectUtil::PromptSelectEnts(L"\n选择多条曲线:", ids, cad::Curve::desc());
    for (cad::ObjectId id : ids) {
        cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forRead);
        if (!curve)
            continue;
        const double length = LengthOf(*curve.object());
        Merge(KindName(*curve.object()), length);
        Merge(kCurvesTotal, length);
    }
    Print();
}

std::wstring CStatCurvesLengthCmd::KindName(const cad::Curve& curve)
{
    // The first match wins, and isKindOf also accepts derived classes, so the order matters
    // wherever one listed class derives from another.
    const std::pair<cad::RxClass*, const wchar_t*> kinds[] = {
        {cad::Line::desc(), L"直线"},
        {cad::Circle::desc(), L"圆"},
        {cad::Arc::desc(), L"圆弧"},
        {cad::Polyline::desc(), L"多段线"},
        {cad::Polyline2d::desc(), L"二维多段线"},
        {cad::Polyline3d::desc(), L"三维多段线"},
        {cad::Spline::desc(), L"样条曲线"},
        {cad::Ellipse::desc(), L"椭圆"},
        {OstrelCablePath::desc(), L"防护导线"},
    };
    for (const auto& [kind, name] : kinds)
        if (curve.isKindOf(kind))
            return name;
    return L"其他";
}

double CStatCurvesLengthCmd::LengthOf(const cad::Curve& curve)
{
    // A cable path reports its own length; other curves are measured by the general helper.
    if (const auto* path = cad::rxCast<OstrelCablePath>(&curve))
        return path->GetLength();
    return CCurveUtil::GetLength(&curve);
}

void CStatCurvesLengthCmd::Merge(const std::wstring& name, double length)
{
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [&](const Item& item) { return cad::equalsNoCase(item.name, name); });
    // insert returns an iterator that is valid even if the vector has reallocated. The new item
    // starts at zero because the lines below count the first curve too: lines of 3 and 4 end as
    // count 2, length 7.
    if (it == m_items.end())
        it = m_items.insert(m_items.end(), Item{name, 0, 0.0});
    ++it->count;
    it->length += length;
}

// The total comes last; with no curve at all it is an empty line of zeros.
void CStatCurvesLengthCmd::Print() const
{
    // The total sits second in m_items, added right after the first curve's kind: a line and then
    // a circle give 直线, 合计, 圆. It is therefore set aside here and printed after the loop.
    Item total;
    for (const Item& item : m_items) {
        if (item.name == kCurvesTotal)
            total = item;
        else
            PrintCurvesItem(item);
    }
    PrintCurvesItem(total);
}

} // namespace floorplan
