#pragma once

#include "host/CadApi.h"

#include <optional>
#include <string>

namespace cad {

// The folder chooser: an existing folder, absolute, without a trailing
// separator; empty when cancelled.
class CAD_API FolderDialog {
public:
    static std::optional<std::wstring> choose(const std::wstring& title = L"选择文件夹",
                                              const std::wstring& initialFolder = L"");
};

} // namespace cad
