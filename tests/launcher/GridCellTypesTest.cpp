/*
 * Draws single grid cells into a canvas that records its operations and compares the list with
 * what each cell type should show. Draw supplies a new canvas and a fixed rectangle, and the tests
 * then pick items by index: background, upper text, lower text, dotted line. Some tests put the
 * cell into a Grid first, because the fixed rows and the background colour of the grid change the
 * drawing. The last ones ask a cell for its extent or for an editor.
 */
#include "common/base/CGridCellButton.h"
#include "host/platform/CodePage.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/Grid.h"
#include "host/ui/SystemColors.h"
#include "launcher/CGridCellGroup.h"
#include "launcher/CGridCellTerminal.h"

#include <gtest/gtest.h>

namespace {

using Op = cad::CellCanvas::Op;

const cad::UiRect kCell{0, 0, 160, 60};

// What a cell draws into a canvas: operations in order, texts with them.
cad::CellCanvas Draw(cad::GridCell& cell)
{
    cad::CellCanvas canvas;
    cell.draw(canvas, 1, 1, kCell, true);
    return canvas;
}

} // namespace

TEST(GridCellTypes, ANewGroupCellDrawsTwoEmptyLinesOnDarkGreen)
{
    CGridCellGroup cell;
    const auto canvas = Draw(cell);
    // Empty texts are recorded as items too, which keeps the dotted line at index 3 whatever the
    // cell holds.
    ASSERT_EQ(canvas.items().size(), 4u);
    EXPECT_EQ(canvas.items()[0].op, Op::fill);
    EXPECT_EQ(canvas.items()[0].color, cad::rgb(34, 139, 34));
    EXPECT_EQ(canvas.items()[1].text, L"");
    EXPECT_EQ(canvas.items()[2].text, L"");
    EXPECT_EQ(canvas.items()[3].op, Op::dottedLine);
    EXPECT_EQ(canvas.items()[3].color, cad::SystemColors::get(cad::SystemColor::grayText));
    EXPECT_EQ(canvas.items()[3].rect.top, canvas.items()[2].rect.top) << "the line runs along the boundary";
    EXPECT_EQ(canvas.items()[3].rect.left, kCell.left);
    EXPECT_EQ(canvas.items()[3].rect.right, kCell.right);
}

TEST(GridCellTypes, TextsAreCentredAboveAndBelowTheLine)
{
    struct Case {
        const char* name;
        // Returning the base type lets cells of different classes share one table, and each cell
        // is built only when its case runs.
        std::function<std::unique_ptr<cad::GridCell>()> make;
        std::wstring upper, lower;
    };
    const Case cases[] = {
        {"group", [] {
             auto cell = std::make_unique<CGridCellGroup>();
             cell->m_arrNames = {L"A", L"B"};
             cell->m_strCaption = L"回路";
             // This text must stay out of the drawing: the item count remains 4 and neither line
             // contains it.
             cell->m_strExtra = L"unseen";
             return cell;
         }, L"A,B", L"回路"},
        {"terminal", [] {
             auto cell = std::make_unique<CGridCellTerminal>();
             cell->m_strUpper = L"DI1";
             cell->m_strLower = L"信号";
             return cell;
         }, L"DI1", L"信号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = c.make();
        const auto canvas = Draw(*cell);
        ASSERT_EQ(canvas.items().size(), 4u);
        const auto& upper = canvas.items()[1];
        const auto& lower = canvas.items()[2];
        EXPECT_EQ(upper.text, c.upper);
        EXPECT_EQ(lower.text, c.lower);
        // The two texts may touch at the boundary but must not overlap.
        EXPECT_LE(upper.rect.bottom, lower.rect.top);
        // left + right is twice the centre, 160 for this cell, which avoids halving. The tolerance
        // of 1 allows for a text of odd width, which cannot be centred exactly.
        EXPECT_NEAR(upper.rect.left + upper.rect.right, kCell.left + kCell.right, 1) << "centred";
        EXPECT_NEAR(lower.rect.left + lower.rect.right, kCell.left + kCell.right, 1) << "centred";
    }
}

TEST(GridCellTypes, AnInactiveCellTakesTheGridBackgroundAgain)
{
    cad::Grid grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.setFixedRowCount(1);
    grid.setCellType<CGridCellTerminal>(1, 1);
    // The cast gives null if the grid does not hold a cell of the requested type, so the assertion
    // has to come before the cell is used.
    auto* cell = dynamic_cast<CGridCellTerminal*>(grid.cell(1, 1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Draw(*cell).items()[0].color, CGridCellTwoLines::kActiveBackground);
    cell->m_bState = 2;
    EXPECT_EQ(Draw(*cell).items()[0].color, grid.textBkColor());
    // The cell's own colour is the default marker, so the fill seen above is the grid's colour.
    EXPECT_EQ(cell->bkColor(), cad::kDefaultColor);
}

TEST(GridCellTypes, AHeaderCellDrawsItsOwnText)
{
    cad::Grid grid;
    grid.setRowCount(2);
    grid.setColumnCount(1);
    grid.setFixedRowCount(1);
    // Row 0 is the fixed row. There the group cell shows the item text alone instead of its two
    // lines.
    grid.setCellType<CGridCellGroup>(0, 0);
    grid.setItemText(0, 0, L"端子");
    const auto canvas = Draw(*grid.cell(0, 0));
    EXPECT_EQ(canvas.summary(), L"端子");
}

TEST(GridCellTypes, ExtentsHaveAMinimumAndGrowWithTheTexts)
{
    CGridCellGroup group;
    CGridCellTerminal terminal;
    EXPECT_EQ(group.extent().x, 150);
    EXPECT_EQ(group.extent().y, 50);
    EXPECT_EQ(terminal.extent().x, 70);
    EXPECT_EQ(terminal.extent().y, 50);
    // Forty wide letters need more than the minimum of 70, and only the width follows them; the
    // height stays at its minimum.
    terminal.m_strLower = std::wstring(40, L'W');
    EXPECT_GT(terminal.extent().x, 150);
    EXPECT_EQ(terminal.extent().y, 50);
}

TEST(GridCellTypes, AButtonCellOpensNoEditor)
{
    CGridCellButton button;
    // edit returns true although no editor opens, so its result does not tell whether the cell is
    // being edited; isEditing does.
    EXPECT_TRUE(button.edit(1, 1, kCell, {5, 5}, 1, 'a'));
    EXPECT_FALSE(button.isEditing());
    EXPECT_EQ(Draw(button).summary(), L"[button]");
}
