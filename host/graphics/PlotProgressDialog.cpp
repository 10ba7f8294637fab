#include "host/graphics/PlotProgressDialog.h"

namespace cad {

using Kind = PlotProgressReport::Kind;

PlotProgressDialog::PlotProgressDialog(bool preview, int sheets, Callback callback, bool showCancelSheetButton)
    : preview_(preview), sheets_(sheets), callback_(std::move(callback)), cancelSheetButton_(showCancelSheetButton)
{
}

void PlotProgressDialog::report(Kind kind, int value, int upper, const std::wstring& text)
{
    if (callback_)
        callback_(PlotProgressReport{kind, value, upper, text});
}

bool PlotProgressDialog::setPlotMsgString(MessageId id, const std::wstring& text)
{
    messages_[id] = text;
    report(Kind::message, static_cast<int>(id), 0, text);
    return true;
}

std::wstring PlotProgressDialog::plotMsgString(MessageId id) const
{
    const auto it = messages_.find(id);
    return it == messages_.end() ? std::wstring() : it->second;
}

void PlotProgressDialog::setIsVisible(bool visible)
{
    visible_ = visible;
    report(Kind::visible, visible ? 1 : 0);
}

bool PlotProgressDialog::onBeginPlot()
{
    report(Kind::beginPlot);
    return true;
}

bool PlotProgressDialog::onEndPlot()
{
    report(Kind::endPlot);
    return true;
}

bool PlotProgressDialog::onBeginSheet()
{
    sheetCancelled_ = false;
    report(Kind::beginSheet);
    return true;
}

bool PlotProgressDialog::onEndSheet()
{
    report(Kind::endSheet);
    return true;
}

void PlotProgressDialog::setPlotProgressRange(int lower, int upper) { report(Kind::plotRange, lower, upper); }

void PlotProgressDialog::setPlotProgressPos(int position)
{
    plotPos_ = position;
    report(Kind::plotPosition, position);
}

void PlotProgressDialog::setSheetProgressRange(int lower, int upper) { report(Kind::sheetRange, lower, upper); }

void PlotProgressDialog::setSheetProgressPos(int position)
{
    sheetPos_ = position;
    report(Kind::sheetPosition, position);
}

void PlotProgressDialog::onFileWritten(const std::wstring& path) { report(Kind::fileWritten, 0, 0, path); }

PlotProgressDialog* createPlotProgressDialog(void*, bool preview, int sheets, PlotProgressDialog::Callback callback,
                                             bool showCancelSheetButton)
{
    return new PlotProgressDialog(preview, sheets, std::move(callback), showCancelSheetButton);
}

} // namespace cad
