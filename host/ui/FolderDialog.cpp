/*
 * Asks the UI driver for a folder and returns it only if it exists, as a normalised absolute path.
 */
#include "host/ui/FolderDialog.h"

#include "host/ui/UiDriver.h"
#include "host/platform/CodePage.h"

#include <filesystem>

namespace cad {

namespace fs = std::filesystem;

std::optional<std::wstring> FolderDialog::choose(const std::wstring& title, const std::wstring& initialFolder)
{
    const auto typed = UiDriver::current().folderDialog(title, initialFolder);
    if (!typed)
        return std::nullopt;
    std::error_code error;
    // A relative answer is resolved against the current directory; the error code keeps a failure
    // from throwing.
    fs::path p = fs::absolute(fs::path(toUtf8(*typed)), error).lexically_normal();
    if (error || !fs::is_directory(p, error)) {
        UiDriver::current().log(L"folder dialog: " + *typed + L" is not a folder; cancelled");
        return std::nullopt;
    }
    std::string text = p.string();
    // Normalising keeps a trailing separator, so "/data/" is cut to "/data" here; the length test
    // leaves the root "/" whole.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return fromUtf8(text);
}

} // namespace cad
