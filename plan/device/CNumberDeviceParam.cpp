#include "plan/device/CNumberDeviceParam.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/TextCase.h"
#include "plan/device/CNumberDeviceUtil.h"

#include <type_traits>

#include <algorithm>

namespace number_param {

constexpr wchar_t kEscape = L'\\';
constexpr wchar_t kSeparator = L',';
constexpr int kDecimals = 2;
constexpr int kValueSize = 1000;

std::wstring EscapeOptionValue(const std::wstring& value)
{
    std::wstring escaped;
    for (wchar_t c : value) {
        if (c == kEscape || c == kSeparator)
            escaped += kEscape;
        escaped += c;
    }
    return escaped;
}

// The pieces between unescaped commas, empty ones kept, each unescaped.
std::vector<std::wstring> SplitOptionPieces(const std::wstring& text)
{
    std::vector<std::wstring> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == kEscape && i + 1 < text.size() && (text[i + 1] == kEscape || text[i + 1] == kSeparator))
            pieces.back() += text[++i];
        else if (c == kSeparator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

const wchar_t* YesNo(bool value) { return value ? L"是" : L"否"; }

} // namespace number_param

CNumberDeviceParam::~CNumberDeviceParam() = default;

std::wstring CNumberDeviceParam::FormatOptions(const std::vector<CDeviceNumberOption>& options)
{
    using number_param::EscapeOptionValue;
    std::wstring text;
    for (const CDeviceNumberOption& option : options)
        text += EscapeOptionValue(option.deviceName) + L"," + EscapeOptionValue(option.prefix) + L"," +
                EscapeOptionValue(option.suffix) + L"," + std::to_wstring(option.currentNumber) + L",";
    return text;
}

std::vector<CDeviceNumberOption> CNumberDeviceParam::ParseOptions(const std::wstring& text)
{
    std::wstring trimmed = text;
    trimmed.erase(trimmed.find_last_not_of(L" \t\r\n") + 1);
    std::vector<CDeviceNumberOption> options;
    if (trimmed.find(number_param::kSeparator) == std::wstring::npos)
        return options;
    const std::vector<std::wstring> pieces = number_param::SplitOptionPieces(trimmed);
    for (std::size_t i = 0; i + 4 <= pieces.size(); i += 4)
        options.emplace_back(pieces[i], pieces[i + 1], pieces[i + 2], CConvertUtil::ToLong(pieces[i + 3]));
    return options;
}

std::wstring CNumberDeviceParam::FormatPoint(const cad::Point3d& point)
{
    std::wstring text;
    for (double coordinate : {point.x, point.y, point.z})
        text += CConvertUtil::ToString(coordinate, number_param::kDecimals, false) + L",";
    return text;
}

cad::Point3d CNumberDeviceParam::ParsePoint(const std::wstring& text)
{
    std::vector<std::wstring> pieces;
    CStringUtil::Split(text, L",", pieces, true);
    if (pieces.size() <= 2)
        return cad::Point3d::kOrigin;
    return cad::Point3d(CConvertUtil::ToDouble(pieces[0]), CConvertUtil::ToDouble(pieces[1]),
                        CConvertUtil::ToDouble(pieces[2]));
}

int CNumberDeviceParam::FindOption(const std::wstring& name) const
{
    const auto found = std::find_if(options.begin(), options.end(), [&](const CDeviceNumberOption& option) {
        return cad::equalsNoCase(option.deviceName, name);
    });
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

void CNumberDeviceParam::Save() const
{
    using number_param::kDecimals;
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    if (!ini.SetValueOfKey(kSection, L"prefix", prefix))
        cad::printToCommandLine(L"\n保存配置文件信息失败, 请尝试让AutoCAD以管理员模式运行.");
    ini.SetValueOfKey(kSection, L"parentDeviceIdentity", parentDeviceIdentity.ToString());
    ini.SetValueOfKey(kSection, L"loopName", loopName);
    ini.SetValueOfKey(kSection, L"selectDeviceMode", static_cast<int>(selectDeviceMode));
    ini.SetValueOfKey(kSection, L"jointString", jointString);
    ini.SetValueOfKey(kSection, L"digitLength", digitLength);
    ini.SetValueOfKey(kSection, L"startNumber", startNumber);
    ini.SetValueOfKey(kSection, L"sortMode", static_cast<int>(sortMode));
    ini.SetValueOfKey(kSection, L"bHorPrior", bHorPrior);
    ini.SetValueOfKey(kSection, L"bRevHor", bRevHor);
    ini.SetValueOfKey(kSection, L"bRevVer", bRevVer);
    ini.SetValueOfKey(kSection, L"layer", layer);
    ini.SetValueOfKey(kSection, L"textStyle", textStyle);
    ini.SetValueOfKey(kSection, L"height", height, kDecimals);
    ini.SetValueOfKey(kSection, L"widthFactor", widthFactor, kDecimals);
    ini.SetValueOfKey(kSection, L"yOffset", yOffset, kDecimals);
    ini.SetValueOfKey(kSection, L"xOffset", xOffset, kDecimals);
    ini.SetValueOfKey(kSection, L"filterString", filterString);
    ini.SetValueOfKey(kSection, L"deviceNumberOptions", FormatOptions(options));
    ini.SetValueOfKey(kSection, L"lastPoint", FormatPoint(lastPoint));
}

bool CNumberDeviceParam::Load()
{
    using number_param::kValueSize;
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    const auto text = [&](const wchar_t* key, std::wstring& value) {
        return ini.GetValueOfKey(kSection, key, value, kValueSize);
    };
    const auto value = [&](const wchar_t* key, auto& field) { return ini.GetValueOfKey(kSection, key, field); };
    const auto mode = [&](const wchar_t* key, auto& field) {
        int stored = static_cast<int>(field);
        const bool read = ini.GetValueOfKey(kSection, key, stored);
        field = static_cast<std::remove_reference_t<decltype(field)>>(stored);
        return read;
    };
    std::wstring identityText, optionsText, pointText;
    if (!text(L"prefix", prefix) || !text(L"parentDeviceIdentity", identityText))
        return false;
    parentDeviceIdentity = CDeviceIdentity(identityText);
    if (!text(L"loopName", loopName) || !mode(L"selectDeviceMode", selectDeviceMode) ||
        !text(L"jointString", jointString) || !value(L"digitLength", digitLength) ||
        !value(L"startNumber", startNumber) || !mode(L"sortMode", sortMode) || !value(L"bHorPrior", bHorPrior) ||
        !value(L"bRevHor", bRevHor) || !value(L"bRevVer", bRevVer) || !text(L"layer", layer) ||
        !text(L"textStyle", textStyle))
        return false;
    textStyleId = CTextStyleUtil::GetAt(textStyle, cad::workingDatabase());
    if (!value(L"height", height) || !value(L"widthFactor", widthFactor) || !value(L"yOffset", yOffset) ||
        !value(L"xOffset", xOffset) || !text(L"filterString", filterString) ||
        !text(L"deviceNumberOptions", optionsText))
        return false;
    options = ParseOptions(optionsText);
    if (!text(L"lastPoint", pointText))
        return false;
    lastPoint = ParsePoint(pointText);
    return true;
}

void CNumberDeviceParam::Print() const
{
    using number_param::YesNo;
    cad::print(L"\n父设备Handle:%s,索引:%d", parentDeviceIdentity.GetEntityHandle().c_str(),
               parentDeviceIdentity.GetRoomDeviceSequence());
    cad::print(L"\n回路名称:%s", loopName.c_str());
    cad::print(L"\n选择过滤类型:%s", CNumberDeviceUtil::GetSelectModeName(selectDeviceMode).c_str());
    cad::print(L"\n排序类型:%s", CNumberDeviceUtil::GetSortModeName(sortMode).c_str());
    cad::print(L"\n前缀:%s", prefix.c_str());
    cad::print(L"\n后缀:%s", jointString.c_str());
    cad::print(L"\n编号数字长度:%d", digitLength);
    cad::print(L"\n起始编号:%d", startNumber);
    cad::print(L"\n优先编号方向:%s", bHorPrior ? L"X轴" : L"Y轴");
    cad::print(L"\n水平(X轴)反向排序:%s", YesNo(bRevHor));
    cad::print(L"\n垂直(Y轴)反向排序:%s", YesNo(bRevVer));
    cad::print(L"\n图层:%s", layer.c_str());
    cad::print(L"\n字体样式:%s", textStyle.c_str());
    cad::print(L"\n字高:%.2f,宽高比:%.2f,x偏移:%.2f,y偏移:%.2f", height, widthFactor, xOffset, yOffset);
    for (const CDeviceNumberOption& option : options)
        cad::print(L"\n实体类型:%s,前缀:%s,后缀:%s,当前编号:%d", option.deviceName.c_str(), option.prefix.c_str(),
                   option.suffix.c_str(), option.currentNumber);
}
