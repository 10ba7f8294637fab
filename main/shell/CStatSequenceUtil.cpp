#include "main/shell/CStatSequenceUtil.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/base/CStringUtil.h"

namespace {

constexpr const wchar_t* kStatSequenceSection = L"OptionDlg";

void ReadStatSequence(const CIniFile& ini, const wchar_t* key, const wchar_t* fallback,
                      std::vector<std::wstring>& names)
{
    std::wstring text = fallback;
    ini.GetValueOfKey(kStatSequenceSection, key, text);
    CStringUtil::Split(text, L";", names, false);
}

} // namespace

CStatSequenceUtil::~CStatSequenceUtil() = default;

void CStatSequenceUtil::GetSequence(bool& bMergeSubSystem, std::vector<std::wstring>& subSystems,
                                    std::vector<std::wstring>& materials)
{
    subSystems.clear();
    materials.clear();
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.GetValueOfKey(kStatSequenceSection, L"bMergeSubSystem", bMergeSubSystem);
    ReadStatSequence(ini, L"SubSystemSequence", kDefaultSubSystemSequence, subSystems);
    ReadStatSequence(ini, L"MaterialSequence", kDefaultMaterialSequence, materials);
}
