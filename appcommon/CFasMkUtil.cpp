/*
 * Converts FAS module kinds between the stored configuration string and CFasMk objects, and
 * derives a device's needed points from its library properties. Loading passes the stored string
 * to ParseFasMks and saving stores what FormatFasMks builds, so the two must agree on separators
 * and piece order. The lookup by device id fetches the properties and then shares
 * GetFasMkOfProperties with callers that already hold them.
 */
#include "appcommon/CFasMkUtil.h"

#include "appcommon/projectdb/CConfigDBUtil.h"
#include "appcommon/projectdb/CDevicePropertyUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"

namespace {

const wchar_t* const kFasMkDiPropertyName = L"DI数量";
const wchar_t* const kFasMkDoPropertyName = L"DO数量";
constexpr std::size_t kFasMkItemPieces = 4;

} // namespace

CFasMkUtil::~CFasMkUtil() = default;

bool CFasMkUtil::LoadFasMks(std::vector<CFasMk>& kinds)
{
    std::wstring value;
    if (!CConfigDBUtil::GetFasIo(value))
        return false;
    ParseFasMks(value, kinds);
    return true;
}

bool CFasMkUtil::SaveFasMks(const std::vector<CFasMk>& kinds) { return CConfigDBUtil::SetFasIo(FormatFasMks(kinds)); }

void CFasMkUtil::ParseFasMks(const std::wstring& value, std::vector<CFasMk>& kinds)
{
    std::vector<std::wstring> items;
    CStringUtil::Split(value, L",", items, true);
    std::vector<std::wstring> pieces;
    for (const std::wstring& item : items) {
        // I-4-O-2 splits into I, 4, O and 2, so pieces 1 and 3 give 4 inputs and 2 outputs.
        CStringUtil::Split(item, L"-", pieces, true);
        if (pieces.size() == kFasMkItemPieces)
            kinds.emplace_back(CConvertUtil::ToLong(pieces[1]), CConvertUtil::ToLong(pieces[3]));
    }
}

std::wstring CFasMkUtil::FormatFasMks(const std::vector<CFasMk>& kinds)
{
    std::wstring value;
    for (const CFasMk& kind : kinds) {
        if (!value.empty())
            value += L",";
        value += L"I-" + CConvertUtil::ToString(kind.GetDiCount()) + L"-O-" + CConvertUtil::ToString(kind.GetDoCount());
    }
    return value;
}

CFasMk CFasMkUtil::GetDeviceFasMk(std::int32_t nDeviceId)
{
    std::vector<CDeviceProperty> properties;
    CDevicePropertyUtil::GetPropertiesOfDevice(nDeviceId, properties);
    return GetFasMkOfProperties(properties);
}

CFasMk CFasMkUtil::GetFasMkOfProperties(const std::vector<CDeviceProperty>& properties)
{
    // The default kind already carries two counts of 0, which the writes to portCounts[0] and
    // portCounts[1] below rely on.
    CFasMk needs;
    for (const CDeviceProperty& property : properties) {
        if (CStringUtil::CompareNoCase(property.Name, kFasMkDiPropertyName) == 0)
            needs.portCounts[0] = CConvertUtil::ToLong(property.PropertyValue);
        else if (CStringUtil::CompareNoCase(property.Name, kFasMkDoPropertyName) == 0)
            needs.portCounts[1] = CConvertUtil::ToLong(property.PropertyValue);
    }
    return needs;
}

std::wstring CFasMkUtil::GetIoText(const CFasMk& kind, bool bLetters)
{
    // A count of 0 leaves out its mark as well: 4 inputs and 0 outputs with letters read 4I, not
    // 4I0O.
    std::wstring text;
    if (kind.GetDiCount() > 0)
        text += CConvertUtil::ToString(kind.GetDiCount()) + (bLetters ? L"I" : L"入");
    if (kind.GetDoCount() > 0)
        text += CConvertUtil::ToString(kind.GetDoCount()) + (bLetters ? L"O" : L"出");
    return text;
}
