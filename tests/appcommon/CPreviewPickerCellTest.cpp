#include "appcommon/CPreviewPickerCell.h"

#include "common/base/DwgPreviewTestSupport.h"

#include "host/graphics/gs/GsDevice.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kCellFrame = 0xFF0000;

using CPreviewPickerCellTest = BaseFileTest;

} // namespace

// The chosen cell of the picker shows: a selected cell is framed in red on
// the window's picture and stays framed through every repaint (the window's
// first paint, the new preview of a page turn); unselecting takes the frame
// away at once.
TEST_F(CPreviewPickerCellTest, ASelectedCellKeepsItsFrameThroughRepaints)
{
    const std::wstring first = Path(L"first.dxf");
    const std::wstring second = Path(L"second.dxf");
    WriteRectangleDrawing(first, 0, 0, 100, 50);
    WriteRectangleDrawing(second, 0, 0, 20, 80);
    CPreviewPickerCell cell;
    cell.setRect({0, 0, 80, 60});
    cell.Init(nullptr, true);
    cell.SetDwgFile(first.c_str());
    const auto framed = [&cell] {
        const cad::Bitmap& shown = cell.device()->bitmap();
        return shown.pixel(0, 0) == kCellFrame && shown.pixel(79, 59) == kCellFrame &&
               cell.GetBitmap().pixels() == shown.pixels();
    };
    EXPECT_FALSE(framed());
    cell.SetSelected(true);
    EXPECT_TRUE(framed());
    cell.invalidate();
    EXPECT_TRUE(framed()) << "a repaint";
    cell.SetDwgFile(second.c_str());
    EXPECT_TRUE(framed()) << "another preview";
    cell.SetSelected(false);
    EXPECT_FALSE(framed());
    EXPECT_NE(cell.device()->bitmap().pixel(0, 0), kCellFrame);
}
