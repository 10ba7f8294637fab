#pragma once

#include "host/CadApi.h"

#include <functional>
#include <map>
#include <string>

namespace cad {

// What a plot progress dialog is told, reported in order to its callback.
struct CAD_API PlotProgressReport {
    enum class Kind { message, visible, beginPlot, endPlot, beginSheet, endSheet, plotRange, plotPosition,
                      sheetRange, sheetPosition, fileWritten };
    Kind kind;
    int value = 0;        // position, lower bound of a range, visibility, message id
    int upper = 0;        // upper bound of a range
    std::wstring text;    // message text, written file
};

// The plot progress dialog: with no window of its own it keeps what it is
// told (captions, ranges, positions, cancel state) and reports every call
// to a callback, so a caller (or a test) follows the plot.
class CAD_API PlotProgressDialog {
public:
    enum class MessageId { dialogTitle = 0, cancelJobButton = 1, cancelSheetButton = 2, jobProgressCaption = 3,
                           sheetProgressCaption = 4, status = 5 };
    using Callback = std::function<void(const PlotProgressReport&)>;

    PlotProgressDialog(bool preview, int sheets, Callback callback, bool showCancelSheetButton);

    bool isPreview() const { return preview_; }
    int sheetCount() const { return sheets_; }
    bool showsCancelSheetButton() const { return cancelSheetButton_; }

    bool setPlotMsgString(MessageId id, const std::wstring& text);
    std::wstring plotMsgString(MessageId id) const;
    void setIsVisible(bool visible);
    bool isVisible() const { return visible_; }

    bool onBeginPlot();
    bool onEndPlot();
    bool onBeginSheet();
    bool onEndSheet();
    void setPlotProgressRange(int lower, int upper);
    void setPlotProgressPos(int position);
    int plotProgressPos() const { return plotPos_; }
    void setSheetProgressRange(int lower, int upper);
    void setSheetProgressPos(int position);
    int sheetProgressPos() const { return sheetPos_; }
    // The engine's note of a file it wrote.
    void onFileWritten(const std::wstring& path);

    // The user's cancel buttons (a driver or a test presses them).
    void cancelPlot() { plotCancelled_ = true; }
    void cancelSheet() { sheetCancelled_ = true; }
    bool isPlotCancelled() const { return plotCancelled_; }
    bool isSheetCancelled() const { return sheetCancelled_; }
    // Lets the dialog breathe during long work; nothing to do here.
    void heartbeat() {}

private:
    void report(PlotProgressReport::Kind kind, int value = 0, int upper = 0, const std::wstring& text = {});

    bool preview_;
    int sheets_;
    Callback callback_;
    bool cancelSheetButton_;
    std::map<MessageId, std::wstring> messages_;
    bool visible_ = false;
    int plotPos_ = 0;
    int sheetPos_ = 0;
    bool plotCancelled_ = false;
    bool sheetCancelled_ = false;
};

// A new progress dialog, owned by the caller (delete it when done). The
// parent window is accepted for callers of other hosts and not used.
CAD_API PlotProgressDialog* createPlotProgressDialog(void* parent, bool preview, int sheets,
                                                     PlotProgressDialog::Callback callback = {},
                                                     bool showCancelSheetButton = true);

} // namespace cad
