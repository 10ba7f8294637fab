#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/drawing/CAxisLabel.h"
#include "common/drawing/CCoordinateCurve.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

// A line chart drawn into the working database's model space as ordinary
// entities: X and Y axes with arrows, ticks, tick labels and titles, the
// curves in colour indexes 1, 2, 3 ... with their names, vertical markers
// with labels, and the chart title below.
//
// A data point (x, y) is drawn at (origin.x + (x - X min + X offset) / X
// scale, origin.y + (y - Y min) / Y scale); the ranges are rounded to whole
// tick intervals when the chart is drawn. A chart needs either ranges
// (SetAxisInterval) or curve points, and non-zero scales and intervals.
class VRELCOMMONLIB_API CCoordinateAxis {
public:
    CCoordinateAxis() = default;
    virtual ~CCoordinateAxis();

    // An invalid style id makes (or takes) the style "坐标轴文字" (txt.shx,
    // gbcbig.shx, width factor 0.7).
    void Set(double dXInterval, double dXScale, double dXOffset, const std::wstring& strXTitle, int nXDecimals,
             double dYInterval, double dYScale, const std::wstring& strYTitle, int nYDecimals, double dTextHeight,
             double dWidthFactor, cad::ObjectId textStyleId);
    // The X and Y ranges (no interval).
    void SetAxisInterval(double dXMin, double dXMax, double dYMin, double dYMax);
    void SetDrawingName(const std::wstring& strName);
    void AddCurve(const CCoordinateCurve& curve);
    void AddXAxisLabelVert(const wchar_t* szText, const cad::Point2d& ptPosition);
    // Draws everything on the layer; the ranges are rounded to whole
    // intervals first (and stay so). Nothing is drawn without ranges or
    // curve points, or with a zero scale or interval.
    void Draw(const cad::Point3d& ptOrigin, const wchar_t* szLayer);

    static void DrawXAxis(const cad::Point3d& ptOrigin, double dXOffset, double dXMin, double dInterval, double dScale,
                          int nTickCount, int nDecimals, const std::wstring& strTitle, double dTextHeight,
                          double dWidthFactor, cad::ObjectId textStyleId, const std::wstring& strLayer);
    static void DrawYAxis(const cad::Point3d& ptOrigin, double dYMin, double dInterval, double dScale, int nTickCount,
                          int nDecimals, const std::wstring& strTitle, double dTextHeight, double dWidthFactor,
                          cad::ObjectId textStyleId, const std::wstring& strLayer, bool bUpward);
    static void TranslatePoint(const cad::Point2d& pt, const cad::Point2d& ptOrigin, double dXMin, double dXOffset,
                               double dXScale, double dYMin, double dYScale, cad::Point2d& ptResult);
    static void TranslatePoints(const cad::Point2d& ptOrigin, double dXMin, double dXOffset, double dXScale,
                                double dYMin, double dYScale, cad::Point2dArray& points);

    double m_dXInterval = 0.0;
    double m_dXScale = 0.0;
    double m_dXOffset = 0.0;
    double m_dYInterval = 0.0;
    double m_dYScale = 0.0;
    std::wstring m_strXTitle;
    std::wstring m_strYTitle;
    int m_nXDecimals = 2;
    int m_nYDecimals = 2;
    double m_dXMin = 1e40;
    double m_dXMax = -1e40;
    double m_dYMin = 1e40;
    double m_dYMax = -1e40;
    std::wstring m_strLayer;
    cad::ObjectId m_idTextStyle;
    double m_dTextHeight = 3.5;
    double m_dWidthFactor = 0.7;
    std::wstring m_strDrawingName;
    std::vector<CCoordinateCurve> m_curves;
    std::vector<CAxisLabel> m_labels;

private:
    // Widens the ranges over every curve point.
    void GetAxisMinMaxFromCurves();
    // Rounds the range out to whole intervals; the tick count of the range.
    static void GetAxisInterval(double& dMin, double& dMax, double dInterval, int& nCount);
    cad::Point2d Translate(const cad::Point2d& pt, const cad::Point2d& ptOrigin) const;
    void DrawXAxis(const cad::Point3d& ptOrigin, int nTickCount) const;
    void DrawYAxis(const cad::Point3d& ptOrigin, int nTickCount) const;
    void DrawCurve(const CCoordinateCurve& curve, const cad::Point3d& ptOrigin, int nColorIndex) const;
};
