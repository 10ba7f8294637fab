/*
 * Loads and saves the conduit materials as lines of text, with both directions asking the same
 * method for the path, so they meet in one file.
 */
#include "appcommon/CCablePipeUtil.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CTextFileUtil.h"

CCablePipeUtil::~CCablePipeUtil() = default;

std::wstring CCablePipeUtil::GetPipeMaterialFilePath()
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/保护管材料.dat";
}

void CCablePipeUtil::LoadPipeMaterials(std::vector<std::wstring>& materials)
{
    CTextFileUtil::Load(GetPipeMaterialFilePath(), materials);
}

void CCablePipeUtil::SavePipeMaterials(const std::vector<std::wstring>& materials)
{
    // Nothing is returned, so this message is what tells of a failed write.
    if (!CTextFileUtil::Save(GetPipeMaterialFilePath(), materials, false))
        CRefusalUtil::PrintUnwritten(GetPipeMaterialFilePath(), L"the conduit materials were not saved");
}
