/*
 * Builds the exchange text in memory and writes it in one go, converts points between drawing and
 * exchange coordinates, and keeps a list of item records. ExportFile starts with a header line,
 * then hands the model-space entities to EntityLine, which picks a formatter by entity type; both
 * formatters return empty text. The conversions get origin and scale as arguments, and neither
 * they nor the export touch the item list.
 */
#include "appcommon/CPdmsIOUtility.h"

#include "appcommon/CEntityUtility.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelLink.h"

#include "common/base/CRefusalUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/Format.h"

namespace pdms_exchange {

// A scale of 0 would divide by zero on the way back.
double UsableScale(int scale)
{
    return scale == 0 ? 1.0 : static_cast<double>(scale);
}

// The line of a model-space entity: tray runs and fittings have one.
std::wstring EntityLine(const cad::Entity& entity, const cad::Point3d& origin)
{
    if (const auto* tray = OstrelBridge::cast(&entity))
        return CPdmsIOUtility::FormatBridgeLine(tray, origin);
    if (const auto* fitting = OstrelLink::cast(&entity))
        return CPdmsIOUtility::FormatLinkLine(fitting, origin);
    // Empty text leaves no blank line in the export when it is appended.
    return std::wstring();
}

} // namespace pdms_exchange

CPdmsIOUtility::CPdmsIOUtility() = default;

CPdmsIOUtility::~CPdmsIOUtility() = default;

void CPdmsIOUtility::ExportFile(const wchar_t* path, const cad::Point3d& origin) const
{
    // Written in text mode: every line feed ends a line with CR LF.
    std::wstring text = L"FileInfo," + FormatPoint(origin) + L"\r\n";
    cad::ObjectIdArray ids;
    CEntityUtility::GetModelSpaceEntityIds(ids, nullptr);
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        // An entity that does not open is skipped and the export goes on.
        if (entity)
            text += pdms_exchange::EntityLine(*entity.object(), origin);
    }
    // A null path skips the write and ends in the same message box; the text must not be built
    // from a null pointer, hence the substitute.
    if (!path || !cad::writeFileAtomically(path, cad::toAnsi(text)))
        CRefusalUtil::ShowBox(L"读取文件失败!", L"nothing was exported: " + std::wstring(path ? path : L"no file") +
                                                    L" could not be written");
}

std::wstring CPdmsIOUtility::FormatBridgeLine(const OstrelBridge*, const cad::Point3d&)
{
    return std::wstring();
}

std::wstring CPdmsIOUtility::FormatLinkLine(const OstrelLink*, const cad::Point3d&)
{
    return std::wstring();
}

std::wstring CPdmsIOUtility::FormatPoint(const cad::Point3d& point)
{
    return cad::format(L"%.4f,%.4f,%.4f", point.x, point.y, point.z);
}

cad::Point3d CPdmsIOUtility::ToExchangePoint(const cad::Point3d& point, const cad::Point3d& origin, int scale)
{
    const double factor = pdms_exchange::UsableScale(scale);
    // With origin x 100 and scale 10, a drawing x of 150 becomes 500.
    return cad::Point3d((point.x - origin.x) * factor, (point.y - origin.y) * factor, (point.z - origin.z) * factor);
}

cad::Point3d CPdmsIOUtility::FromExchangePoint(const cad::Point3d& point, const cad::Point3d& origin, int scale)
{
    const double factor = pdms_exchange::UsableScale(scale);
    // The steps run in reverse order, division before the origin: 500 / 10 + 100 gives 150 again.
    return cad::Point3d(point.x / factor + origin.x, point.y / factor + origin.y, point.z / factor + origin.z);
}

void CPdmsIOUtility::AddItem(const CPdmsItemRecord& item)
{
    m_items.push_back(item);
}

bool CPdmsIOUtility::GetItem(int index, CPdmsItemRecord& item) const
{
    // Negative indexes must go before the cast below, which would turn them into huge positions.
    if (index < 0 || index >= GetItemCount())
        return false;
    item = m_items[static_cast<std::size_t>(index)];
    return true;
}

void CPdmsIOUtility::ClearItems()
{
    m_items.clear();
}

int CPdmsIOUtility::GetItemCount() const
{
    return static_cast<int>(m_items.size());
}
