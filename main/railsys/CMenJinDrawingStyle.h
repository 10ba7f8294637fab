#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CDevice;
class CDimensionItem;
class CDrawingPen;
class CLinkCable;
class OstrelDeviceRect;
namespace cad {
enum class TextHorzMode;
enum class TextVertMode;
} // namespace cad

// What the metro and the railway access-control drawings draw with: the
// layer "门禁系统图", the text style "弱电文字" at 300 high and width factor
// 0.7, and the pieces both draw into a pen (named rectangles, cable labels
// at a point, open polylines, aligned texts).
class CMenJinDrawingStyle {
public:
    static constexpr int kSubSystemCode = 12;
    static constexpr double kTextHeight = 300.0;
    static constexpr double kWidthFactor = 0.7;
    static inline const wchar_t* const kLayer = L"门禁系统图";

    // No text style and no sub-system: a command's until its preparation
    // takes those of the drawing.
    CMenJinDrawingStyle() = default;
    CMenJinDrawingStyle(const cad::ObjectId& textStyleId, const std::wstring& strSubSystemName);
    // The style of the working drawing; makes the layer (colour 7) when it
    // is missing.
    static CMenJinDrawingStyle OfWorkingDrawing();

    const std::wstring& Layer() const { return m_strLayer; }
    double TextHeight() const { return kTextHeight; }
    const cad::ObjectId& TextStyleId() const { return m_textStyleId; }

    // A rectangle centred on the point with the name inside and the device's
    // engineering quantity (1); it stays the pen's.
    OstrelDeviceRect* NamedRect(CDrawingPen& pen, const cad::Point3d& ptCentre, double dWidth, double dHeight,
                                const std::wstring& strName, double dTextHeight, const CDevice& device) const;
    // The width of the text at the height in the drawing's style.
    double TextWidth(const std::wstring& strText, double dHeight) const;
    // The items of the cables with the length, one per model.
    std::vector<CDimensionItem> CableItems(double dLength, const std::vector<CLinkCable>& cables) const;
    // A cable label with both points at pt, the first number 0, no lead
    // line, colour by layer.
    void CableLabel(CDrawingPen& pen, const cad::Point3d& pt, int nAlignment, const std::vector<CDimensionItem>& upper,
                    const std::vector<CDimensionItem>& lower) const;
    // An open polyline through the points; bulge of the first segment,
    // constant width and colour as given.
    void Polyline(CDrawingPen& pen, const cad::Point3dArray& points, double dWidth = 0.0, int nColor = 256,
                  double dFirstBulge = 0.0) const;
    // The text at the drawing's height and style, aligned at the point.
    void AlignedText(CDrawingPen& pen, const cad::Point3d& pt, const std::wstring& strText, cad::TextHorzMode horzMode,
                     cad::TextVertMode vertMode, int nColor) const;

private:
    cad::ObjectId m_textStyleId;
    std::wstring m_strSubSystemName;
    std::wstring m_strLayer = kLayer;
};
