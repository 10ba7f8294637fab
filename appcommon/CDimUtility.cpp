/*
 * Draws small annotations into model space from lines, polylines and single-line texts, placed by
 * user picks or at a given point. Picks come before any drawing, so a cancelled one leaves the
 * drawing unchanged. Text height is read from the settings, and the width measured from it decides
 * how far a label reaches to the left. Stacks grow upward from their bottom line, so lists are
 * walked from last to first. Nothing is kept between calls.
 */
#include "appcommon/CDimUtility.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CEntityUtility.h"
#include "appcommon/CLayerManager.h"
#include "appcommon/COptionUtil.h"

#include "common/base/CIniFile.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "host/database/Database.h"
#include "host/database/entities/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDimUtilityLineSpacing = 1.2;
constexpr double kDimUtilityMeasureWidthFactor = 0.7;
constexpr double kDimUtilityTickHalfLength = 10.0;

double DimUtilitySmallTextHeight()
{
    double height = 3.5;
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"OptionDlg", L"DimTextHeight", height);
    return height;
}

std::wstring DimUtilityLabelLayer()
{
    return CLayerManager::GetInstance()->GetLayerInfo(L"标注", true, cad::workingDatabase()).m_strLayerName;
}

bool DimUtilityRunsLeftward(const cad::Point3d& start, const cad::Point3d& end)
{
    // Expects an angle from 0 up to 2 pi. A line from (0, 0) to (-10, 5) has about 153 degrees and
    // runs leftward; exactly vertical lines count as rightward.
    const double angle = CGePointUtil::GetAngleOnXOY(start, end);
    return angle > 0.5 * std::numbers::pi && angle < 1.5 * std::numbers::pi;
}

// A text in the host's default style, rotation 0; a colour below 0 and a
// width factor of 0 keep the text's defaults.
void DimUtilityPostText(const cad::Point3d& position, const std::wstring& text, double height,
                        double widthFactor, int colorIndex, const wchar_t* layer)
{
    // The width factor and colour are set before the text is posted; the pointer is not used here
    // after PostToModelSpace.
    auto* entity = new cad::Text(position, text, cad::ObjectId(), height, 0.0);
    if (widthFactor > 0.0)
        entity->setWidthFactor(widthFactor);
    if (colorIndex >= 0)
        entity->setColorIndex(colorIndex);
    CDwgDatabaseUtil::PostToModelSpace(entity, layer);
}

// Two picks, the second rubber-banded from the first.
bool DimUtilityPickTwo(const wchar_t* firstPrompt, const wchar_t* secondPrompt, cad::Point3d& start,
                       cad::Point3d& end)
{
    // A cancelled first pick ends the question at once, without the second prompt.
    return CGetPointUtil::GetPoint(firstPrompt, start) && CGetPointUtil::GetPoint(start, secondPrompt, end);
}

} // namespace

CDimUtility::~CDimUtility() = default;

bool CDimUtility::AddLineWithTexts(const std::vector<std::wstring>& texts, const wchar_t* szLayerName)
{
    std::wstring style;
    double height = 3.5;
    double widthFactor = 0.7;
    int colorIndex = 7;
    COptionUtil::GetDimensionTextOption(true, style, height, widthFactor, colorIndex);

    cad::Point3d start;
    cad::Point3d end;
    if (!DimUtilityPickTwo(L"\n拾取标注线的起点:", L"\n拾取标注线的终点:", start, end))
        return false;

    // From here on entities are in the drawing, so an empty list leaves the bare line.
    CLineUtil::Add(start, end, szLayerName);
    cad::Point3d position = end;
    // The whole stack moves left by the measured width. All texts share this left edge, so shorter
    // ones stop before the line's end.
    if (DimUtilityRunsLeftward(start, end))
        position.x -= GetMaxTextWidth(texts, height);
    // Starts with the last text at the bottom. At height 3.5 the step is 4.2, so of three texts
    // the third stands at the end point, the second 4.2 above it and the first 8.4 above.
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        DimUtilityPostText(position, *text, height, widthFactor, colorIndex, szLayerName);
        position.y += kDimUtilityLineSpacing * height;
    }
    return true;
}

bool CDimUtility::AddLineWithText(const std::wstring& text, const wchar_t* szLayerName)
{
    return AddLineWithTexts({text}, szLayerName);
}

bool CDimUtility::AddTextsAtPoint(const cad::Point3d& point, const std::vector<std::wstring>& texts)
{
    const double height = DimUtilitySmallTextHeight();
    const std::wstring layer = DimUtilityLabelLayer();
    cad::Point3d position = point;
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        // A width factor of 0 and a colour of -1 leave the text's defaults in place.
        DimUtilityPostText(position, *text, height, 0.0, -1, layer.c_str());
        position.y += kDimUtilityLineSpacing * height;
    }
    return true;
}

bool CDimUtility::AddMarkedTextList(const std::vector<std::wstring>& texts)
{
    cad::Point3d start;
    cad::Point3d end;
    if (!DimUtilityPickTwo(L"\n请拾取标注的起点: ", L"\n请拾取标注的终点: ", start, end))
        return false;

    const bool leftward = DimUtilityRunsLeftward(start, end);
    const std::wstring layer = DimUtilityLabelLayer();
    CPolylineUtil::Add(start, end, 0.0, layer.c_str());
    // The leader is already drawn at this point. Returning here also keeps rows.size() - 1 below
    // from wrapping around, as size() is unsigned.
    if (texts.empty())
        return true;

    // Reversed once, so row i stands i pitches above the end point and row 0 is the last text.
    const std::vector<std::wstring> rows(texts.rbegin(), texts.rend());
    const double height = DimUtilitySmallTextHeight();
    const double pitch = kDimUtilityLineSpacing * height;
    const double margin = 0.1 * height;
    const double markSide = 0.5 * pitch;
    // Room for the text, the mark and three margins. At height 3.5 the margin is 0.35 and the mark
    // 2.1, so a text 20 wide gives a row of 23.15.
    const double rowLength = GetMaxTextWidth(rows, height) + markSide + 3.0 * margin;
    const double direction = leftward ? -1.0 : 1.0;
    // The left edge of the list in both cases, so marks and texts are placed the same way
    // whichever way the leader runs. With end.x 100 and a row of 23.15 it is 76.85 for a leftward
    // leader and 100 otherwise.
    const double left = leftward ? end.x - rowLength : end.x;

    const double top = end.y + pitch * static_cast<double>(rows.size() - 1);
    CPolylineUtil::Add(cad::Point2d(left, end.y), cad::Point2d(left, top), 0.0, layer.c_str());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = end.y + pitch * static_cast<double>(i);
        // Drawn away from the end point, to the left or right; either way the line spans from the
        // left edge over one row length.
        CPolylineUtil::Add(cad::Point2d(end.x, y), cad::Point2d(end.x + direction * rowLength, y), 0.0,
                           layer.c_str());
        // The mark is centred on its apex and begins one margin from the left edge. At height 3.5
        // it covers 0.35 to 2.45, and the text starts at 2.8, again one margin further on.
        AddTriangleMark(cad::Point3d(left + 0.5 * markSide + margin, y + margin, 0.0), markSide);
        DimUtilityPostText(cad::Point3d(left + 0.8 * height, y + margin, 0.0), rows[i], height, 0.0, -1,
                           layer.c_str());
    }
    return true;
}

void CDimUtility::AddTriangleMark(const cad::Point3d& ptApex, double dSide)
{
    const double half = dSide / 2.0;
    // Height of an equilateral triangle: a side of 2.1 has a half side of 1.05 and rises about
    // 1.82.
    const double rise = std::sqrt(3.0) * half;
    const cad::Point2d apex(ptApex.x, ptApex.y);
    // The apex is the lowest point and the flat side lies above it. Repeating the apex at the end
    // closes the outline.
    const cad::Point2dArray points{apex, cad::Point2d(apex.x + half, apex.y + rise),
                                   cad::Point2d(apex.x - half, apex.y + rise), apex};
    // The polyline is added first and moved to the label layer by its id afterwards, since this
    // call is given no layer.
    const cad::ObjectId id = CEntityUtility::AddPolyline(points, 0.0);
    CEntityUtil::SetLayer(id, DimUtilityLabelLayer().c_str());
}

double CDimUtility::GetMaxTextWidth(const std::vector<std::wstring>& texts, double dHeight)
{
    // Only one text is measured, the one with the most characters, and its width stands for the
    // whole list.
    const auto longest = std::max_element(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return a.size() < b.size();
    });
    // For an empty list max_element returns end(), which must not be dereferenced; an empty string
    // is measured instead.
    const std::wstring measured = longest == texts.end() ? std::wstring() : *longest;
    double width = 0.0;
    double textHeight = 0.0;
    if (!CTextUtil::GetTextHeightAndWidth(measured.c_str(), dHeight, kDimUtilityMeasureWidthFactor, cad::ObjectId(),
                                          width, textHeight))
        return 0.0;
    return width;
}

bool CDimUtility::AddTickLabel(const cad::Point3d& point, const std::wstring& text, double dAngle,
                               const wchar_t* szLayerName)
{
    const double height = DimUtilitySmallTextHeight();
    // The two angles are half a turn apart, so the point is the middle of the tick. With angle 0
    // and the point at the origin the ends are about (7.07, 7.07) and (-7.07, -7.07).
    const cad::Point3d upper =
        CGePointUtil::PolarPoint(point, dAngle + std::numbers::pi / 4.0, kDimUtilityTickHalfLength);
    const cad::Point3d lower =
        CGePointUtil::PolarPoint(point, dAngle - 3.0 * std::numbers::pi / 4.0, kDimUtilityTickHalfLength);
    CLineUtil::Add(upper, lower, szLayerName);
    DimUtilityPostText(upper, text, height, 0.0, -1, szLayerName);
    return true;
}
