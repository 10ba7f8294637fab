/*
 * Fills the sample project folder. It copies the project files and the database, then generates
 * the plan, the legend table and the port configuration from the seed. The legend's drawing is
 * used twice, saved as a file and rendered to a bitmap. Each file is recorded once it is written,
 * and an exception at any step leaves the later ones undone.
 */
#include "tools/appgen/SampleProjectWriter.h"

#include "host/graphics/Bitmap.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "tools/appgen/ContentDrawing.h"
#include "tools/appgen/FigurePainter.h"
#include "tools/appgen/GeneratedFiles.h"
#include "tools/appgen/PictureWriter.h"
#include "tools/appgen/SamplePlanWriter.h"
#include "tools/appgen/SeedCatalog.h"
#include "tools/appgen/SymbolLibrary.h"
#include "tools/appgen/TextFileStager.h"

#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

const wchar_t* const kSampleFolder = L"Samples/office/";
// The devices of the legend table, one per row.
constexpr int kLegendDevices[] = {106, 304, 405, 501, 1210};

// Heading and width, in drawing units, of one legend column; after the symbol column, the order
// must match the cells that writeLegend collects per device.
struct LegendColumn {
    const wchar_t* caption;
    double width;
};
constexpr LegendColumn kLegendColumns[] = {
    {L"图例", 1600.0}, {L"设备名称", 4600.0}, {L"单位", 1200.0}, {L"规格型号", 4600.0}, {L"备注", 4200.0}};
constexpr double kLegendRow = 1000.0;
constexpr double kLegendTextHeight = 350.0;

// A table drawn with lines and texts, the symbol of each device a block
// reference in the first column.
void writeLegend(const SeedCatalog& seed, const SymbolLibrary& symbols, const FigurePainter& painter,
                 GeneratedFiles& files)
{
    ContentDrawing drawing;
    drawing.useLayer(L"0", 7);
    drawing.useColor(256);
    double width = 0.0;
    for (const LegendColumn& c : kLegendColumns)
        width += c.width;
    // One row more than there are devices, for the captions: five devices give six rows and seven
    // horizontal lines.
    const int rows = static_cast<int>(std::size(kLegendDevices)) + 1;
    std::vector<std::vector<std::wstring>> cells;
    for (int id : kLegendDevices) {
        const SeedDevice* device = seed.device(id);
        if (!device)
            throw std::runtime_error("the legend's device " + std::to_string(id) + " is missing");
        // The id keeps the block names of devices with equal names apart. The name is also stored
        // as the row's first cell, from which the insert below takes it.
        const std::wstring block = device->name + L"_" + std::to_wstring(id);
        drawing.drawIntoBlock(block);
        painter.paint(drawing, symbols.find(device->typeId)->items);
        // Without this return, the next drawing calls would still go into the symbol's block.
        drawing.drawIntoModelSpace();
        cells.push_back({block, device->name, device->unit, device->spec, device->remark});
    }
    drawing.useLayer(L"图例表", 7);
    for (int r = 0; r <= rows; ++r)
        drawing.line(cad::Point2d(0, -r * kLegendRow), cad::Point2d(width, -r * kLegendRow));
    double x = 0.0;
    for (const LegendColumn& c : kLegendColumns) {
        drawing.line(cad::Point2d(x, 0), cad::Point2d(x, -rows * kLegendRow));
        drawing.text(c.caption, cad::Point2d(x + c.width / 2, -kLegendRow / 2), kLegendTextHeight, L"mc");
        x += c.width;
    }
    // The loop drew the left edge of each column; x has now reached the full width, for the
    // table's right edge.
    drawing.line(cad::Point2d(x, 0), cad::Point2d(x, -rows * kLegendRow));
    for (std::size_t r = 0; r < cells.size(); ++r) {
        // The middle of a row below the captions: the first device sits at -1500, between the
        // lines at -1000 and -2000.
        const double y = -(static_cast<double>(r) + 1.5) * kLegendRow;
        drawing.insert(cells[r][0], cad::Point2d(kLegendColumns[0].width / 2, y), 1.2);
        double left = kLegendColumns[0].width;
        for (std::size_t c = 1; c < std::size(kLegendColumns); ++c) {
            if (!cells[r][c].empty())
                drawing.text(cells[r][c], cad::Point2d(left + kLegendColumns[c].width / 2, y), kLegendTextHeight, L"mc");
            // Advances for empty cells too, so that a missing remark or specification does not
            // shift the texts after it.
            left += kLegendColumns[c].width;
        }
    }
    const std::wstring relative = std::wstring(kSampleFolder) + L"legend.dxf";
    if (!drawing.save(files.pathOf(relative)))
        throw std::runtime_error("cannot write the legend");
    files.record(relative);
    // Rendered from the drawing just saved, so the picture shows the same table as the file.
    PictureWriter::writeBitmap(PictureWriter::renderFitted(drawing, 720),
                               L"Resource/Bitmap/BatchImportDeviceSample.bmp", files);
}

// [FasMkDeviceDiDo]: the module's own counts and one key per fire-alarm
// device name, "DI,DO,ground".
void writeFasPortConfiguration(const SeedCatalog& seed, GeneratedFiles& files)
{
    std::wstring text = L"[FasMkDeviceDiDo]\n模块=" + seed.configValue(L"FAS模块DI数量") + L"," +
                        seed.configValue(L"FAS模块DO数量") + L",0\n";
    // Only devices of subsystem 1 get a key. A property that is not set counts as 0: a device with
    // just a DO数量 of 2 is written as "0,2,0".
    for (const SeedDevice& d : seed.devices())
        if (d.subSystem == 1)
            text += d.name + L"=" + d.property(L"DI数量", L"0") + L"," + d.property(L"DO数量", L"0") + L",0\n";
    const std::wstring relative = std::wstring(kSampleFolder) + L"FAS模块端口配置.dat";
    TextFileStager::writeGbkText(files.fsPathOf(relative), text);
    files.record(relative);
}

} // namespace

void SampleProjectWriter::write(const fs::path& sourceFolder, const fs::path& database, const SeedCatalog& seed,
                                const SymbolLibrary& symbols, const FigurePainter& painter, GeneratedFiles& files)
{
    const fs::path target = files.fsPathOf(kSampleFolder);
    // The folder must exist first, since copy_file does not create missing parents.
    fs::create_directories(target);
    for (const char* name : {"office.prj", "FileList.txt"}) {
        TextFileStager::stageFile(sourceFolder / name, target / name);
        files.record(kSampleFolder + cad::fromUtf8(name));
    }
    // Overwriting lets the generator run again over an existing folder. Later changes to the
    // source database do not reach this copy.
    fs::copy_file(database, target / "WeakCurrent.db", fs::copy_options::overwrite_existing);
    files.record(std::wstring(kSampleFolder) + L"WeakCurrent.db");
    SamplePlanWriter::write(sourceFolder / "building.json", seed, files);
    writeLegend(seed, symbols, painter, files);
    writeFasPortConfiguration(seed, files);
}
