#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {

class ExcelWorkbook;
class ExcelWorkbooks;

// The spreadsheet application the system drives, in place of the original's
// automation server: it holds workbooks in memory, reads .xlsx and .xls
// files and writes .xlsx. There is no window; making the application
// visible "shows" it: every workbook with unsaved changes is saved into the
// output folder and opened through the shell (see cad::shellOpen).
//
// Invalid requests throw cad::ComError, as the original's automation does.
class CAD_API ExcelApplication : public std::enable_shared_from_this<ExcelApplication> {
public:
    ~ExcelApplication();
    ExcelApplication(const ExcelApplication&) = delete;
    ExcelApplication& operator=(const ExcelApplication&) = delete;

    // The application already running in this process (attach), if any.
    static std::shared_ptr<ExcelApplication> running();
    // A new application; it becomes the running one unless one already is.
    static std::shared_ptr<ExcelApplication> create();

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool userControl() const { return userControl_; }
    void setUserControl(bool userControl) { userControl_ = userControl; }
    // With alerts on or off, a save replaces an existing file without asking.
    bool displayAlerts() const { return displayAlerts_; }
    void setDisplayAlerts(bool displayAlerts) { displayAlerts_ = displayAlerts; }

    ExcelWorkbooks workbooks();
    std::shared_ptr<ExcelWorkbook> activeWorkbook() const;
    // Closes every workbook without saving; the application stops running.
    void quit();

    // Where shown workbooks are saved: set by the program, else
    // $CADHOST_OUTPUT, else the application folder's Output folder (the
    // working folder's "../Output", the working folder being the release
    // folder below the application folder).
    static std::wstring outputFolder();
    static void setOutputFolder(const std::wstring& folder);

private:
    friend class ExcelWorkbooks;
    friend class ExcelWorkbook;
    ExcelApplication() = default;

    void show();
    std::wstring nextBookName();
    void attach(const std::shared_ptr<ExcelWorkbook>& workbook);
    void detach(const ExcelWorkbook* workbook);

    std::vector<std::shared_ptr<ExcelWorkbook>> workbooks_;
    int32_t booksMade_ = 0;
    bool visible_ = false;
    bool userControl_ = false;
    bool displayAlerts_ = true;
};

} // namespace cad
