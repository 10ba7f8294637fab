/*
 * Draws the symbols and the library's block files into one grid and saves it as a DXF and a PNG.
 * SheetCursor hands out cell centres from the top down, the painter draws symbols straight into
 * their cells, and addSheetDrawing brings in each file as a scaled block reference. The list of
 * files comes from GeneratedFiles, so write has to run after the writers that fill it. A file that
 * cannot be read back, or a sheet that cannot be written, ends the run with an exception.
 */
#include "tools/appgen/ContactSheetWriter.h"

#include "host/database/Database.h"
#include "host/geometry/Extents3d.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/graphics/Bitmap.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "tools/appgen/ContentDrawing.h"
#include "tools/appgen/FigurePainter.h"
#include "tools/appgen/GeneratedFiles.h"
#include "tools/appgen/PictureWriter.h"
#include "tools/appgen/SymbolLibrary.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kSheetColumns = 12;
constexpr double kSheetCell = 1500.0;
constexpr double kSheetLabelHeight = 125.0;
// The box a drawing is fitted into, above its label.
constexpr double kSheetFitWidth = 1250.0;
constexpr double kSheetFitHeight = 850.0;
// Drawings smaller than this are shown enlarged (the cabling diagram's own
// units); everything else at most at its plan size.
constexpr double kSheetSmallDrawing = 300.0;
constexpr double kSheetPixelsPerCell = 200.0;

// Lays cells out left to right, top to bottom, under section headings.
class SheetCursor {
public:
    // Finishes a partly filled row first. The title takes 600 units, so the first one has its base
    // line at y = -300 and its cells start at y = -600.
    void heading(ContentDrawing& drawing, const std::wstring& title)
    {
        if (column_ != 0)
            newRow();
        drawing.text(title, cad::Point2d(0.0, top_ - 300.0), 260.0, L"bl");
        top_ -= 600.0;
    }
    // The centre of the next cell's picture area.
    cad::Point2d next()
    {
        // Y falls as the sheet grows. The first cell under the first heading has its centre at
        // (750, -1095), 495 below the top of its row.
        const cad::Point2d centre((column_ + 0.5) * kSheetCell, top_ - 0.33 * kSheetCell);
        // Wrapping as soon as the row is full leaves column_ at 0, so a heading that follows does
        // not skip an empty row.
        if (++column_ == kSheetColumns)
            newRow();
        return centre;
    }

private:
    void newRow()
    {
        column_ = 0;
        top_ -= kSheetCell;
    }

    int column_ = 0;
    double top_ = 0.0;
};

void addSheetLabel(ContentDrawing& drawing, const cad::Point2d& centre, const std::wstring& first,
                   const std::wstring& second)
{
    // The lines sit 600 and 787.5 below the centre. The picture reaches at most 425 below it, and
    // the cell ends 1005 below it, so both stay clear.
    drawing.text(first, cad::Point2d(centre.x, centre.y - 0.4 * kSheetCell), kSheetLabelHeight, L"mc");
    drawing.text(second, cad::Point2d(centre.x, centre.y - 0.4 * kSheetCell - 1.5 * kSheetLabelHeight),
                 kSheetLabelHeight, L"mc");
}

// The file's model space as a block of the sheet, referenced at a scale
// that fits its extents into the cell; false when it does not read.
bool addSheetDrawing(ContentDrawing& drawing, const std::wstring& path, int number, const cad::Point2d& centre)
{
    auto source = std::make_unique<cad::Database>(false, true);
    if (source->readDwgFile(path) != cad::Status::ok)
        return false;
    // The number must differ for each file, since it alone makes the block name unique in the
    // sheet.
    const std::wstring blockName = L"sheet_" + std::to_wstring(number);
    cad::ObjectId blockId;
    if (drawing.database().insert(blockId, blockName, source.get()) != cad::Status::ok)
        return false;
    const cad::Extents3d extents = cad::DrawingRenderer::blockExtents(blockId);
    // An empty drawing is no failure; its cell just shows the label.
    if (extents.isEmpty())
        return true;
    const cad::Point3d base = source->insbase();
    const cad::Point3d lo = extents.minPoint(), hi = extents.maxPoint();
    const double size = std::max(hi.x - lo.x, hi.y - lo.y);
    // The smallest factor wins. A drawing of 200 x 100 gives 4.25, 6.25 and 8.5 and is enlarged
    // 4.25 times; one of 2500 x 1000 gives 1, 0.5 and 0.85 and is halved. The 1e-9 keeps a drawing
    // without width or height, such as a single line, from dividing by zero.
    const double scale = std::min({size < kSheetSmallDrawing ? kSheetFitHeight / std::max(size, 1e-9) : 1.0,
                                   kSheetFitWidth / std::max(hi.x - lo.x, 1e-9),
                                   kSheetFitHeight / std::max(hi.y - lo.y, 1e-9)});
    // The middle of the extents lands on the centre of the picture area.
    const cad::Point2d at(centre.x - scale * ((lo.x + hi.x) / 2 - base.x),
                          centre.y - scale * ((lo.y + hi.y) / 2 - base.y));
    drawing.insert(blockName, at, scale);
    return true;
}

// "Device/106.dxf": the path below Block/.
std::wstring sheetFileLabel(const std::wstring& relative)
{
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    const std::wstring prefix = L"Block/";
    return relative.rfind(prefix, 0) == 0 ? relative.substr(prefix.size()) : relative;
}

} // namespace

void ContactSheetWriter::write(const SymbolLibrary& symbols, const FigurePainter& painter, const GeneratedFiles& files,
                               const std::filesystem::path& folder)
{
    ContentDrawing drawing;
    drawing.useLayer(L"0", 7);
    drawing.useColor(7);
    SheetCursor cursor;
    cursor.heading(drawing, L"设备类型符号 (" + std::to_wstring(symbols.entries().size()) + L")");
    for (const SymbolLibrary::Entry& entry : symbols.entries()) {
        const cad::Point2d centre = cursor.next();
        painter.paint(drawing, entry.items, centre);
        addSheetLabel(drawing, centre, std::to_wstring(entry.typeCode), entry.typeName);
    }
    cursor.heading(drawing, L"图块文件 (Block/)");
    // Counts on through all the block files, giving each its own sheet_ name.
    int number = 0;
    for (const std::wstring& relative : files.files()) {
        if (relative.rfind(L"Block/", 0) != 0)
            continue;
        const cad::Point2d centre = cursor.next();
        if (!addSheetDrawing(drawing, files.pathOf(relative), ++number, centre))
            throw std::runtime_error("cannot read back " + cad::toUtf8(relative));
        const std::wstring label = sheetFileLabel(relative);
        // Splits at the last slash, so Device/106.dxf is labelled Device above 106.dxf; a file
        // directly in Block/ gets an empty first line.
        const auto slash = label.rfind(L'/');
        addSheetLabel(drawing, centre, slash == std::wstring::npos ? L"" : label.substr(0, slash),
                      label.substr(slash == std::wstring::npos ? 0 : slash + 1));
    }
    std::filesystem::create_directories(folder);
    if (!drawing.save(cad::fromFsPath(folder / "contact-sheet.dxf")))
        throw std::runtime_error("cannot write the contact sheet");
    // 12 columns of 200 pixels make 2400.
    const cad::Bitmap image = PictureWriter::renderFitted(drawing, static_cast<int>(kSheetColumns * kSheetPixelsPerCell));
    if (image.writePng(cad::fromFsPath(folder / "contact-sheet.png")) != cad::Status::ok)
        throw std::runtime_error("cannot render the contact sheet");
}
