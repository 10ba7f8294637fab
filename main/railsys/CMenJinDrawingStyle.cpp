/*
 * Builds the entities shared by the access-control drawings and hands each one to a pen on the
 * style's layer. A style is either default-made and empty or taken from the working drawing, which
 * also makes sure that the layer exists. The text style and sub-system name it then holds go into
 * the names, cable labels and texts, so the pieces of one drawing match.
 */
#include "main/railsys/CMenJinDrawingStyle.h"

#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Point2d.h"

CMenJinDrawingStyle::CMenJinDrawingStyle(const cad::ObjectId& textStyleId, const std::wstring& strSubSystemName)
    : m_textStyleId(textStyleId), m_strSubSystemName(strSubSystemName)
{
}

CMenJinDrawingStyle CMenJinDrawingStyle::OfWorkingDrawing()
{
    // The layer has to exist before any piece is drawn on it, so it is made along with the style
    // and not by each drawing method.
    CLayerUtil::CreateIfNotExist(kLayer, 7, cad::workingDatabase());
    return CMenJinDrawingStyle(COptionUtil::GetTextStyleId(L"弱电文字"),
                               CSubSystemUtil::GetSubSystem(kSubSystemCode).m_strName);
}

OstrelDeviceRect* CMenJinDrawingStyle::NamedRect(CDrawingPen& pen, const cad::Point3d& ptCentre, double dWidth,
                                                 double dHeight, const std::wstring& strName, double dTextHeight,
                                                 const CDevice& device) const
{
    auto* rect = new OstrelDeviceRect(ptCentre, dWidth, dHeight);
    rect->SetName(strName.c_str());
    rect->SetTextHeight(dTextHeight);
    rect->SetWidthFactor(kWidthFactor);
    rect->SetTextStyleId(m_textStyleId);
    // The quantity is attached before the pen takes the rectangle over. The pointer returned below
    // is for further settings only and must not be deleted by the caller.
    CSystemDrawingUtil::AddDeviceGcslXData(device, rect, 1.0);
    pen.Add(rect, m_strLayer);
    return rect;
}

double CMenJinDrawingStyle::TextWidth(const std::wstring& strText, double dHeight) const
{
    double dWidth = 0.0, dTextHeight = 0.0;
    // The measuring call gives both sizes; the height is discarded. The width factor and text
    // style are those used for drawing, so the result fits the drawn text.
    CTextUtil::GetTextHeightAndWidth(strText.c_str(), dHeight, kWidthFactor, m_textStyleId, dWidth, dTextHeight);
    return dWidth;
}

std::vector<CDimensionItem> CMenJinDrawingStyle::CableItems(double dLength, const std::vector<CLinkCable>& cables) const
{
    std::vector<CDimensionItem> items;
    CSystemDrawingUtil::GetMergedCableDimensionItems(m_strSubSystemName, dLength, cables, items);
    return items;
}

void CMenJinDrawingStyle::CableLabel(CDrawingPen& pen, const cad::Point3d& pt, int nAlignment,
                                     const std::vector<CDimensionItem>& upper,
                                     const std::vector<CDimensionItem>& lower) const
{
    // The start and end points coincide, so the label has no length of its own and the alignment
    // alone decides how its text lies about the point.
    auto* label = new OstrelWcDimension(pt, pt, 0.0, kTextHeight, kWidthFactor,
                                        static_cast<OstrelWcDimension::TextAlignment>(nAlignment), m_textStyleId, false,
                                        upper, lower);
    label->setColorIndex(256);
    label->SetSubSystemName(m_strSubSystemName.c_str());
    pen.Add(label, m_strLayer);
}

void CMenJinDrawingStyle::Polyline(CDrawingPen& pen, const cad::Point3dArray& points, double dWidth, int nColor,
                                   double dFirstBulge) const
{
    auto* line = new cad::Polyline();
    // A bulge belongs to the segment that starts at its vertex, so setting it on vertex 0 curves
    // only the first segment. The z values are dropped because the polyline is flat.
    for (unsigned i = 0; i < points.size(); ++i)
        line->addVertexAt(i, cad::Point2d(points[i].x, points[i].y), i == 0 ? dFirstBulge : 0.0);
    line->setConstantWidth(dWidth);
    line->setColorIndex(static_cast<std::uint16_t>(nColor));
    pen.Add(line, m_strLayer);
}

void CMenJinDrawingStyle::AlignedText(CDrawingPen& pen, const cad::Point3d& pt, const std::wstring& strText,
                                      cad::TextHorzMode horzMode, cad::TextVertMode vertMode, int nColor) const
{
    auto* text = new cad::Text(pt, strText, m_textStyleId, kTextHeight, 0.0);
    text->setWidthFactor(kWidthFactor);
    text->setHorizontalMode(horzMode);
    text->setVerticalMode(vertMode);
    text->setPosition(pt);
    // Text with a mode other than left and baseline is placed by its alignment point, not its
    // position; both are set to the same point so that every mode works.
    text->setAlignmentPoint(pt);
    text->setColorIndex(static_cast<std::uint16_t>(nColor));
    pen.Add(text, m_strLayer);
}
