/*
 * Keeps the list of open workbooks and the process-wide notion of a running application. Workbooks
 * enter the list through attach and leave through detach or quit; the last one attached counts as
 * active. Turning visibility on writes a copy of every unsaved workbook into the output folder and
 * hands it to the shell. The running application and the configured folder live in function-local
 * statics shared by the whole process.
 */
#include "host/data/ExcelApplication.h"

#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorkbooks.h"
#include "host/platform/CodePage.h"
#include "host/platform/ComError.h"
#include "host/platform/Path.h"
#include "host/platform/Shell.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace cad {

namespace fs = std::filesystem;

namespace {

// Holds a weak pointer, so being the running application does not keep the object alive: once its
// last owner lets go, running() gives null and the next create() takes the place.
std::weak_ptr<ExcelApplication>& runningApplication()
{
    static std::weak_ptr<ExcelApplication> application;
    return application;
}

std::wstring& configuredOutputFolder()
{
    static std::wstring folder;
    return folder;
}

// A file name in the folder that no file has yet: "Book1.xlsx", "Book1 (2).xlsx", ...
fs::path unusedFile(const fs::path& folder, const std::wstring& stem)
{
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::wstring name = stem + (n > 1 ? L" (" + std::to_wstring(n) + L")" : L"") + L".xlsx";
        const fs::path candidate = folder / fs::path(toUtf8(name));
        // The error_code form does not throw; if the check itself fails, exists gives false and
        // this candidate is returned.
        if (!fs::exists(candidate, ec))
            return candidate;
    }
}

} // namespace

ExcelApplication::~ExcelApplication() = default;

std::shared_ptr<ExcelApplication> ExcelApplication::running()
{
    return runningApplication().lock();
}

std::shared_ptr<ExcelApplication> ExcelApplication::create()
{
    // The constructor is private, which rules out make_shared; the shared_ptr must exist before
    // workbooks() can call shared_from_this.
    std::shared_ptr<ExcelApplication> application(new ExcelApplication());
    if (!running())
        runningApplication() = application;
    return application;
}

void ExcelApplication::setVisible(bool visible)
{
    // Only the change from hidden to visible shows workbooks; setting true again while visible
    // writes nothing.
    const bool showing = visible && !visible_;
    visible_ = visible;
    if (showing)
        show();
}

ExcelWorkbooks ExcelApplication::workbooks()
{
    return ExcelWorkbooks(shared_from_this());
}

std::shared_ptr<ExcelWorkbook> ExcelApplication::activeWorkbook() const
{
    return workbooks_.empty() ? nullptr : workbooks_.back();
}

void ExcelApplication::quit()
{
    workbooks_.clear();
    visible_ = false;
    // A second application that quits must not unregister the one that is running.
    if (running().get() == this)
        runningApplication().reset();
}

std::wstring ExcelApplication::outputFolder()
{
    // An empty configured folder counts as not set, so setting an empty text brings back the
    // environment variable and then the default.
    if (!configuredOutputFolder().empty())
        return configuredOutputFolder();
    if (const char* folder = std::getenv("CADHOST_OUTPUT"); folder && *folder)
        return fromUtf8(folder);
    std::error_code ec;
    // Resolves the ".." by text alone: a working folder /app/Release gives /app/Output.
    return fromFsPath((fs::current_path(ec) / ".." / "Output").lexically_normal());
}

void ExcelApplication::setOutputFolder(const std::wstring& folder)
{
    configuredOutputFolder() = folder;
}

// Showing cannot fail in the original, so a workbook that cannot be written
// is reported on standard error.
void ExcelApplication::show()
{
    const fs::path folder = fsPath(outputFolder());
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Loops over a copy of the list, so a change to workbooks_ during a save or shell call cannot
    // upset the iteration.
    const auto shown = workbooks_;
    for (const auto& workbook : shown) {
        if (workbook->saved())
            continue;
        // Drops the extension, so a workbook named Report.xls is shown as Report.xlsx, or Report
        // (2).xlsx if that file exists.
        const std::wstring stem = fromFsPath(fs::path(toUtf8(workbook->name())).stem());
        try {
            shellOpen(workbook->saveCopyAs(fromFsPath(unusedFile(folder, stem))), L"workbook");
        } catch (const ComError& e) {
            std::fprintf(stderr, "cadhost: cannot show workbook %s: %s\n", toUtf8(workbook->name()).c_str(), e.what());
        }
    }
}

std::wstring ExcelApplication::nextBookName()
{
    // The counter is not lowered when a workbook closes, so a number is not given out twice by one
    // application.
    return L"Book" + std::to_wstring(++booksMade_);
}

void ExcelApplication::attach(const std::shared_ptr<ExcelWorkbook>& workbook)
{
    workbooks_.push_back(workbook);
}

void ExcelApplication::detach(const ExcelWorkbook* workbook)
{
    std::erase_if(workbooks_, [&](const auto& w) { return w.get() == workbook; });
}

} // namespace cad
