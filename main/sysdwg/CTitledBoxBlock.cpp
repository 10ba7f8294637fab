/*
 * Defines a block made of a box, a line across it and a text centred in the part below that line.
 * The geometry is built in block coordinates, either from the lower left corner or around the
 * middle, and is then added under an unused name to the given database. The new entities belong to
 * this code until the definition is added; if that fails, they are deleted and the null id is
 * returned.
 */
#include "main/sysdwg/CTitledBoxBlock.h"

#include "common/drawing/CBlockUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "host/database/BlockTable.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Tol.h"

#include <vector>

namespace {

// "*A" and the first number the drawing's block table does not use.
std::wstring NewTitledBoxName(cad::Database* pDb)
{
    cad::ObjectGuard<cad::BlockTable> table(pDb->blockTableId(), cad::OpenMode::forRead);
    for (int n = 1;; ++n) {
        std::wstring name = L"*A" + std::to_wstring(n);
        // If the block table cannot be opened, the first name is returned unchecked.
        if (!table || !table->has(name))
            return name;
    }
}

cad::Polyline* TitledBoxLine(cad::Polyline* pl, double dLineWidth)
{
    pl->setConstantWidth(dLineWidth);
    pl->setColorIndex(0);
    return pl;
}

} // namespace

cad::ObjectId CTitledBoxBlock::Create(double dWidth, double dHeight, double dBand, const std::wstring& strText,
                                      double dTextHeight, bool bHorizontal, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, double dLineWidth, bool bCentred)
{
    // Puts the block into the current working database; a caller that fills another one must use
    // the overload with pDb.
    return Create(dWidth, dHeight, dBand, strText, dTextHeight, bHorizontal, dWidthFactor, textStyleId, dLineWidth,
                  bCentred, cad::workingDatabase());
}

cad::ObjectId CTitledBoxBlock::Create(double dWidth, double dHeight, double dBand, const std::wstring& strText,
                                      double dTextHeight, bool bHorizontal, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, double dLineWidth, bool bCentred,
                                      cad::Database* pDb)
{
    // The shift applied to every point: a centred box of 100 by 40 runs from (-50, -20) to (50,
    // 20), otherwise from (0, 0) to (100, 40).
    const double dx = bCentred ? -dWidth / 2.0 : 0.0, dy = bCentred ? -dHeight / 2.0 : 0.0;
    const auto at = [&](double x, double y) { return cad::Point2d(x + dx, y + dy); };
    auto* box = CPolylineUtil::NewPolyline(cad::Point2dArray{at(0, 0), at(dWidth, 0), at(dWidth, dHeight), at(0, dHeight)},
                                           true);
    auto* band = CPolylineUtil::NewPolyline(at(0, dHeight - dBand), at(dWidth, dHeight - dBand));
    // The middle of the area below the line: with a height of 40 and a band of 10, the line lies
    // at 30 and the text at 15, before the shift.
    const cad::Point2d middle = at(dWidth / 2.0, (dHeight - dBand) / 2.0);
    // Text that is not horizontal is turned a quarter clockwise and reads from top to bottom.
    auto* text = new cad::Text(cad::Point3d(middle.x, middle.y, 0.0), strText, textStyleId, dTextHeight,
                               bHorizontal ? 0.0 : -cad::kPi / 2.0);
    text->setWidthFactor(dWidthFactor);
    text->setHorizontalMode(cad::TextHorzMode::center);
    text->setVerticalMode(cad::TextVertMode::middle);
    // With centre and middle modes the text is placed by its alignment point, so the insertion
    // point alone is not enough.
    text->setAlignmentPoint(cad::Point3d(middle.x, middle.y, 0.0));
    text->setColorIndex(0);
    std::vector<cad::Entity*> entities{TitledBoxLine(box, dLineWidth), TitledBoxLine(band, dLineWidth), text};
    const cad::ObjectId id = CBlockUtil::AddBlockDef(NewTitledBoxName(pDb), entities, pDb);
    if (id.isNull())
        for (cad::Entity* e : entities)
            delete e;
    return id;
}
