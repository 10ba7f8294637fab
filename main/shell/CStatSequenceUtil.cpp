/*
 * Reads the table order settings, with built-in lists as the fallback. Keys ties each key to a
 * variable of the caller, so the same table serves loading and saving; GetSequence loads through
 * it.
 */
#include "main/shell/CStatSequenceUtil.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CStringUtil.h"

namespace {

constexpr const wchar_t* kStatSequenceSection = L"OptionDlg";

std::vector<std::wstring> SplitStatSequence(const std::wstring& text)
{
    std::vector<std::wstring> names;
    CStringUtil::Split(text, L";", names, false);
    return names;
}

void BindStatSequence(CIniKeyTable& keys, const wchar_t* key, std::vector<std::wstring>& names)
{
    // Both lambdas hold names by reference, so the vector must outlive the table. The names 监控 and
    // 通信 are kept as "监控;通信" and split back into two; a name must therefore not contain ";"
    // itself.
    keys.Converted(
        key, [&names] { return CStringUtil::Join(names, L";"); },
        [&names](const std::wstring& text) { names = SplitStatSequence(text); });
}

} // namespace

CStatSequenceUtil::~CStatSequenceUtil() = default;

CIniKeyTable CStatSequenceUtil::Keys(bool& bMergeSubSystem, std::vector<std::wstring>& subSystems,
                                     std::vector<std::wstring>& materials)
{
    CIniKeyTable keys(kStatSequenceSection);
    keys.Flag(L"bMergeSubSystem", bMergeSubSystem);
    BindStatSequence(keys, L"SubSystemSequence", subSystems);
    BindStatSequence(keys, L"MaterialSequence", materials);
    return keys;
}

void CStatSequenceUtil::GetSequence(bool& bMergeSubSystem, std::vector<std::wstring>& subSystems,
                                    std::vector<std::wstring>& materials)
{
    // The defaults go in before Load, which would otherwise have nothing to leave standing for a
    // missing key.
    subSystems = SplitStatSequence(kDefaultSubSystemSequence);
    materials = SplitStatSequence(kDefaultMaterialSequence);
    Keys(bMergeSubSystem, subSystems, materials).Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
}
