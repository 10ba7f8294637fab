/*
 * Runs a plot as a strict sequence of steps: plot, document, page, graphics, and the matching ends
 * in reverse. state_ records the step reached, and a call out of order returns invalidInput
 * without changing anything. beginGenerateGraphics does the drawing, onto a surface that a PDF
 * document keeps for all its pages and a PNG document replaces for each page. Files are therefore
 * written in endPage for PNG and in endDocument for PDF, unless no entity shows. plotToFile runs
 * the whole sequence for a single page.
 */
#include "host/graphics/PlotEngine.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/Layout.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/graphics/GiHitTester.h"
#include "host/graphics/PlotDevice.h"
#include "host/graphics/PlotInfo.h"
#include "host/graphics/PlotPageInfo.h"
#include "host/graphics/PlotProgressDialog.h"
#include "host/graphics/PlotSettingsValidator.h"
#include "host/graphics/RenderSurface.h"
#include "host/graphics/ViewTransform.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"

#include <set>

namespace cad {

namespace {

using Units = PlotSettings::PlotPaperUnits;

// The engine handed out by PlotFactory, or null. It blocks a second one until the destructor
// clears it.
PlotEngine* g_engine = nullptr;

// Units other than inches count as 1, so pixel sizes pass through unchanged.
double mmPer(Units units) { return units == Units::inches ? 25.4 : 1.0; }

// The page's size, scale, rotation and area from the plot settings.
RenderOptions pageOptions(const PlotSettings& s, const PlotDevice& device)
{
    RenderOptions o;
    o.format = device.format();
    o.dpi = PlotDevice::kRasterDpi;
    o.plotting = true;
    o.lineweights = s.printLineweights();
    o.centered = s.plotCentered();
    o.rotation = static_cast<int>(s.plotRotation());
    o.margin = 0.0;
    double w = 0.0, h = 0.0;
    s.getPlotPaperSize(w, h);
    double paperUnitsPerDrawingUnit = 0.0;
    if (s.useStandardScale())
        paperUnitsPerDrawingUnit = PlotSettingsValidator::standardScale(s.stdScaleType());
    else {
        double num = 0.0, den = 0.0;
        s.getCustomPrintScale(num, den);
        // A custom scale of 1 to 50 gives 0.02; a zero or negative denominator gives 0 instead of
        // a division.
        paperUnitsPerDrawingUnit = den > 0.0 ? num / den : 0.0;
    }
    if (s.plotPaperUnits() == Units::pixels) {
        o.width = static_cast<int>(w);
        o.height = static_cast<int>(h);
        // The scale is kept in millimetres per drawing unit in both branches. Here it comes in as
        // pixels per drawing unit, so it is divided by the device units per millimetre.
        o.scale = paperUnitsPerDrawingUnit / o.unitsPerMm();
    } else {
        // Paper of 11 x 8.5 inches becomes 279.4 x 215.9 mm, and a scale of 0.5 inch per unit
        // becomes 12.7 mm per unit.
        o.paperWidth = w * mmPer(s.plotPaperUnits());
        o.paperHeight = h * mmPer(s.plotPaperUnits());
        o.scale = paperUnitsPerDrawingUnit * mmPer(s.plotPaperUnits());
    }
    return o;
}

// The part of the layout's block a plot shows.
Extents2d plotArea(const PlotSettings& s, const Layout& layout, ObjectId blockId, bool paperSpace)
{
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    switch (s.plotType()) {
    case PlotSettings::PlotType::window:
        s.getPlotWindowArea(xmin, ymin, xmax, ymax);
        return Extents2d(Point2d(xmin, ymin), Point2d(xmax, ymax));
    case PlotSettings::PlotType::limits: return Extents2d(layout.getLimitsMin(), layout.getLimitsMax());
    case PlotSettings::PlotType::layout:
        if (paperSpace) {
            double w = 0, h = 0;
            s.getPlotPaperSize(w, h);
            const double k = mmPer(s.plotPaperUnits());
            const Point2d o = s.getPlotOrigin();
            // The sheet moved back by the plot origin: 420 x 297 mm with origin (5, 5) covers (-5,
            // -5) to (415, 292).
            return Extents2d(Point2d(-o.x, -o.y), Point2d(w * k - o.x, h * k - o.y));
        }
        // Model space has no sheet, so a layout plot there shows the block's extents.
        [[fallthrough]];
    default: {
        const Extents3d e = DrawingRenderer::blockExtents(blockId);
        // An empty block has no usable extents; the unit square keeps the area from being empty.
        if (e.isEmpty())
            return Extents2d(Point2d(0, 0), Point2d(1, 1));
        return Extents2d(e.minPoint().convert2d(), e.maxPoint().convert2d());
    }
    }
}

// An entity that a plot shows at all: visible, on a layer that is on,
// thawed and plotted.
bool isPlotted(const Entity& entity)
{
    if (entity.visibility() == Visibility::invisible)
        return false;
    const auto* layer = LayerTableRecord::cast(entity.layerId().object());
    // An entity whose layer cannot be resolved counts as plotted.
    return !layer || (!layer->isOff() && !layer->isFrozen() && layer->isPlottable());
}

// How many of the block's entities draw something on the paper of the
// page: a plot whose area misses the drawing (a window plotted at a scale
// that puts it beside the paper, say) shows none.
std::size_t entitiesOnPaper(const BlockTableRecord& block, const ViewTransform& view, const RenderOptions& options)
{
    // The test is made in device coordinates, with the paper as the window, so scale, rotation and
    // margins in the view are already taken into account.
    const Point2d paperMin(0.0, 0.0);
    const Point2d paperMax(options.deviceWidth(), options.deviceHeight());
    std::size_t shown = 0;
    for (ObjectId id : block.entityIds()) {
        const auto* entity = Entity::cast(id.object());
        if (entity && isPlotted(*entity) &&
            GiHitTester::crossesWindow(entity, paperMin, paperMax, view.worldToDevice()))
            ++shown;
    }
    return shown;
}

// The documents that jobs not to a file wrote next to their drawings in this
// session: a later job takes the next free numbered name instead, so a batch
// of jobs on one drawing keeps a file per job.
std::set<std::wstring>& sessionDocumentPaths()
{
    static std::set<std::wstring> paths;
    return paths;
}

std::wstring unwrittenDocumentPath(const std::wstring& path)
{
    std::set<std::wstring>& taken = sessionDocumentPaths();
    std::wstring candidate = path;
    const auto dot = path.rfind(L'.');
    // With plan.pdf taken the next names are plan-2.pdf and plan-3.pdf. The path must contain a
    // dot, which withExtension guarantees. The name is reserved at once, before anything is
    // written.
    for (int number = 2; taken.contains(candidate); ++number)
        candidate = path.substr(0, dot) + L"-" + std::to_wstring(number) + path.substr(dot);
    taken.insert(candidate);
    return candidate;
}

std::wstring withExtension(const std::wstring& name, const std::wstring& ext)
{
    const auto slash = name.find_last_of(L"/\\");
    const auto dot = name.rfind(L'.');
    // A dot counts as an extension only after the last separator: "v1.2/plan" becomes
    // "v1.2/plan.pdf", while "plan.dwg" becomes "plan.pdf".
    const bool hasExt = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
    return (hasExt ? name.substr(0, dot) : name) + ext;
}

} // namespace

PlotEngine::PlotEngine() = default;

PlotEngine::~PlotEngine()
{
    if (g_engine == this)
        g_engine = nullptr;
}

Status PlotEngine::beginPlot(PlotProgressDialog* progress)
{
    if (state_ != State::idle)
        return Status::invalidInput;
    // May be null; it is not owned and has to live until endPlot.
    progress_ = progress;
    written_.clear();
    state_ = State::plotting;
    return Status::ok;
}

Status PlotEngine::beginDocument(const PlotInfo& info, const std::wstring& documentName, int, bool plotToFile,
                                 const std::wstring& fileName)
{
    if (state_ != State::plotting)
        return Status::invalidInput;
    // The device is looked up before any member changes, so a failed call leaves the engine ready
    // for another beginDocument.
    const PlotSettings* s = info.validatedSettings();
    const PlotDevice* device = s ? PlotDevice::find(s->getPlotCfgName()) : nullptr;
    if (!device)
        return Status::invalidPlotInfo;
    // A file name given for plotting to file is used as it stands, extension included, and may be
    // used again by a later job. Other jobs get a name made from the document's, or from "Plot"
    // when that is empty.
    if (plotToFile && !fileName.empty())
        outputPath_ = resolvePath(fileName);
    else
        outputPath_ = unwrittenDocumentPath(withExtension(
            documentName.empty() ? std::wstring(L"Plot") : resolvePath(documentName), device->extension()));
    pdf_ = device->format() == RenderFormat::pdf;
    pages_ = 0;
    shownInDocument_ = 0;
    state_ = State::inDocument;
    return Status::ok;
}

Status PlotEngine::beginPage(PlotPageInfo& pageInfo, const PlotInfo& info, bool)
{
    if (state_ != State::inDocument)
        return Status::invalidInput;
    if (!info.isValidated() || !Layout::cast(info.layout().object()))
        return Status::invalidPlotInfo;
    // Only the addresses are kept, so both objects must live until beginGenerateGraphics has run.
    pageInfo_ = &info;
    pageReport_ = &pageInfo;
    state_ = State::inPage;
    return Status::ok;
}

Status PlotEngine::beginGenerateGraphics()
{
    if (state_ != State::inPage)
        return Status::invalidInput;
    const PlotSettings& s = *pageInfo_->validatedSettings();
    const auto* layout = Layout::cast(pageInfo_->layout().object());
    const PlotDevice* device = PlotDevice::find(s.getPlotCfgName());
    if (!layout || !device)
        return Status::invalidPlotInfo;
    RenderOptions options = pageOptions(s, *device);
    const ObjectId blockId = layout->getBlockTableRecordId();
    const auto* block = BlockTableRecord::cast(blockId.object());
    if (!block)
        return Status::invalidPlotInfo;
    options.useWindow = true;
    options.window = plotArea(s, *layout, blockId, !block->isModelSpace());
    // The first page creates the surface. A later PDF page is added to it with nextPage; for PNG,
    // endPage has dropped it, so a new one is created.
    if (!surface_)
        surface_ = std::make_unique<RenderSurface>(options);
    else if (!surface_->nextPage(options))
        return Status::invalidInput;
    if (!surface_->isValid())
        return Status::invalidInput;
    const ViewTransform view = DrawingRenderer::viewFor(options, Extents3d());
    DrawingRenderer::drawBlock(surface_->context(), blockId, view, options, blockId.database());
    // Counts with the same view and options the block was drawn with, so the count fits the
    // picture. endPage uses the page's count, endDocument the document's sum.
    pageShown_ = entitiesOnPaper(*block, view, options);
    shownInDocument_ += pageShown_;
    pageReport_->setEntityCount(pageShown_);
    state_ = State::generating;
    return Status::ok;
}

Status PlotEngine::endGenerateGraphics()
{
    if (state_ != State::generating)
        return Status::invalidInput;
    state_ = State::generated;
    return Status::ok;
}

std::wstring PlotEngine::pagePath() const
{
    // pages_ counts the finished pages, so the first page gets plan.png and the second, with
    // pages_ at 1, plan-2.png.
    if (pages_ == 0)
        return outputPath_;
    const auto dot = outputPath_.rfind(L'.');
    return outputPath_.substr(0, dot) + L"-" + std::to_wstring(pages_ + 1) + outputPath_.substr(dot);
}

Status PlotEngine::endPage()
{
    if (state_ != State::generated)
        return Status::invalidInput;
    Status s = Status::ok;
    if (!pdf_) {
        std::string bytes;
        // PNG is judged page by page: a page showing no entity yields invalidExtents and no file,
        // while its neighbours are still written.
        s = pageShown_ == 0 ? refuseBlankOutput() : surface_->finish(nullptr, &bytes);
        if (s == Status::ok)
            s = writeOutput(bytes, pagePath());
        surface_.reset();
    }
    // Counted even when the page failed or was blank, so file numbers follow page positions: after
    // a blank second page the third is still plan-3.png. The state also returns to inDocument, so
    // further pages can follow.
    ++pages_;
    state_ = State::inDocument;
    return s;
}

Status PlotEngine::endDocument()
{
    if (state_ != State::inDocument)
        return Status::invalidInput;
    Status s = Status::ok;
    // Without a surface no page was drawn, and the document ends with ok and no file. A PDF is
    // refused only if all its pages are blank; blank pages among others stay in it.
    if (pdf_ && surface_) {
        std::string bytes;
        s = shownInDocument_ == 0 ? refuseBlankOutput() : surface_->finish(nullptr, &bytes);
        if (s == Status::ok)
            s = writeOutput(bytes, outputPath_);
    }
    // Dropped on failure too, so the next document starts with a surface of its own.
    surface_.reset();
    state_ = State::plotting;
    return s;
}

Status PlotEngine::endPlot()
{
    if (state_ != State::plotting)
        return Status::invalidInput;
    state_ = State::idle;
    progress_ = nullptr;
    return Status::ok;
}

Status PlotEngine::writeOutput(const std::string& bytes, const std::wstring& path)
{
    if (!writeFileAtomically(path, bytes))
        return Status::fileAccessErr;
    // Recorded and announced only after the write succeeded, so written_ lists files that were
    // really produced since beginPlot.
    written_.push_back(path);
    printToCommandLine(L"\nPlot written to " + path + L".");
    if (progress_)
        progress_->onFileWritten(path);
    return Status::ok;
}

Status PlotEngine::refuseBlankOutput() const
{
    printToCommandLine(L"\nNothing plotted: no entity shows on the paper; no file written.");
    return Status::invalidExtents;
}

// The engine must come from new, as PlotFactory makes it, and no pointer to it may be used
// afterwards.
void PlotEngine::destroy() { delete this; }

Status PlotFactory::createPublishEngine(PlotEngine*& engine)
{
    engine = nullptr;
    if (g_engine)
        return Status::failure;
    g_engine = new PlotEngine();
    engine = g_engine;
    return Status::ok;
}

Status plotToFile(const PlotInfo& info, const std::wstring& fileName, PlotProgressDialog* progress)
{
    PlotEngine* engine = nullptr;
    if (const Status s = PlotFactory::createPublishEngine(engine); s != Status::ok)
        return s;
    if (progress) {
        progress->setPlotProgressRange(0, 100);
        progress->onBeginPlot();
        progress->setIsVisible(true);
    }
    PlotPageInfo page;
    Status s = engine->beginPlot(progress);
    // The file name also serves as document name; if it is empty, beginDocument falls back to
    // "Plot" with the device's extension.
    if (s == Status::ok)
        s = engine->beginDocument(info, fileName, 1, true, fileName);
    if (s == Status::ok) {
        if (progress) {
            progress->onBeginSheet();
            progress->setSheetProgressRange(0, 100);
            progress->setSheetProgressPos(0);
        }
        s = engine->beginPage(page, info, true);
        if (s == Status::ok)
            s = engine->beginGenerateGraphics();
        if (s == Status::ok)
            s = engine->endGenerateGraphics();
        if (s == Status::ok)
            s = engine->endPage();
        if (progress) {
            progress->setSheetProgressPos(100);
            progress->onEndSheet();
            progress->setPlotProgressPos(100);
        }
        // Called even after a failed page, but its status counts only if nothing failed before, so
        // the caller sees the first error.
        const Status end = engine->endDocument();
        if (s == Status::ok)
            s = end;
    }
    engine->endPlot();
    if (progress)
        progress->onEndPlot();
    // Reached on every path once the engine exists. Without it g_engine would stay set and
    // createPublishEngine would refuse all later plots.
    engine->destroy();
    return s;
}

} // namespace cad
