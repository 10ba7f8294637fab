// Cell texts of one line turned a quarter either way or written vertically,
// and the vertical variant of the drawing's text style they use.

#include "common/table/OstrelDwgTable.h"

#include "common/base/CStringUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/SymbolTableIterator.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Vector3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "host/gi/GiTextStyle.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// The ink box of a text in the part's frame, relative to the text's start,
// for a text whose baseline runs a quarter turn counter-clockwise (+1),
// clockwise (-1) or along the part (0) from the part's x axis.
void TurnedTextBox(const cad::GiTextStyle& style, const std::wstring& text, int quarter, cad::Point2d& minPoint,
                   cad::Point2d& maxPoint)
{
    // A quarter turn counter-clockwise takes (x, y) to (-y, x), a clockwise one to (y, -x). A box
    // from (0, -1) to (10, 3) thus becomes (-3, 0) to (1, 10) or (-1, -10) to (3, 0). The corners
    // are regrouped so that minPoint stays the lower left one.
    cad::Point2d low;
    cad::Point2d high;
    style.extentsBox(text, false, low, high);
    if (quarter > 0) {
        minPoint = {-high.y, low.x};
        maxPoint = {-low.y, high.x};
    } else if (quarter < 0) {
        minPoint = {low.y, -high.x};
        maxPoint = {high.y, -low.x};
    } else {
        minPoint = low;
        maxPoint = high;
    }
}

// A vertical copy of a text style, under another name, not yet in a drawing.
std::unique_ptr<cad::TextStyleTableRecord> VerticalTextStyleCopy(const cad::TextStyleTableRecord& style,
                                                                 const std::wstring& name)
{
    auto copy = std::make_unique<cad::TextStyleTableRecord>();
    copy->setName(name);
    copy->setFileName(style.fileName());
    copy->setBigFontFileName(style.bigFontFileName());
    copy->setTextSize(style.textSize());
    copy->setXScale(style.xScale());
    copy->setObliquingAngle(style.obliquingAngle());
    copy->setPriorSize(style.priorSize());
    copy->setFlagBits(style.flagBits());
    std::wstring typeface;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitch = 0;
    // A style without a typeface keeps just the font file names copied above.
    if (style.font(typeface, bold, italic, charset, pitch) == cad::Status::ok && !typeface.empty())
        copy->setFont(typeface, bold, italic, charset, pitch);
    // Set last, so that none of the copied settings can undo it.
    copy->setIsVertical(true);
    return copy;
}

} // namespace

// A table not yet added to a drawing has no database of its own and uses the working one, which
// may also be null.
cad::Database* OstrelDwgTable::DrawingDatabase() const
{
    return database() ? database() : cad::workingDatabase();
}

bool OstrelDwgTable::IsVerticalStyleName(const std::wstring& strName) const
{
    const std::size_t suffix = m_strVerticalStyleSuffix.size();
    // An empty suffix would match every name, so it counts as no vertical style at all.
    return suffix > 0 && strName.size() >= suffix &&
           CStringUtil::CompareNoCase(strName.substr(strName.size() - suffix), m_strVerticalStyleSuffix) == 0;
}

// Finds the vertical variant of the drawing's current text style by name, or adds it. False means
// there is no database, or the style or its table could not be opened, or the add failed;
// DrawTurnedText then falls back to the ordinary style.
bool OstrelDwgTable::NewVerticalTextStyle(cad::ObjectId& styleId) const
{
    cad::Database* db = DrawingDatabase();
    if (!db)
        return false;
    cad::ObjectGuard<cad::TextStyleTableRecord> current(db->textstyle(), cad::OpenMode::forRead);
    if (!current)
        return false;
    std::wstring name = current->getName();
    // A current style that is already a variant is looked up under its own name, so suffixes do
    // not pile up.
    if (!IsVerticalStyleName(name))
        name += m_strVerticalStyleSuffix;
    // Drawing may find the style table locked for writing; a variant made
    // before is only read.
    if (cad::ObjectGuard<cad::TextStyleTable> known(db->textStyleTableId(), cad::OpenMode::forRead);
        known && known->getAt(name, styleId) == cad::Status::ok)
        return true;
    // Opened for writing only when the variant has to be made. The guard for reading ended with
    // the if statement above, so the table is not still held open by it here.
    cad::ObjectGuard<cad::TextStyleTable> styles(db->textStyleTableId(), cad::OpenMode::forWrite);
    if (!styles)
        return false;
    std::unique_ptr<cad::TextStyleTableRecord> copy = VerticalTextStyleCopy(*current.object(), name);
    if (styles->add(styleId, copy.get()) != cad::Status::ok)
        return false;
    // Once added, the record belongs to the drawing, so it is released and closed instead of
    // deleted. After a failed add the unique_ptr still owns the copy and deletes it.
    copy.release()->close();
    return true;
}

// If the drawing's current text style is a vertical variant, makes the first style in the table
// without the suffix current. That need not be the style the variant was copied from. When there
// is none, the current style stays.
void OstrelDwgTable::ChangeToNotVerticalTextStyle() const
{
    cad::Database* db = DrawingDatabase();
    std::wstring current;
    if (!db)
        return;
    if (cad::ObjectGuard<cad::TextStyleTableRecord> record(db->textstyle(), cad::OpenMode::forRead); record)
        current = record->getName();
    if (!IsVerticalStyleName(current))
        return;
    cad::ObjectGuard<cad::TextStyleTable> styles(db->textStyleTableId(), cad::OpenMode::forRead);
    if (!styles)
        return;
    for (auto it = styles->newIterator(); !it->done(); it->step()) {
        cad::TextStyleTableRecord* record = nullptr;
        if (it->getRecord(record) != cad::Status::ok)
            continue;
        // The name is checked before close, since the record must not be used afterwards. The
        // iterator still supplies its id.
        const bool plain = !IsVerticalStyleName(record->getName());
        record->close();
        if (plain) {
            db->setTextstyle(it->getRecordId());
            return;
        }
    }
}

// Finds the start point that puts the text's ink box where the cell's alignment wants it, and
// returns the scaled text height. The start is relative to the part, before the table's rotation.
double OstrelDwgTable::PlaceTurnedText(const CTableCell& cell, const cad::ObjectId& style, int nQuarter,
                                       const std::wstring& strText, cad::Point3d& start, double dLeft,
                                       double dBottom, double dRight, double dTop, double dMargin) const
{
    cad::GiTextStyle giStyle;
    giStyle.fromTextStyleRecord(style);
    // Loading the style record brings in its own size and width factor, so the cell's values have
    // to be set after it and before measuring.
    giStyle.setTextSize(cell.GetTextHeight() * m_dScaleFactor);
    giStyle.setXScale(cell.GetWidthFactor());
    cad::Point2d low;
    cad::Point2d high;
    TurnedTextBox(giStyle, strText, nQuarter, low, high);
    const cad::Point3d corner =
        AlignedBoxCorner(cell, high.x - low.x, high.y - low.y, dLeft, dBottom, dRight, dTop, dMargin);
    // The start point is rarely a corner of the ink box, so the box's offset is taken off: a box
    // from (-3, 0) to (1, 10) placed with its corner at (20, 5) starts at (23, 5).
    start = {corner.x - low.x, corner.y - low.y, 0.0};
    return giStyle.textSize();
}

// pText must already hold its string, which is what gets measured. Style, height, width factor and
// rotation are written to it, but the position only goes back through start.
void OstrelDwgTable::TurnText(const CTableCell& cell, const cad::ObjectId& style, int nQuarter, cad::Point3d& start,
                              double dLeft, double dBottom, double dRight, double dTop, double dMargin,
                              cad::Text* pText) const
{
    const double dHeight =
        PlaceTurnedText(cell, style, nQuarter, pText->textString(), start, dLeft, dBottom, dRight, dTop, dMargin);
    pText->setTextStyle(style);
    pText->setHeight(dHeight);
    pText->setWidthFactor(cell.GetWidthFactor());
    // The quarter turn is added to the table's own rotation, so a table turned by pi / 2 draws
    // clockwise text at angle 0.
    pText->setRotation(m_dRotation + nQuarter * std::numbers::pi / 2.0);
}

void OstrelDwgTable::SetCounterClockWise90TextInfo(const CTableCell& cell, cad::Point3d& start, double dLeft,
                                                   double dBottom, double dRight, double dTop, double dMargin,
                                                   cad::Text* pText) const
{
    TurnText(cell, DrawingTextStyle(), 1, start, dLeft, dBottom, dRight, dTop, dMargin, pText);
}

void OstrelDwgTable::SetClockWise90TextInfo(const CTableCell& cell, cad::Point3d& start, double dLeft,
                                            double dBottom, double dRight, double dTop, double dMargin,
                                            cad::Text* pText) const
{
    TurnText(cell, DrawingTextStyle(), -1, start, dLeft, dBottom, dRight, dTop, dMargin, pText);
}

void OstrelDwgTable::SetVerticalTextInfo(const CTableCell& cell, const cad::ObjectId& verticalStyle,
                                         cad::Point3d& start, double dLeft, double dBottom, double dRight,
                                         double dTop, double dMargin, cad::Text* pText) const
{
    // A vertical style stacks its characters down the text's own frame, so
    // the text keeps the table's direction.
    TurnText(cell, verticalStyle, 0, start, dLeft, dBottom, dRight, dTop, dMargin, pText);
}

void OstrelDwgTable::DrawTurnedText(cad::GiWorldDraw* pWd, const CTableCell& cell, const std::wstring& strText,
                                    const cad::Point3d& origin, double dLeft, double dBottom, double dRight,
                                    double dTop, double dMargin, cad::EntityArray& result) const
{
    // The text entity only describes the line: its style and direction are
    // drawn, or given to the exploded text, at the cell's own height and
    // width factor.
    cad::Text text;
    text.setTextString(strText);
    cad::Point3d start;
    const int orientation = cell.GetOrientation();
    // 1 turns the text counter-clockwise and -1 clockwise; any other orientation that arrives here
    // is written vertically.
    if (orientation == 1) {
        SetCounterClockWise90TextInfo(cell, start, dLeft, dBottom, dRight, dTop, dMargin, &text);
    } else if (orientation == -1) {
        SetClockWise90TextInfo(cell, start, dLeft, dBottom, dRight, dTop, dMargin, &text);
    } else {
        cad::ObjectId verticalStyle;
        // Without a vertical variant the text is still drawn, in the ordinary style and along the
        // table's direction.
        if (!NewVerticalTextStyle(verticalStyle))
            verticalStyle = DrawingTextStyle();
        SetVerticalTextInfo(cell, verticalStyle, start, dLeft, dBottom, dRight, dTop, dMargin, &text);
    }
    // Rotation and style are read back from the text, where TurnText put them. PartPoint takes the
    // start from the part's frame to its place from origin.
    EmitText(pWd, PartPoint(origin, start.x, start.y), text.rotation(), strText, text.textStyle(),
             cell.GetTextHeight() * m_dScaleFactor, cell.GetWidthFactor(), result);
}
