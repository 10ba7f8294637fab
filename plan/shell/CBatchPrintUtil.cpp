/*
 * Finds a medium of a device that fits a given size and plots a window of the drawing on it. The
 * work is done on a copy of the active layout's plot settings, so the device, medium and scale
 * chosen here are not written to the layout. CheckPaperMedia tests one named medium and
 * FindPaperMedia goes through the device's list; both also tell whether the sheet has to be
 * turned. PlotWindow takes that medium and turn, completes the settings and drives the plot engine
 * through a single page. These three hold the document lock while they run.
 */
#include "plan/shell/CBatchPrintUtil.h"

#include "common/drawing/CDocumentUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Layout.h"
#include "host/database/ObjectGuard.h"
#include "host/database/PlotSettings.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/graphics/PlotEngine.h"
#include "host/graphics/PlotInfo.h"
#include "host/graphics/PlotInfoValidator.h"
#include "host/graphics/PlotPageInfo.h"
#include "host/graphics/PlotProgressDialog.h"
#include "host/graphics/PlotSettingsValidator.h"
#include "host/ui/MessageBox.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kBatchPrintTolerance = 1.0;

// The current document locked for as long as it lives.
class BatchPrintDocLock {
public:
    // The document is remembered, so the one unlocked is the one that was locked even if another
    // has become current.
    BatchPrintDocLock() : m_doc(cad::DocumentManager::instance().curDocument())
    {
        if (m_doc)
            cad::DocumentManager::instance().lockDocument(m_doc);
    }
    ~BatchPrintDocLock()
    {
        if (m_doc)
            cad::DocumentManager::instance().unlockDocument(m_doc);
    }
    BatchPrintDocLock(const BatchPrintDocLock&) = delete;
    BatchPrintDocLock& operator=(const BatchPrintDocLock&) = delete;

private:
    cad::Document* m_doc;
};

// A copy of the active layout's plot settings, with the layout's id; null
// when the layout cannot be read.
std::unique_ptr<cad::PlotSettings> BatchPrintActiveSettings(cad::ObjectId& layoutId)
{
    cad::Database* db = cad::DocumentManager::instance().curDocument()
                            ? cad::DocumentManager::instance().curDocument()->database()
                            : nullptr;
    if (!db)
        return nullptr;
    {
        // The inner block closes the space record before the layout is opened; only the layout's
        // id is carried out of it.
        cad::ObjectGuard<cad::BlockTableRecord> space(db->currentSpaceId(), cad::OpenMode::forRead);
        if (!space)
            return nullptr;
        layoutId = space->getLayoutId();
    }
    cad::ObjectGuard<cad::Layout> layout(layoutId, cad::OpenMode::forRead);
    if (!layout)
        return nullptr;
    return cad::copyOfPlotSettings(*layout.object());
}

// The settings on the device, unturned, with its lists refreshed.
std::unique_ptr<cad::PlotSettings> BatchPrintDeviceSettings(const std::wstring& device)
{
    cad::ObjectId layoutId;
    auto settings = BatchPrintActiveSettings(layoutId);
    if (!settings)
        return nullptr;
    cad::PlotSettingsValidator* validator = cad::plotSettingsValidator();
    // The copy brings the layout's own rotation along; it is reset here, and PlotWindow sets the
    // turn on its own copy.
    validator->setPlotRotation(settings.get(), cad::PlotSettings::PlotRotation::deg0);
    const cad::Status status = validator->setPlotCfgName(settings.get(), device);
    // Refreshed after the device is set, so that the media names listed and accepted afterwards
    // are that device's.
    validator->refreshLists(settings.get());
    // The status of setting the device decides, not the refresh. The move is needed because a
    // unique_ptr cannot be copied into the result of the conditional.
    return status == cad::Status::ok ? std::move(settings) : nullptr;
}

bool BatchPrintMatches(const cad::PlotSettings& settings, double width, double height, bool& turned)
{
    double paperWidth = 0.0;
    double paperHeight = 0.0;
    settings.getPlotPaperSize(paperWidth, paperHeight);
    return CBatchPrintUtil::MatchesPaperSize(paperWidth, paperHeight, width, height, turned);
}

cad::PlotProgressDialog* BatchPrintProgressDialog()
{
    using Id = cad::PlotProgressDialog::MessageId;
    // Set up for one sheet, as PlotWindow plots a single page per call. The caller owns the dialog
    // and holds it in a unique_ptr.
    cad::PlotProgressDialog* progress = cad::createPlotProgressDialog(nullptr, false, 1, {}, true);
    progress->setPlotMsgString(Id::dialogTitle, L"Plot API Progress");
    progress->setPlotMsgString(Id::cancelJobButton, L"Cancel Job");
    progress->setPlotMsgString(Id::cancelSheetButton, L"Cancel Sheet");
    progress->setPlotMsgString(Id::jobProgressCaption, L"Job Progress");
    progress->setPlotMsgString(Id::sheetProgressCaption, L"Sheet Progress");
    progress->setPlotProgressRange(0, 100);
    progress->onBeginPlot();
    progress->setIsVisible(true);
    return progress;
}

// One page of the validated plot info, every step checked; the engine is
// left between plots whatever failed.
bool BatchPrintRunEngine(cad::PlotEngine& engine, cad::PlotProgressDialog& progress, const cad::PlotInfo& info)
{
    bool ok = engine.beginPlot(&progress) == cad::Status::ok;
    // False when beginPlot failed as well, so the document steps below run only inside a document
    // that was really begun.
    const bool inDocument =
        ok && engine.beginDocument(info, CDocumentUtil::GetCurFileName(), 1, false) == cad::Status::ok;
    if (inDocument) {
        progress.onBeginSheet();
        progress.setSheetProgressRange(0, 100);
        progress.setSheetProgressPos(0);
        cad::PlotPageInfo page;
        // The chain stops at the first failing step; if beginPage fails, for instance, neither the
        // graphics nor endPage is attempted.
        ok = engine.beginPage(page, info, true) == cad::Status::ok &&
             engine.beginGenerateGraphics() == cad::Status::ok && engine.endGenerateGraphics() == cad::Status::ok &&
             engine.endPage() == cad::Status::ok;
        progress.setSheetProgressPos(100);
        progress.onEndSheet();
        progress.setPlotProgressPos(100);
        // The call stands left of the && so that the document is ended even when a page step has
        // failed; the earlier failure still makes the result false.
        ok = engine.endDocument() == cad::Status::ok && ok;
    }
    // Needed when beginPlot succeeded and beginDocument did not: ok is still true at that point
    // and has to become false.
    ok = inDocument && ok;
    // Also reached when the document could not be begun, so a plot that is still open is ended on
    // that path too.
    if (engine.isBusy())
        ok = engine.endPlot() == cad::Status::ok && ok;
    return ok;
}

} // namespace

CBatchPrintUtil::~CBatchPrintUtil() = default;

bool CBatchPrintUtil::MatchesPaperSize(double dPaperWidth, double dPaperHeight, double dWidth, double dHeight,
                                       bool& bTurned)
{
    // The unturned fit is tested first, so a nearly square sheet that fits both ways is not
    // turned. When neither way fits, bTurned keeps the value it came with.
    if (std::abs(dPaperWidth - dWidth) < kBatchPrintTolerance && std::abs(dPaperHeight - dHeight) < kBatchPrintTolerance) {
        bTurned = false;
        return true;
    }
    // Width and height change places: a sheet of 420 by 594 fits paper of 594 by 420 when turned.
    if (std::abs(dPaperWidth - dHeight) < kBatchPrintTolerance && std::abs(dPaperHeight - dWidth) < kBatchPrintTolerance) {
        bTurned = true;
        return true;
    }
    return false;
}

bool CBatchPrintUtil::CheckPaperMedia(const std::wstring& strDevice, double dWidth, double dHeight,
                                      const std::wstring& strMedia, bool& bTurned)
{
    BatchPrintDocLock lock;
    auto settings = BatchPrintDeviceSettings(strDevice);
    // The order matters: the settings must exist, and the medium must be accepted before its paper
    // size is compared. Otherwise the size read would be that of the medium set before.
    return settings &&
           cad::plotSettingsValidator()->setCanonicalMediaName(settings.get(), strMedia) == cad::Status::ok &&
           BatchPrintMatches(*settings, dWidth, dHeight, bTurned);
}

bool CBatchPrintUtil::FindPaperMedia(const std::wstring& strDevice, double dWidth, double dHeight,
                                     std::wstring& strMedia, bool& bTurned)
{
    BatchPrintDocLock lock;
    auto settings = BatchPrintDeviceSettings(strDevice);
    if (!settings)
        return false;
    cad::PlotSettingsValidator* validator = cad::plotSettingsValidator();
    // The first medium in the device's own order that fits either way wins; strMedia is written
    // only then. Each name is set on the same copy, since the paper size is read from the settings
    // and not from the name.
    for (const std::wstring& media : validator->canonicalMediaNameList(settings.get())) {
        validator->setCanonicalMediaName(settings.get(), media);
        if (BatchPrintMatches(*settings, dWidth, dHeight, bTurned)) {
            strMedia = media;
            return true;
        }
    }
    return false;
}

bool CBatchPrintUtil::PlotWindow(const std::wstring& strDevice, const std::wstring& strMedia,
                                 const cad::Extents3d& extents, bool bTurned, double dScale)
{
    BatchPrintDocLock lock;
    cad::ObjectId layoutId;
    auto settings = BatchPrintActiveSettings(layoutId);
    if (!settings)
        return false;
    cad::PlotSettingsValidator* validator = cad::plotSettingsValidator();
    using Rotation = cad::PlotSettings::PlotRotation;
    // Uses the turn reported by the media check, so extents and bTurned must belong to the same
    // frame.
    validator->setPlotRotation(settings.get(), bTurned ? Rotation::deg90 : Rotation::deg0);
    // The layout's own scale (1:1 on a plan drawn in millimetres) would show
    // a few hundred units about the frame's centre: a blank page.
    if (validator->setPlotCfgName(settings.get(), strDevice) != cad::Status::ok ||
        validator->setCanonicalMediaName(settings.get(), strMedia) != cad::Status::ok ||
        validator->setCustomPrintScale(settings.get(), 1.0, dScale) != cad::Status::ok)
        return false;
    validator->setPlotCentered(settings.get(), true);
    // The window area is given before the plot type is switched to window, which relies on it.
    validator->setPlotWindowArea(settings.get(), extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x,
                                 extents.maxPoint().y);
    validator->setPlotType(settings.get(), cad::PlotSettings::PlotType::window);

    cad::PlotEngine* engine = nullptr;
    // The refusals above come before the engine is created, so they have nothing to destroy.
    if (cad::PlotFactory::createPublishEngine(engine) != cad::Status::ok || !engine) {
        cad::MessageBox::show(L"Plot Engine is Busy...");
        return false;
    }
    std::unique_ptr<cad::PlotProgressDialog> progress(BatchPrintProgressDialog());
    cad::PlotInfo info;
    info.setLayout(layoutId);
    // The overrides apply to this plot only. The info is handed a plain pointer, and settings
    // keeps ownership until the function ends, after the engine has finished.
    info.setOverrideSettings(settings.get());
    cad::PlotInfoValidator infoValidator;
    infoValidator.setMediaMatchingPolicy(2);
    // The engine runs only on validated info. The result is kept rather than returned at once, so
    // that the progress dialog is ended and the engine destroyed after a failure as well.
    const bool ok = infoValidator.validate(info) == cad::Status::ok && BatchPrintRunEngine(*engine, *progress, info);
    progress->onEndPlot();
    engine->destroy();
    return ok;
}
