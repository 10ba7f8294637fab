#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <string>

// The geometry of one drawing frame: paper size and margins in millimetres,
// the clearance and title-block reserve in drawing units, the drawing units
// per millimetre, and the outer width in half paper widths (2 a plain
// sheet). The block of a frame has its origin at the lower-right corner of
// the inner border.
class CDrawingFrameInfo {
public:
    static constexpr int kCustomPaper = -1;

    CDrawingFrameInfo() = default;
    CDrawingFrameInfo(int nPaperType, double dScale);

    // The row of the paper table for A2 and A3; other types set the type alone.
    void LoadPaperSize(int nPaperType, double dScale);
    void SetType(int nPaperType) { m_nPaperType = nPaperType; }
    int GetType() const { return m_nPaperType; }

    double GetScaledWidth() const { return m_dWidth * m_dScale; }
    void SetScaledWidth(double dValue) { m_dWidth = dValue / m_dScale; }
    double GetScaledHeight() const { return m_dHeight * m_dScale; }
    void SetScaledHeight(double dValue) { m_dHeight = dValue / m_dScale; }
    double GetScaledLeftMargin() const { return m_dLeftMargin * m_dScale; }
    double GetScaledTopMargin() const { return m_dTopMargin * m_dScale; }
    double GetScaledRightMargin() const { return m_dRightMargin * m_dScale; }
    double GetScaledBottomMargin() const { return m_dBottomMargin * m_dScale; }
    double GetLeftClearance() const { return m_dLeftClearance; }
    double GetTitleReserve() const { return m_dTitleReserve; }

    double GetInnerWidth() const;
    double GetInnerHeight() const;
    double GetExtendedInnerWidth() const;
    double GetOuterWidth() const;
    int GetHalfWidthCount() const { return m_nHalfWidthCount; }
    void SetHalfWidthCount(int nCount) { m_nHalfWidthCount = nCount; }

    std::wstring GetPaperName() const;
    std::wstring GetTitleBlockName() const;
    std::wstring GetBlockName() const;
    // The file set, else the title block of the paper in the folder of the
    // current setting.
    std::wstring GetTitleBlockFile() const;
    void SetTitleBlockFile(const std::wstring& strPath) { m_strTitleBlockFile = strPath; }

    // Lengthens the frame in half sheets so that its inner border holds
    // that width; a width the plain sheet holds leaves the frame alone.
    void FitContentWidth(double dRequiredInnerWidth);
    // The frame's block in the working drawing, made from the title-block
    // file with the borders added when the drawing has none of the name;
    // null when the file cannot be read.
    cad::ObjectId GetOrCreateBlock() const;
    // Where the frame's origin goes so that its inner border is centred on
    // the box, the clearance left of it and the reserve right of it.
    cad::Point3d GetPlacementPoint(const cad::Extents3d& box) const;

private:
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    double m_dLeftMargin = 0.0;
    double m_dTopMargin = 0.0;
    double m_dRightMargin = 0.0;
    double m_dBottomMargin = 0.0;
    double m_dLeftClearance = 0.0;
    double m_dTitleReserve = 0.0;
    double m_dScale = 1.0;
    int m_nPaperType = kCustomPaper;
    // Enters the block name only.
    int m_nSecondCount = 2;
    int m_nHalfWidthCount = 2;
    std::wstring m_strTitleBlockFile;
};
