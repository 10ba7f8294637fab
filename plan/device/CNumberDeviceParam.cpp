/*
 * Moves the settings of a numbering run between memory and one section of the settings file, and
 * prints them on the command line. Save and Load both go through the table that Keys builds, so a
 * value is written and read under the same key and by the same rule. The counters and the last
 * point are turned into text and back by paired static functions; a change to one of a pair needs
 * the matching change in the other, or settings already stored are misread. The text style is
 * stored by name only, and its object id is looked up after loading.
 */
#include "plan/device/CNumberDeviceParam.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/TextCase.h"
#include "plan/device/CNumberDeviceUtil.h"

#include <algorithm>

namespace number_param {

constexpr wchar_t kEscape = L'\\';
constexpr wchar_t kSeparator = L',';
constexpr int kDecimals = 2;

// Puts a backslash before every comma and backslash, so SplitOptionPieces can tell a comma of the
// text from a separator. The name A,B becomes A\,B. The backslash needs escaping too: a name
// ending in one would otherwise turn the separator after it into text.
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
    // Starts with one empty piece, so back() is valid from the first character on and an empty
    // text gives one empty piece.
    std::vector<std::wstring> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // Only a backslash followed by a comma or a backslash is an escape; ++i then steps over
        // the escaped character so it is not read again as a separator. The length test comes
        // first because a backslash may be the last character.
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

// Each option ends with a comma as well, so groups simply follow one another: two options give
// eight pieces and one empty piece after the last comma. The number needs no escaping, as its
// digits and sign hold neither comma nor backslash.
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
    // For a blank text find_last_not_of gives npos, and npos + 1 is 0, so the whole text is
    // erased.
    trimmed.erase(trimmed.find_last_not_of(L" \t\r\n") + 1);
    std::vector<CDeviceNumberOption> options;
    if (trimmed.find(number_param::kSeparator) == std::wstring::npos)
        return options;
    const std::vector<std::wstring> pieces = number_param::SplitOptionPieces(trimmed);
    // Takes pieces four at a time while a full group is left. "A,P,S,7," splits into five pieces:
    // the first group fits (0 + 4 <= 5), the next does not (4 + 4 > 5), so the empty piece after
    // the last comma makes no option.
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
    // Only the first three pieces are read, so a piece resulting from the closing comma of
    // FormatPoint does no harm.
    if (pieces.size() <= 2)
        return cad::Point3d::kOrigin;
    return cad::Point3d(CConvertUtil::ToDouble(pieces[0]), CConvertUtil::ToDouble(pieces[1]),
                        CConvertUtil::ToDouble(pieces[2]));
}

// Gives an index rather than a pointer, as options may grow and move its elements while a run goes
// on.
int CNumberDeviceParam::FindOption(const std::wstring& name) const
{
    const auto found = std::find_if(options.begin(), options.end(), [&](const CDeviceNumberOption& option) {
        return cad::equalsNoCase(option.deviceName, name);
    });
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

// Ties the keys to the members of this very object; the lambdas hold this, so the table must not
// outlive it. A new setting that is to be kept needs a line here. recordLastPoint and textStyleId
// have none, so they are not stored.
CIniKeyTable CNumberDeviceParam::Keys()
{
    using number_param::kDecimals;
    CIniKeyTable keys(kSection);
    keys.Text(L"prefix", prefix)
        .Converted(
            L"parentDeviceIdentity", [this] { return parentDeviceIdentity.ToString(); },
            [this](const std::wstring& text) { parentDeviceIdentity = CDeviceIdentity(text); })
        .Text(L"loopName", loopName)
        .Choice(L"selectDeviceMode", selectDeviceMode)
        .Text(L"jointString", jointString)
        .Integer(L"digitLength", digitLength)
        .Integer(L"startNumber", startNumber)
        .Choice(L"sortMode", sortMode)
        .Flag(L"bHorPrior", bHorPrior)
        .Flag(L"bRevHor", bRevHor)
        .Flag(L"bRevVer", bRevVer)
        .Text(L"layer", layer)
        .Text(L"textStyle", textStyle)
        .Number(L"height", height, kDecimals)
        .Number(L"widthFactor", widthFactor, kDecimals)
        .Number(L"yOffset", yOffset, kDecimals)
        .Number(L"xOffset", xOffset, kDecimals)
        .Text(L"filterString", filterString)
        .Converted(
            L"deviceNumberOptions", [this] { return FormatOptions(options); },
            [this](const std::wstring& text) { options = ParseOptions(text); })
        .Converted(
            L"lastPoint", [this] { return FormatPoint(lastPoint); },
            [this](const std::wstring& text) { lastPoint = ParsePoint(text); });
    return keys;
}

void CNumberDeviceParam::Save() const
{
    // The key table binds values it may load into; saving only reads a copy.
    CNumberDeviceParam saved(*this);
    if (!saved.Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath())))
        CRefusalUtil::Print(L"\n保存配置文件信息失败, 请尝试让AutoCAD以管理员模式运行.",
                            L"the numbering settings were not saved to " + CAppDirectoryUtility::GetIniFilePath());
}

bool CNumberDeviceParam::Load()
{
    const bool bAllRead = Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    // Must follow the loading of textStyle, whose name it looks up, and is done even when keys
    // were missing. The id belongs to the drawing that is current now, so it does not fit another
    // drawing.
    textStyleId = CTextStyleUtil::GetAt(textStyle, cad::workingDatabase());
    return bAllRead;
}

// Takes the mode names from CNumberDeviceUtil and ends with one line per counter, whose number is
// the next one to be given, not the last one used.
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
