#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CClockBranch;
class CDeviceIdentity;
class CDimensionItem;
class CDrawingPen;
class OstrelWcDimension;
namespace cad {
class BlockReference;
enum class TextHorzMode;
enum class TextVertMode;
} // namespace cad

// What the metro and the railway clock layouts draw with: the layer the
// preparation made, text height 300, width factor 0.7 and the text style
// "弱电文字", the sub-system "时钟"; and the pieces both draw into a pen.
class CClockDrawingStyle {
public:
    static constexpr int kSubSystem = 9;

    CClockDrawingStyle(const cad::ObjectId& textStyleId, const std::wstring& strLayer);

    // One "线缆" item per model of the branch's cables (ascending model),
    // each with the branch's length, in place of the items.
    void GetBranchDimensionItems(const CClockBranch& branch, std::vector<CDimensionItem>& items) const;
    // A horizontal label starting at the position, every item in its upper
    // list; also without items. The label, which the pen keeps.
    OstrelWcDimension* AddCableDimension(CDrawingPen& pen, const cad::Point3d& position,
                                         const std::vector<CDimensionItem>& items) const;
    // The device entity's own block at its own scale, the size of the
    // reference's extents out (0 without a reference).
    cad::BlockReference* DeviceBlock(CDrawingPen& pen, const CDeviceIdentity& identity, const cad::Point3d& position,
                                     double& dWidth, double& dHeight) const;
    void AlignedText(CDrawingPen& pen, const cad::Point3d& position, const std::wstring& text,
                     cad::TextHorzMode horzMode, cad::TextVertMode vertMode) const;
    // The axis-grid range of the device entity's plan position; nothing when
    // either is unknown.
    void AxisRangeText(CDrawingPen& pen, const CDeviceIdentity& identity, const cad::Point3d& position,
                       cad::TextHorzMode horzMode) const;

    const std::wstring& Layer() const { return m_strLayer; }
    const std::wstring& SubSystemName() const { return m_strSubSystemName; }
    const cad::ObjectId& TextStyleId() const { return m_textStyleId; }
    double TextHeight() const { return m_dTextHeight; }
    double WidthFactor() const { return m_dWidthFactor; }

private:
    cad::ObjectId m_textStyleId;
    std::wstring m_strLayer;
    std::wstring m_strSubSystemName;
    double m_dTextHeight = 300.0;
    double m_dWidthFactor = 0.7;
};
