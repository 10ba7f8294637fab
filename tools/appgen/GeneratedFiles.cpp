#include "tools/appgen/GeneratedFiles.h"

#include "host/platform/Path.h"

std::wstring GeneratedFiles::pathOf(const std::wstring& relative) const
{
    return cad::fromFsPath(app_ / cad::fsPath(relative));
}
