/*
 * Records what a plot tells it and passes each call on to the callback as a report. State is
 * stored before the report goes out, so a callback that asks the dialog already sees the new
 * value. The callback runs inside the call, and the plot goes on once it returns.
 */
#include "host/graphics/PlotProgressDialog.h"

namespace cad {

using ReportKind = PlotProgressReport::Kind;

PlotProgressDialog::PlotProgressDialog(bool preview, int sheets, Callback callback, bool showCancelSheetButton)
    : preview_(preview), sheets_(sheets), callback_(std::move(callback)), cancelSheetButton_(showCancelSheetButton)
{
}

void PlotProgressDialog::report(ReportKind kind, int value, int upper, const std::wstring& text)
{
    // Calling an empty std::function throws, so a dialog without a callback only records.
    if (callback_)
        callback_(PlotProgressReport{kind, value, upper, text});
}

bool PlotProgressDialog::setPlotMsgString(MessageId id, const std::wstring& text)
{
    messages_[id] = text;
    report(ReportKind::message, static_cast<int>(id), 0, text);
    return true;
}

std::wstring PlotProgressDialog::plotMsgString(MessageId id) const
{
    // Looks up without adding an entry; a message that was never set reads as empty text.
    const auto it = messages_.find(id);
    return it == messages_.end() ? std::wstring() : it->second;
}

void PlotProgressDialog::setIsVisible(bool visible)
{
    visible_ = visible;
    report(ReportKind::visible, visible ? 1 : 0);
}

bool PlotProgressDialog::onBeginPlot()
{
    report(ReportKind::beginPlot);
    return true;
}

bool PlotProgressDialog::onEndPlot()
{
    report(ReportKind::endPlot);
    return true;
}

bool PlotProgressDialog::onBeginSheet()
{
    // Each sheet starts uncancelled, so cancelling one sheet does not carry over to the next. The
    // cancel flag of the whole plot is left alone here.
    sheetCancelled_ = false;
    report(ReportKind::beginSheet);
    return true;
}

bool PlotProgressDialog::onEndSheet()
{
    report(ReportKind::endSheet);
    return true;
}

// The range is only reported, not kept, and positions set later are not clamped to it.
void PlotProgressDialog::setPlotProgressRange(int lower, int upper) { report(ReportKind::plotRange, lower, upper); }

void PlotProgressDialog::setPlotProgressPos(int position)
{
    plotPos_ = position;
    report(ReportKind::plotPosition, position);
}

void PlotProgressDialog::setSheetProgressRange(int lower, int upper) { report(ReportKind::sheetRange, lower, upper); }

void PlotProgressDialog::setSheetProgressPos(int position)
{
    sheetPos_ = position;
    report(ReportKind::sheetPosition, position);
}

void PlotProgressDialog::onFileWritten(const std::wstring& path) { report(ReportKind::fileWritten, 0, 0, path); }

PlotProgressDialog* createPlotProgressDialog(void*, bool preview, int sheets, PlotProgressDialog::Callback callback,
                                             bool showCancelSheetButton)
{
    return new PlotProgressDialog(preview, sheets, std::move(callback), showCancelSheetButton);
}

} // namespace cad
