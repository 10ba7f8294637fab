#pragma once

#include "host/CadApi.h"
#include "host/ui/FileFilter.h"

#include <string>
#include <vector>

namespace cad {

// The open, save and multiple-open dialogs. The driver supplies the chosen
// paths; the dialog completes them (absolute, default extension added to a
// name without one) and asks before replacing a file when told to.
class CAD_API FileDialog {
public:
    enum class Mode { open, save, openMultiple };

    FileDialog(Mode mode, const std::wstring& filter = L"", const std::wstring& defaultExtension = L"",
               const std::wstring& initialName = L"");

    Mode mode() const { return mode_; }
    void setTitle(const std::wstring& title) { title_ = title; }
    std::wstring title() const;
    void setInitialFolder(const std::wstring& folder) { initialFolder_ = folder; }
    std::wstring initialFolder() const { return initialFolder_; }
    std::wstring initialName() const { return initialName_; }
    std::wstring defaultExtension() const { return defaultExtension_; }
    void setOverwritePrompt(bool on) { overwritePrompt_ = on; }
    void setFileMustExist(bool on) { fileMustExist_ = on; }
    const std::vector<FileFilter::Entry>& filters() const { return filters_; }

    // Shows the dialog; true when the user chose.
    bool run();
    // After run answered false: whether a file was chosen and kept (the
    // question about replacing it answered 否, or a path no file can be
    // written at), a refusal the dialog reported; else it was cancelled.
    bool keptFile() const { return keptFile_; }
    std::wstring path() const { return paths_.empty() ? std::wstring() : paths_.front(); }
    const std::vector<std::wstring>& paths() const { return paths_; }
    // 0-based index of the filter matching the first chosen file (0 if none).
    int filterIndex() const { return filterIndex_; }

    // An absolute path for a typed one, with the default extension added
    // when the name has none.
    std::wstring completePath(const std::wstring& typed) const;
    // The question asked before a file at path is replaced; note, when
    // given, tells more about it (a line ending in a newline).
    static std::wstring replaceQuestion(const std::wstring& path, const std::wstring& note = L"");

private:
    bool accept(std::vector<std::wstring> typed);
    bool mayReplace(const std::wstring& full) const;

    Mode mode_;
    std::vector<FileFilter::Entry> filters_;
    std::wstring defaultExtension_;
    std::wstring initialName_;
    std::wstring title_;
    std::wstring initialFolder_;
    bool overwritePrompt_ = false;
    bool fileMustExist_ = true;
    std::vector<std::wstring> paths_;
    int filterIndex_ = 0;
    bool keptFile_ = false;
};

} // namespace cad
