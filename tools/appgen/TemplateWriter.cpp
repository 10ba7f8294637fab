/*
 * Writes one finished drawing for each template row of the seed catalog. Every drawing starts from
 * scratch: the frame block is defined first, then inserted with the row's title fields, and the
 * title is placed over the free area. If the content source knows the row's name, the head-end
 * column, the content's own figures and the legend follow. The helpers share nothing but the
 * drawing they are given, and all coordinates are sheet units measured from the lower-left corner,
 * except inside the frame block.
 */
#include "tools/appgen/TemplateWriter.h"

#include "appcommon/CDeviceType.h"
#include "appcommon/CDeviceTypeUtil.h"
#include "host/geometry/Point3d.h"
#include "host/platform/CodePage.h"
#include "tools/appgen/ContentDrawing.h"
#include "tools/appgen/ContentSource.h"
#include "tools/appgen/FigurePainter.h"
#include "tools/appgen/GeneratedFiles.h"
#include "tools/appgen/SeedCatalog.h"
#include "tools/appgen/SymbolLibrary.h"

#include <cstdio>
#include <stdexcept>

namespace {

// An A3 sheet at 100 units per millimetre (the frame commands' paper table).
constexpr double kSheetWidth = 42000.0, kSheetHeight = 29700.0;
constexpr double kSheetLeftMargin = 2000.0, kSheetMargin = 500.0;
// 29700 - 2 * 500 = 28700 high and, below, 42000 - 2000 - 500 = 39500 wide; the wider left margin
// makes the inner border off-centre.
constexpr double kInnerHeight = kSheetHeight - 2 * kSheetMargin;
constexpr double kInnerWidth = kSheetWidth - kSheetLeftMargin - kSheetMargin;
// Width kept free at the right for the title block, which puts the content's right edge at 42000 -
// 500 - 13000 = 28500. The legend's right side at 28000 stays inside it.
constexpr double kTitleReserve = 13000.0;
constexpr double kBorderWidth = 150.0;
const wchar_t* const kFrameBlockName = L"A3-Sign2~2";
const wchar_t* const kTitleBlockFile = L"Block/DrawingFrame/地铁/A3-Sign.dxf";

// The frame block as the frame commands build it: the title block's
// entities, the outer border and the thick inner border, its origin at the
// inner border's lower-right corner.
void defineFrameBlock(ContentDrawing& drawing, const ContentSource& source, const FigurePainter& painter)
{
    // Everything drawn from here until drawIntoModelSpace goes into the block. Without that
    // closing call the later insert and the sheet's content would land in the block too.
    drawing.drawIntoBlock(kFrameBlockName);
    painter.paint(drawing, source.drawingOf(kTitleBlockFile).entities);
    // Shifts the sheet so that the inner border's lower-right corner is at the origin. The sheet's
    // own lower-left corner is then at (500 - 42000, -500) = (-41500, -500).
    const double r = kSheetMargin, b = kSheetMargin;
    drawing.polyline({{r, -b}, {r, kSheetHeight - b}, {r - kSheetWidth, kSheetHeight - b}, {r - kSheetWidth, -b}}, {},
                     true);
    drawing.polyline({{0, 0}, {0, kInnerHeight}, {-kInnerWidth, kInnerHeight}, {-kInnerWidth, 0}}, {}, true,
                     kBorderWidth);
    drawing.drawIntoModelSpace();
}

// Head-end symbols in a column, each with its type name, joined to a bus
// that leaves towards the field devices.
void drawHeadEnd(ContentDrawing& drawing, const std::vector<int>& types, const SymbolLibrary& symbols,
                 const FigurePainter& painter)
{
    if (types.empty())
        return;
    const double x = 6500.0, busX = 9500.0, top = 22000.0, step = 3200.0;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const SymbolLibrary::Entry* entry = symbols.find(types[i]);
        // A head-end type without a symbol stops the run, unlike in the legend, where the row is
        // drawn without one.
        if (!entry)
            throw std::runtime_error("no device type " + std::to_string(types[i]) + " for a template");
        const double y = top - static_cast<double>(i) * step;
        // At factor 2 the 600-wide "rect" outline reaches 600 to each side, which is where the
        // connecting line below starts.
        painter.paint(drawing, entry->items, cad::Point2d(x, y), 2.0);
        drawing.text(entry->typeName, cad::Point2d(x, y - 650.0), 300.0, L"tc");
        drawing.line(cad::Point2d(x + 600.0, y), cad::Point2d(busX, y));
    }
    // The early return for an empty list keeps the unsigned size() - 1 from wrapping. Three types
    // give 22000 - 2 * 3200 = 15600, so the outgoing line leaves at 18800.
    const double bottom = top - static_cast<double>(types.size() - 1) * step;
    drawing.line(cad::Point2d(busX, top), cad::Point2d(busX, bottom));
    const double mid = (top + bottom) / 2;
    drawing.line(cad::Point2d(busX, mid), cad::Point2d(17000.0, mid));
    drawing.text(L"至现场设备", cad::Point2d(17200.0, mid), 300.0, L"ml");
}

// The legend: every device type of the sub-system with its symbol.
void drawLegend(ContentDrawing& drawing, int subSystem, const SymbolLibrary& symbols, const FigurePainter& painter)
{
    std::vector<CDeviceType> types;
    CDeviceTypeUtil::AddSubSystemDeviceTypes(subSystem, types);
    const double left = 20000.0, right = 28000.0, split = 22500.0, top = 25500.0, row = 1100.0;
    drawing.text(L"图例", cad::Point2d((left + right) / 2, top + 600.0), 450.0, L"mc");
    // One row more than there are types, for the heading: five types end at 25500 - 6 * 1100 =
    // 18900.
    const double bottom = top - row * static_cast<double>(types.size() + 1);
    drawing.rectangle(cad::Point2d(left, bottom), cad::Point2d(right, top));
    drawing.line(cad::Point2d(split, top), cad::Point2d(split, bottom));
    drawing.text(L"图例", cad::Point2d((left + split) / 2, top - row / 2), 300.0, L"mc");
    drawing.text(L"设备类型", cad::Point2d((split + right) / 2, top - row / 2), 300.0, L"mc");
    for (std::size_t i = 0; i < types.size(); ++i) {
        // The upper edge of the type's row. The first is 24400, one row below the top, which
        // leaves the heading row free; symbol and name are centred half a row lower.
        const double y = top - row * static_cast<double>(i + 1);
        drawing.line(cad::Point2d(left, y), cad::Point2d(right, y));
        if (const SymbolLibrary::Entry* entry = symbols.find(types[i].m_nCode))
            painter.paint(drawing, entry->items, cad::Point2d((left + split) / 2, y - row / 2), 1.4);
        drawing.text(types[i].m_strName, cad::Point2d(split + 300.0, y - row / 2), 300.0, L"ml");
    }
}

} // namespace

void TemplateWriter::write(const SeedCatalog& seed, const ContentSource& source, const SymbolLibrary& symbols,
                           const FigurePainter& painter, GeneratedFiles& files)
{
    for (const SeedTemplate& row : seed.templates()) {
        ContentDrawing drawing;
        drawing.useLayer(L"0", 7);
        drawing.useColor(0);
        defineFrameBlock(drawing, source, painter);
        wchar_t number[16];
        // Pads to two digits: id 7 gives XT-07 and id 100 gives XT-100.
        std::swprintf(number, 16, L"XT-%02d", row.id);
        // The block's origin goes to (41500, 500), which cancels the shift inside the block and
        // puts the sheet's lower-left corner at (0, 0).
        drawing.insert(kFrameBlockName, cad::Point2d(kSheetWidth - kSheetMargin, kSheetMargin), 1.0, 0.0,
                       {{L"PROJECTNAME", L"项目名称"}, {L"FASCIDENAME", L"弱电系统图"},
                        {L"DRAWINGNAME", row.name}, {L"DRAWINGNUM", number}});
        const double contentLeft = kSheetLeftMargin, contentRight = kSheetWidth - kSheetMargin - kTitleReserve;
        drawing.text(row.name, cad::Point2d((contentLeft + contentRight) / 2, 27600.0), 900.0, L"mc");
        // A row whose name has no content still yields a file, with frame and title alone.
        if (const ContentSource::TemplateContent* content = source.templateContent(row.name)) {
            drawHeadEnd(drawing, content->headTypes, symbols, painter);
            painter.paint(drawing, content->items);
            if (content->subSystem > 0)
                drawLegend(drawing, content->subSystem, symbols, painter);
        }
        drawing.setBase(cad::Point3d(0.0, 0.0, 0.0));
        std::wstring file = row.fileName;
        const auto dot = file.rfind(L'.');
        // Replaces what follows the last dot, so "a.b.dwg" becomes "a.b.dxf"; a name without a dot
        // just gains the extension.
        file = L"Block/DrawingTemplate/" + (dot == std::wstring::npos ? file : file.substr(0, dot)) + L".dxf";
        if (!drawing.save(files.pathOf(file)))
            throw std::runtime_error("cannot write " + cad::toUtf8(file));
        // Recorded after a successful save, so a drawing that failed to save is not listed.
        files.record(file);
    }
}
