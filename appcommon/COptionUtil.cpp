/*
 * Reads and writes the application's settings in its ini file, and supplies text styles and fixed
 * tables. Functions that need a setting open the file for themselves, so no value is cached
 * between calls. Outputs without a built-in default keep what the caller put in them when a key is
 * missing. Text heights are multiplied by the drawing's label scale on request, while the device
 * scale is divided by the information scale. GetCurrentPipe joins the stored choice with the pipe
 * catalogue.
 */
#include "appcommon/COptionUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CPipeCatalogue.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/database/Database.h"

#include <algorithm>
#include <iterator>

namespace {

const wchar_t* const kOptionSection = L"OptionDlg";
const wchar_t* const kSelectDeviceSection = L"SelectDeviceDlg";
const wchar_t* const kMoreLengthSection = L"SetMoreLengthDlg";
const wchar_t* const kPipeManageSection = L"PipeManageDlg";
const wchar_t* const kPlaneLeadSection = L"PlaneLeadCmd";
const wchar_t* const kPipeSurplusKey = L"PipeLengthSurplus";
const wchar_t* const kCableSurplusKey = L"CableLengthSurplus";
const wchar_t* const kCurrentPipeKey = L"currentPipe";
const wchar_t* const kCurrentPipeIdKey = L"currentPipeId";

constexpr double kDefaultSelectDeviceScale = 500.0;
constexpr int kLabelScaleWithoutRecord = 100;
constexpr int kSurplusDecimals = 2;

const wchar_t* const kDataTypeNames[] = {L"整数", L"实数", L"字符串"};
const double kMaterialColumnWidths[] = {9.35, 30.0, 31.84, 33.35, 13.07, 15.78, 31.94};
const double kLegendColumnWidths[] = {9.35, 30.0, 31.84, 33.35};

// The settings file, made empty when missing.
CIniFile SettingsFile()
{
    return CIniFile(CAppDirectoryUtility::GetIniFilePath());
}

// Paper heights become drawing heights.
int CurrentLabelScale()
{
    // The preset remains for a drawing without a scale record, so a text height of 3.5 then
    // becomes 350.
    int nLabelScale = kLabelScaleWithoutRecord;
    CDwgScaleUtil::GetCurDwgLabelScale(nLabelScale);
    return nLabelScale;
}

// A divisor: a record holding 0 counts as 1, as no record does.
int CurrentInfoScale()
{
    int nInfoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(nInfoScale);
    return nInfoScale == 0 ? 1 : nInfoScale;
}

// Loading and saving share this table, so the key names and the two decimals cannot drift apart.
// The table works on the variables passed in, so they have to outlive it.
CIniKeyTable SurplusKeys(double& dPipeSurplus, double& dCableSurplus)
{
    CIniKeyTable keys(kOptionSection);
    keys.Number(kPipeSurplusKey, dPipeSurplus, kSurplusDecimals)
        .Number(kCableSurplusKey, dCableSurplus, kSurplusDecimals);
    return keys;
}

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return CStringUtil::CompareNoCase(a, b) == 0;
}

} // namespace

COptionUtil::~COptionUtil() = default;

double COptionUtil::GetSelectDeviceScale(bool bDivideByScale)
{
    // The preset serves when the key is missing. With bDivideByScale, 500 in a drawing at 1:100
    // gives 5.
    double dScale = kDefaultSelectDeviceScale;
    SettingsFile().GetValueOfKey(kSelectDeviceSection, L"Scale", dScale);
    return bDivideByScale ? dScale / CurrentInfoScale() : dScale;
}

void COptionUtil::GetDimensionTextOption(bool bScaled, std::wstring& strStyle, double& dHeight, double& dWidthFactor,
                                         int& nColorIndex)
{
    // Only the height and the width factor have defaults here; the style name and the colour index
    // must be given sensible values by the caller.
    dHeight = 3.5;
    dWidthFactor = 0.7;
    const CIniFile ini = SettingsFile();
    ini.GetValueOfKey(kOptionSection, L"DimensionTextStyle", strStyle);
    ini.GetValueOfKey(kOptionSection, L"dimensionTextHeight", dHeight);
    ini.GetValueOfKey(kOptionSection, L"dimensionWidthFactor", dWidthFactor);
    ini.GetValueOfKey(kOptionSection, L"TextColorIndex", nColorIndex);
    // The width factor is a ratio and stays as it is; only the height depends on the scale.
    if (bScaled)
        dHeight *= CurrentLabelScale();
}

void COptionUtil::GetTableTextOption(bool bScaled, std::wstring& strStyle, double& dHeaderHeight,
                                     double& dWidthFactor, double& dContentHeight, int& nColorIndex)
{
    // None of the outputs is preset, so the caller initialises all five. Scaling applies to the
    // caller's fallback too: a header height of 5 with no key becomes 500 at a label scale of 100.
    const CIniFile ini = SettingsFile();
    ini.GetValueOfKey(kOptionSection, L"TableTextStyle", strStyle);
    ini.GetValueOfKey(kOptionSection, L"tableHeaderTextHeight", dHeaderHeight);
    ini.GetValueOfKey(kOptionSection, L"tableWidthFactor", dWidthFactor);
    ini.GetValueOfKey(kOptionSection, L"tableContentTextHeight", dContentHeight);
    // The same key colours the dimension text, so a change of it affects both.
    ini.GetValueOfKey(kOptionSection, L"TextColorIndex", nColorIndex);
    if (bScaled) {
        const int nLabelScale = CurrentLabelScale();
        dHeaderHeight *= nLabelScale;
        dContentHeight *= nLabelScale;
    }
}

void COptionUtil::GetDimensionLayer(std::wstring& strLayer)
{
    // The caller's layer name stays when the key is missing, so it should hold the wanted default.
    SettingsFile().GetValueOfKey(kOptionSection, L"dimLayer", strLayer);
}

void COptionUtil::GetTableLayer(std::wstring& strLayer)
{
    SettingsFile().GetValueOfKey(kOptionSection, L"tableLayer", strLayer);
}

void COptionUtil::GetMoreLengthOption(double& dMoreLength, bool& bRound, int& nPrecision)
{
    // These presets are the result when the section is missing: one unit, no rounding, precision
    // 3.
    dMoreLength = 1.0;
    bRound = false;
    nPrecision = 3;
    const CIniFile ini = SettingsFile();
    ini.GetValueOfKey(kMoreLengthSection, L"moreLength", dMoreLength);
    ini.GetValueOfKey(kMoreLengthSection, L"bRound", bRound);
    ini.GetValueOfKey(kMoreLengthSection, L"precision", nPrecision);
}

std::wstring COptionUtil::GetCurrentPipeName()
{
    std::wstring strName;
    SettingsFile().GetValueOfKey(kPipeManageSection, kCurrentPipeKey, strName);
    return strName;
}

int COptionUtil::GetCurrentPipeId()
{
    int nPipeId = 0;
    SettingsFile().GetValueOfKey(kPipeManageSection, kCurrentPipeIdKey, nPipeId);
    return nPipeId;
}

void COptionUtil::SetCurrentPipe(const std::wstring& strName, int nPipeId)
{
    // Name and id describe one choice and are written together, because FindCurrentPipe needs the
    // id to tell pipes of the same name apart.
    const CIniFile ini = SettingsFile();
    ini.SetValueOfKey(kPipeManageSection, kCurrentPipeKey, strName);
    ini.SetValueOfKey(kPipeManageSection, kCurrentPipeIdKey, nPipeId);
}

// The name must match and the id only decides between equals. With pipes (A, 1) and (a, 2), the
// name A with id 2 gives the second, and with id 9 the first. The pointer leads into the given
// vector and is valid only as long as that is unchanged; null means that no name matches.
const CPipe* COptionUtil::FindCurrentPipe(const std::vector<CPipe>& pipes, const std::wstring& strName, int nPipeId)
{
    const CPipe* pFirstOfName = nullptr;
    for (const CPipe& pipe : pipes) {
        if (!SameNameIgnoringCase(pipe.Name, strName))
            continue;
        if (pipe.PipeID == nPipeId)
            return &pipe;
        if (!pFirstOfName)
            pFirstOfName = &pipe;
    }
    return pFirstOfName;
}

CPipe COptionUtil::GetCurrentPipe()
{
    std::wstring strName = GetCurrentPipeName();
    // The name from the plane lead command is the second choice. The id still comes from the pipe
    // dialog's section, which does no harm, as an id that fits no pipe of that name is ignored.
    if (strName.empty())
        SettingsFile().GetValueOfKey(kPlaneLeadSection, L"pipeName", strName);

    // The list needs a name of its own because pCurrent points into it; the result is a copy and
    // outlives it.
    const std::vector<CPipe> pipes = CPipeCatalogue::EnabledPipes();
    CPipe result;
    if (const CPipe* pCurrent = FindCurrentPipe(pipes, strName, GetCurrentPipeId()))
        result = *pCurrent;
    else if (!pipes.empty())
        result = pipes.front();
    // This covers an empty catalogue as well as a chosen pipe without a name, so the caller always
    // gets a named pipe. Id 0 is also what GetCurrentPipeId gives without a record.
    if (result.Name.empty()) {
        result.Name = L"默认防护导线类型";
        result.PipeID = 0;
        result.ColorIndex = 1;
        result.LineWidth = 0.0;
        result.LineType = L"Continuous";
        result.Elevation = 0.0;
    }
    return result;
}

void COptionUtil::GetPipeLengthSurplus(double& dPipeSurplus)
{
    SettingsFile().GetValueOfKey(kOptionSection, kPipeSurplusKey, dPipeSurplus);
}

void COptionUtil::GetCableLengthSurplus(double& dCableSurplus)
{
    SettingsFile().GetValueOfKey(kOptionSection, kCableSurplusKey, dCableSurplus);
}

void COptionUtil::GetLengthSurplus(double& dPipeSurplus, double& dCableSurplus)
{
    SurplusKeys(dPipeSurplus, dCableSurplus).Load(SettingsFile());
}

void COptionUtil::SetLengthSurplus(double dPipeSurplus, double dCableSurplus)
{
    // The by-value parameters live until Save is done, which is all the table needs.
    SurplusKeys(dPipeSurplus, dCableSurplus).Save(SettingsFile());
}

void COptionUtil::AddTextStyleIfMissing(const wchar_t* szStyleName)
{
    if (!szStyleName || !*szStyleName)
        return;
    cad::Database* pDb = cad::workingDatabase();
    // Only a missing style is added; one that exists keeps its fonts.
    if (CTextStyleUtil::GetAt(szStyleName, pDb).isNull())
        CTextStyleUtil::Add(szStyleName, L"txt.shx", L"gbcbig.shx", 1.0, pDb);
}

cad::ObjectId COptionUtil::GetTextStyleId(const wchar_t* szStyleName)
{
    if (!szStyleName || !*szStyleName)
        return cad::ObjectId();
    cad::Database* pDb = cad::workingDatabase();
    const cad::ObjectId styleId = CTextStyleUtil::GetAt(szStyleName, pDb);
    if (!styleId.isNull())
        return styleId;
    // The big font is chosen only for a style about to be made: hzdx.shx where that font file is
    // found, otherwise gbcbig.shx. AddTextStyleIfMissing uses gbcbig.shx in every case, so the
    // function called first decides the font of a new style.
    const wchar_t* szBigFont = CTextStyleUtil::ShxFontFileExist(L"hzdx.shx") ? L"hzdx.shx" : L"gbcbig.shx";
    return CTextStyleUtil::Add(szStyleName, L"txt.shx", szBigFont, 1.0, pDb);
}

std::vector<std::wstring> COptionUtil::GetDataTypeNames()
{
    return {std::begin(kDataTypeNames), std::end(kDataTypeNames)};
}

int COptionUtil::GetDataTypeIndex(const std::wstring& strName)
{
    const auto found = std::find_if(std::begin(kDataTypeNames), std::end(kDataTypeNames),
                                    [&](const wchar_t* name) { return SameNameIgnoringCase(name, strName); });
    // The result counts from 1: 整数 gives 1, 实数 2 and 字符串 3, while an unknown name gives -1.
    // Subtract 1 before using it as an index into GetDataTypeNames.
    return found == std::end(kDataTypeNames) ? -1 : static_cast<int>(found - std::begin(kDataTypeNames)) + 1;
}

void COptionUtil::GetDefaultMaterialColumnWidths(std::vector<double>& widths)
{
    // Assigning replaces the caller's list, so repeated calls do not make it longer.
    widths.assign(std::begin(kMaterialColumnWidths), std::end(kMaterialColumnWidths));
}

void COptionUtil::GetDefaultLegendColumnWidths(std::vector<double>& widths)
{
    // The four widths equal the first four of the material table but are held separately, so a
    // change to one does not reach the other.
    widths.assign(std::begin(kLegendColumnWidths), std::end(kLegendColumnWidths));
}
