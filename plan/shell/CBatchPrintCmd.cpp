/*
 * Lets the user pick frames, asks for device and scale in a dialog, and plots the frames one after
 * another. A frame that fails is counted and the batch goes on, with the total reported at the
 * end. The scale is kept in the settings file and offered again at the next run.
 */
#include "plan/shell/CBatchPrintCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "plan/shell/CBatchPrintUtil.h"
#include "plan/shell/CDrawingFrameUtil.h"
#include "plan/shell/CPlotDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CExtentUtility.h"

#include "common/base/CIniFile.h"

#include "host/base/TypedValue.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/Refusals.h"
#include "host/ui/ResourceScope.h"

namespace {

const wchar_t* const kBatchPrintSection = L"BatchPrint";
const wchar_t* const kBatchPrintScaleKey = L"Scale";
const wchar_t* const kBatchPrintBackgroundPlot = L"BACKGROUNDPLOT";

// Background plotting off while it lives, the earlier value back afterwards
// whatever happened in between.
class BatchPrintForegroundPlot {
public:
    BatchPrintForegroundPlot()
    {
        cad::TypedValue value;
        // If the variable cannot be read, m_nPrevious stays 0 and neither the constructor nor the
        // destructor sets it.
        if (cad::getVar(kBatchPrintBackgroundPlot, value) == cad::rt::normal)
            m_nPrevious = value.asInt16();
        if (m_nPrevious != 0)
            cad::setVar(kBatchPrintBackgroundPlot, cad::TypedValue(cad::rtype::int16, 0));
    }
    ~BatchPrintForegroundPlot()
    {
        if (m_nPrevious != 0)
            cad::setVar(kBatchPrintBackgroundPlot, cad::TypedValue(cad::rtype::int16, static_cast<int>(m_nPrevious)));
    }
    BatchPrintForegroundPlot(const BatchPrintForegroundPlot&) = delete;
    BatchPrintForegroundPlot& operator=(const BatchPrintForegroundPlot&) = delete;

private:
    std::int16_t m_nPrevious = 0;
};

// Said on the command line and counted: a run nobody watches does not end as
// if the sheets had been plotted.
void BatchPrintRefuse(const std::wstring& strText)
{
    cad::printToCommandLine(L"\n" + strText);
    cad::Refusals::report(L"BatchPrint: " + strText);
}

} // namespace

bool CBatchPrintCmd::SelectFrames(cad::ObjectIdArray& ids)
{
    return CDrawingFrameUtil::SelectFrames(L"\n选择多个图框:", ids);
}

bool CBatchPrintCmd::PlotFrame(const std::wstring& strDevice, const cad::ObjectId& frameId, double dScale)
{
    cad::Extents3d extents;
    if (!CExtentUtility::GetEntityExtents(frameId, extents))
        return false;
    // Size on paper at the plot scale: a frame 59400 by 42000 units at scale 100 needs 594 by 420.
    const double width = (extents.maxPoint().x - extents.minPoint().x) / dScale;
    const double height = (extents.maxPoint().y - extents.minPoint().y) / dScale;
    bool turned = false;
    // These two names are tried before the device's whole list is searched. A medium that fits but
    // fails to plot does not end the attempt; the next name and then the search still get their
    // turn.
    for (const wchar_t* media : {L"A2", L"A3"})
        if (CBatchPrintUtil::CheckPaperMedia(strDevice, width, height, media, turned) &&
            CBatchPrintUtil::PlotWindow(strDevice, media, extents, turned, dScale))
            return true;
    std::wstring media;
    if (!CBatchPrintUtil::FindPaperMedia(strDevice, width, height, media, turned)) {
        cad::printToCommandLine(cad::format(L"\n打印设备%s下未找到合适的纸张打印该尺寸(%.4lf, %.4lf),请先设置",
                                            strDevice.c_str(), width, height));
        return false;
    }
    return CBatchPrintUtil::PlotWindow(strDevice, media, extents, turned, dScale);
}

void CBatchPrintCmd::Execute()
{
    cad::ObjectIdArray frames;
    // A selection that did not come about ends the command quietly, whereas an empty one is
    // reported as a refusal below.
    if (!SelectFrames(frames))
        return;
    if (frames.empty()) {
        BatchPrintRefuse(L"没有选择图框实体!");
        return;
    }
    const CIniFile settings(CAppDirectoryUtility::GetIniFilePath());
    double scale = 100.0;
    settings.GetValueOfKey(kBatchPrintSection, kBatchPrintScaleKey, scale);

    CPlotDlg dialog;
    dialog.SetScale(scale);
    {
        // The module's resources are in force only while the dialog is up; the block ends before
        // the plotting starts.
        cad::ResourceScope resources(cad::thisModuleResources());
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
    }
    // Stored only after OK, so a cancelled dialog leaves the remembered scale alone.
    settings.SetValueOfKey(kBatchPrintSection, kBatchPrintScaleKey, dialog.GetScale(), 2);

    // Made after the dialog, so cancelling never touches the variable, and kept to the end of the
    // method so that it covers every frame and the final report.
    BatchPrintForegroundPlot foreground;
    int nNotPlotted = 0;
    for (const cad::ObjectId& frame : frames)
        if (!PlotFrame(dialog.GetDevice(), frame, dialog.GetScale()))
            ++nNotPlotted;
    if (nNotPlotted > 0)
        BatchPrintRefuse(cad::format(L"%d个图框未打印.", nNotPlotted));
}

void RunBatchPrint()
{
    RunPlanCommand<CBatchPrintCmd>();
}
