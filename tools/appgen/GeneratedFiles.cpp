/*
 * Resolves names given relative to the application folder into full paths, as a filesystem path or
 * as wide text.
 */
#include "tools/appgen/GeneratedFiles.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

std::filesystem::path GeneratedFiles::fsPathOf(const std::wstring& relative) const
{
    return app_ / std::filesystem::path(cad::toUtf8(relative));
}

std::wstring GeneratedFiles::pathOf(const std::wstring& relative) const { return cad::fromFsPath(fsPathOf(relative)); }
