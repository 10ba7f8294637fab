/*
 * Two independent helpers that keep no state: one opens runs for read and files the level ones by
 * elevation, the other cuts a size text at its asterisks and reads one number from each part.
 */
#include "plan/tray/CBridgePropertyUtil.h"

#include "appcommon/CBridgeUtility.h"

#include "entities/tray/OstrelBridge.h"

#include "host/database/ObjectGuard.h"

#include <cwchar>

namespace {

// The number at the head of a part, as wcstod reads it; 0 when none.
double LeadingNumberOfSizePart(const std::wstring& strPart)
{
    return std::wcstod(strPart.c_str(), nullptr);
}

} // namespace

CBridgePropertyUtil::~CBridgePropertyUtil() = default;

void CBridgePropertyUtil::GroupByElevation(const cad::ObjectIdArray& ids, std::map<double, cad::ObjectIdArray>& groups)
{
    groups.clear();
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelBridge> bridge(id, cad::OpenMode::forRead);
        if (bridge.openStatus() != cad::Status::ok)
            continue;
        // The key is an exact double, so elevations that differ even slightly land in separate
        // groups.
        if (CBridgeUtility::IsHorizontal(bridge.object()))
            groups[bridge->GetMinElevation()].push_back(id);
    }
}

void CBridgePropertyUtil::ParseLengthWidthHeight(std::wstring strText, double& dFirst, double& dSecond,
                                                 double& dThird)
{
    dFirst = dSecond = dThird = 0.0;
    const std::size_t i = strText.find(L'*');
    const std::size_t j = i == std::wstring::npos ? std::wstring::npos : strText.find(L'*', i + 1);
    dFirst = LeadingNumberOfSizePart(strText.substr(0, i));
    if (i == std::wstring::npos)
        return;
    // In "200*100*50" i is 3 and j is 7, so this part is 7 - 3 - 1 = 3 characters; in "200*100" it
    // runs to the end and dThird stays 0.
    dSecond = LeadingNumberOfSizePart(strText.substr(i + 1, j == std::wstring::npos ? std::wstring::npos : j - i - 1));
    if (j != std::wstring::npos)
        dThird = LeadingNumberOfSizePart(strText.substr(j + 1));
}
