#pragma once

#include "host/base/Status.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

class PlotInfo;
class PlotPageInfo;
class PlotProgressDialog;
class RenderSurface;

// Plots documents of pages to files: the host's PDF device writes one PDF
// with a page per plotted page, its PNG device one picture per page. Calls
// come in the order beginPlot, beginDocument, (beginPage,
// beginGenerateGraphics, endGenerateGraphics, endPage) per page,
// endDocument, endPlot; a call out of order answers invalidInput.
class CAD_API PlotEngine {
public:
    PlotEngine();
    ~PlotEngine();
    PlotEngine(const PlotEngine&) = delete;
    PlotEngine& operator=(const PlotEngine&) = delete;

    Status beginPlot(PlotProgressDialog* progress = nullptr);
    // The output goes to fileName when plotting to a file, else next to the
    // document: its name with the device's extension (or "Plot" in the
    // current folder for a document without a name), numbered "-2", "-3" ...
    // when an earlier job of the session wrote that name, so the jobs of a
    // batch never overwrite each other. Pages of a PNG document after the
    // first add "-2", "-3" ... to the name. Every file written is named on
    // the command line.
    Status beginDocument(const PlotInfo& info, const std::wstring& documentName, int copies = 1,
                         bool plotToFile = false, const std::wstring& fileName = std::wstring());
    // The plot info must be validated (PlotInfoValidator). The page info
    // gets the number of entities the page shows on its paper.
    Status beginPage(PlotPageInfo& pageInfo, const PlotInfo& info, bool lastPage);
    Status beginGenerateGraphics();
    Status endGenerateGraphics();
    // A PNG page is written here; one that shows nothing on its paper is
    // not: invalidExtents, said on the command line.
    Status endPage();
    // A PDF document is written here, unless none of its pages showed
    // anything (invalidExtents, said on the command line).
    Status endDocument();
    Status endPlot();
    // Ends the engine (the factory's engine deletes itself).
    void destroy();

    bool isBusy() const { return state_ != State::idle; }
    // The files written so far.
    const std::vector<std::wstring>& writtenFiles() const { return written_; }

private:
    enum class State { idle, plotting, inDocument, inPage, generating, generated };

    Status writeOutput(const std::string& bytes, const std::wstring& path);
    // A plot that shows nothing is a failure, not a blank file.
    Status refuseBlankOutput() const;
    std::wstring pagePath() const;

    State state_ = State::idle;
    PlotProgressDialog* progress_ = nullptr;
    std::wstring outputPath_;
    const PlotInfo* pageInfo_ = nullptr;
    PlotPageInfo* pageReport_ = nullptr;
    std::unique_ptr<RenderSurface> surface_;
    bool pdf_ = true;
    int pages_ = 0;
    std::size_t pageShown_ = 0;
    std::size_t shownInDocument_ = 0;
    std::vector<std::wstring> written_;
};

// Makes the plot engine; only one exists at a time, so a second request
// while one is plotting fails (the engine is busy).
class CAD_API PlotFactory {
public:
    static Status createPublishEngine(PlotEngine*& engine);
};

// Plots one page of a validated plot info to a file, reporting to a
// progress dialog when one is given.
CAD_API Status plotToFile(const PlotInfo& info, const std::wstring& fileName, PlotProgressDialog* progress = nullptr);

} // namespace cad
