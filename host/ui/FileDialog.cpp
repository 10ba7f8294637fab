#include "host/ui/FileDialog.h"

#include "host/ui/Dialog.h"
#include "host/ui/MessageBox.h"
#include "host/ui/UiDriver.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"

#include <filesystem>

namespace cad {

namespace fs = std::filesystem;

FileDialog::FileDialog(Mode mode, const std::wstring& filter, const std::wstring& defaultExtension,
                       const std::wstring& initialName)
    : mode_(mode), filters_(FileFilter::parse(filter)), defaultExtension_(defaultExtension), initialName_(initialName)
{
}

std::wstring FileDialog::title() const
{
    if (!title_.empty())
        return title_;
    return mode_ == Mode::save ? L"另存为" : L"打开";
}

std::wstring FileDialog::completePath(const std::wstring& typed) const
{
    fs::path p(toUtf8(typed));
    if (p.is_relative()) {
        const fs::path base = initialFolder_.empty() ? fs::current_path() : fs::path(toUtf8(initialFolder_));
        p = base / p;
    }
    if (!p.has_extension() && !defaultExtension_.empty())
        p.replace_extension(toUtf8(defaultExtension_));
    return fromUtf8(p.lexically_normal().string());
}

bool FileDialog::run()
{
    paths_.clear();
    filterIndex_ = 0;
    keptFile_ = false;
    const auto typed = UiDriver::current().fileDialog(*this);
    return typed && accept(*typed);
}

// Files are saved through AtomicFile: the question names the file it would
// replace (a link's target, not the name typed), and a path it refuses (another
// user's link in a shared folder) is refused here, with its reason. A file
// kept either way is a refusal of the run: nothing is written where the
// dialog was answered.
bool FileDialog::mayReplace(const std::wstring& full) const
{
    // The file a writer opens for the name (fsPath): "一层.dwg" is written as
    // "一层.dxf", a name matches an existing one in another case.
    const AtomicFile file(fsPath(full));
    if (!file.errorMessage().empty()) {
        MessageBox::show(full + L": " + file.errorMessage(), title(), MessageBox::ok | MessageBox::iconWarning);
        Refusals::report(full + L": " + file.errorMessage());
        return false;
    }
    std::error_code ec;
    if (!fs::exists(file.target(), ec))
        return true;
    const std::wstring target = fromUtf8(file.target().native());
    if (MessageBox::show(replaceQuestion(target), title(),
                         MessageBox::yesNo | MessageBox::iconWarning | MessageBox::defaultButton2) == Dialog::kYes)
        return true;
    Refusals::report(target + L" exists and was not replaced");
    return false;
}

std::wstring FileDialog::replaceQuestion(const std::wstring& path, const std::wstring& note)
{
    return path + L" 已存在。\n" + note + L"要替换它吗?";
}

bool FileDialog::accept(std::vector<std::wstring> typed)
{
    if (typed.empty() || (mode_ != Mode::openMultiple && typed.size() > 1)) {
        UiDriver::current().log(L"file dialog: " + std::to_wstring(typed.size()) + L" files given; cancelled");
        return false;
    }
    std::vector<std::wstring> chosen;
    for (const auto& t : typed) {
        const std::wstring full = completePath(t);
        std::error_code ec;
        if (mode_ != Mode::save && fileMustExist_ && !fs::exists(fs::path(toUtf8(full)), ec)) {
            UiDriver::current().log(L"file dialog: " + full + L" does not exist; cancelled");
            return false;
        }
        if (mode_ == Mode::save && overwritePrompt_ && !mayReplace(full)) {
            keptFile_ = true;
            return false;
        }
        chosen.push_back(full);
    }
    paths_ = chosen;
    const std::wstring name = fromUtf8(fs::path(toUtf8(paths_.front())).filename().string());
    for (size_t i = 0; i < filters_.size(); ++i)
        if (FileFilter::matches(filters_[i], name)) {
            filterIndex_ = static_cast<int>(i);
            break;
        }
    return true;
}

} // namespace cad
