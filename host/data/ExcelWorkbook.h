#pragma once

#include "host/CadApi.h"
#include "host/data/SheetData.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

class ExcelApplication;
class ExcelWorksheet;
class ExcelWorksheets;

// One workbook of the application: its sheets, its name and its file.
class CAD_API ExcelWorkbook : public std::enable_shared_from_this<ExcelWorkbook> {
public:
    ~ExcelWorkbook();
    ExcelWorkbook(const ExcelWorkbook&) = delete;
    ExcelWorkbook& operator=(const ExcelWorkbook&) = delete;

    // "Book1" until saved, then the file's name.
    const std::wstring& name() const { return name_; }
    // The file's full path, or the name while there is no file.
    const std::wstring& fullName() const { return fullName_; }
    bool readOnly() const { return readOnly_; }
    // Whether nothing changed since the workbook was opened or saved.
    bool saved() const { return saved_; }

    ExcelWorksheets worksheets();
    std::shared_ptr<ExcelWorksheet> activeSheet() const;

    // Writes the workbook as .xlsx and makes that file its own. A path ending
    // in .xls, .xlt, .xltx or .xlsm is written beside it with .xlsx; a path
    // without an extension gets .xlsx. An existing file is replaced.
    // cad::ComError when the file cannot be written.
    void saveAs(const std::wstring& file);
    // Saves to its own file; refused for a read-only or never-saved workbook.
    void save();
    // Writes a copy as .xlsx (same naming) and returns its path; the
    // workbook keeps its name, file and unsaved state.
    std::wstring saveCopyAs(const std::wstring& file) const;
    // Closes the workbook without saving.
    void close();

    std::shared_ptr<ExcelApplication> application() const { return application_.lock(); }

private:
    friend class ExcelApplication;
    friend class ExcelWorkbooks;
    friend class ExcelWorksheets;
    friend class ExcelWorksheet;

    ExcelWorkbook(std::weak_ptr<ExcelApplication> application, std::wstring name);
    static std::shared_ptr<ExcelWorkbook> make(std::weak_ptr<ExcelApplication> application, std::wstring name,
                                               WorkbookData data);

    std::shared_ptr<ExcelWorksheet> addSheet(SheetData data, size_t position);
    std::wstring freeSheetName() const;
    void setActive(const ExcelWorksheet* sheet);
    void changed() { saved_ = false; }

    std::weak_ptr<ExcelApplication> application_;
    std::vector<std::shared_ptr<ExcelWorksheet>> sheets_;
    size_t active_ = 0;
    std::wstring name_;
    std::wstring fullName_;
    bool readOnly_ = false;
    bool saved_ = true;
};

} // namespace cad
