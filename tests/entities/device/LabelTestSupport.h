#pragma once

#include "CableEntityTestSupport.h"

#include "common/drawing/CTextUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CMathUtil.h"

#include <string>
#include <vector>

inline const double kLabelPi = CMathUtil::PI();

// What a label draws, with the font each text is drawn in.
class LabelDrawRecorder : public TrayDrawRecorder {
public:
    std::vector<std::wstring> fonts;

    bool text(const cad::Point3d& pos, const cad::Vector3d& normal, const cad::Vector3d& dir, const std::wstring& msg,
              int length, bool raw, const cad::GiTextStyle& style) override
    {
        fonts.push_back(style.fileName());
        return TrayDrawRecorder::text(pos, normal, dir, msg, length, raw, style);
    }
};

// Labels at the default height 3.5 and width factor 0.7 in the drawing's
// current style.
class LabelTest : public CableEntityTest {
protected:
    static constexpr double kHeight = 3.5;
    static constexpr double kMargin = 0.15 * kHeight;

    static CDimensionItem Plain(const std::wstring& text)
    {
        CDimensionItem item;
        item.m_strText = text;
        item.m_bPlainText = true;
        return item;
    }
    // A cable row; its text is "count*spec-length unit".
    static CDimensionItem Cable(const std::wstring& spec, std::int32_t count, double length)
    {
        CDimensionItem item;
        item.m_strKind = L"线缆";
        item.m_strSpec = spec;
        item.m_strUnit = L"m";
        item.m_nCount = count;
        item.m_dLength = length;
        return item;
    }
    static LabelDrawRecorder Draw(OstrelWcDimension& label)
    {
        LabelDrawRecorder recorder;
        label.worldDraw(&recorder);
        return recorder;
    }
    // A row's own drawn width, as the label measures it to place it.
    static double RowWidth(const std::wstring& row)
    {
        return CWorldDrawUtil::GetTextMinWidth(row, cad::ObjectId(), kHeight, 0.7, 0.25);
    }
    // A row's width as the column and the shelf are measured (its glyphs).
    static double MeasuredWidth(const std::wstring& row)
    {
        double width = 0.0, height = 0.0, bottom = 0.0;
        CTextUtil::GetTextHeightAndWidth(row.c_str(), kHeight, 0.7, cad::ObjectId(), width, height, bottom);
        return width;
    }
};
