#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"

#include <map>
#include <memory>
#include <string>

namespace cad {
class Curve;
class ExcelApplication;
class ExcelWorksheet;
class Extents3d;
class Polyline;
} // namespace cad

// ListQuantities: inside a closed lightweight polyline, the hatch areas and
// curve lengths by layer and the block references by name (shown, hidden,
// total), written to ListResult.txt beside the module file (opened by the
// shell) or to a new workbook shown to the user. Entities that cannot be
// opened for write (locked layers) are not counted; the boundary is never
// changed.
class CListQuantitiesCmd : public CCommand {
public:
    void Execute() override;

    // The area of the common region of the boundary and a closed loop.
    static double GetAreaInside(const cad::Polyline* pBoundary, const cad::Polyline* pLoop);
    // The length of the curve inside or on the boundary; bOnBoundary tells
    // whether all of it lies on the boundary.
    static double GetLengthInside(const cad::Polyline* pBoundary, const cad::Curve* pCurve, bool& bOnBoundary);

private:
    void CollectEntities(const cad::Extents3d& boundaryExtents, const cad::ObjectId& boundaryId);
    void ListHatchAreas(const cad::Polyline* pBoundary);
    void ListCurveLengths(const cad::Polyline* pBoundary);
    void ListBlockReferences(const cad::Polyline* pBoundary);
    // A fitted 2D polyline measured along its samples one unit apart.
    static double GetSampledLengthInside(const cad::Polyline* pBoundary, const cad::Curve* pCurve);
    // The lines of one statistic by key; Excel mode writes the name and the
    // value text in two cells.
    void WriteValues(const std::map<std::wstring, double>& values, double minimum);
    void WriteLine(const std::wstring& text);
    void WriteCells(const std::wstring& first, const std::wstring& second);
    void SkipExcelRow();
    bool SaveTextFile() const;

    cad::ObjectIdArray m_curveIds;
    cad::ObjectIdArray m_hatchIds;
    cad::ObjectIdArray m_blockRefIds;
    // 0 the text file, 1 a workbook.
    int m_nOutputKind = 0;
    int m_nExcelRow = 1;
    std::wstring m_strOutputPath;
    std::wstring m_strText;
    std::shared_ptr<cad::ExcelApplication> m_excelApp;
    std::shared_ptr<cad::ExcelWorksheet> m_sheet;
};
