// The cells' contents: caller data, clearing, joining lines, and the block
// and hatch codes ("^B{...}", "^H{...}") with the block references they
// make.

#include "common/table/OstrelDwgTable.h"

#include "common/base/CStringUtil.h"
#include "common/drawing/CBlockUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents3d.h"

#include <cwchar>
#include <memory>

namespace {

// Key-value items of a code body, split at ";" with empty pieces kept.
std::vector<std::wstring> TableCodeItems(const std::wstring& strBody)
{
    std::vector<std::wstring> items;
    // Empty pieces do no harm: "A=1;;B=2" gives three items, and the middle one has no name, so
    // both callers skip it.
    CStringUtil::Split(strBody, L";", items, true);
    return items;
}

// The leading decimal integer of a text; 0 without digits.
int TableCodeLeadingInt(const std::wstring& strValue)
{
    return static_cast<int>(std::wcstol(strValue.c_str(), nullptr, 10));
}

} // namespace

std::wstring OstrelDwgTable::GetCellData(int nRow, int nColumn) const
{
    if (!CanRead() || !IsvalidCell(nRow, nColumn))
        return {};
    return m_cells[nRow][nColumn].GetItemData();
}

void OstrelDwgTable::SetCellData(int nRow, int nColumn, const wchar_t* szData)
{
    // A null pointer is stored as empty text, so passing null clears the cell's data.
    if (CanWrite() && IsvalidCell(nRow, nColumn))
        m_cells[nRow][nColumn].SetItemData(szData ? szData : L"");
}

std::vector<std::vector<CTableCell>> OstrelDwgTable::GetAllCellsInfo() const
{
    return CanRead() ? m_cells : std::vector<std::vector<CTableCell>>();
}

void OstrelDwgTable::ResetContent()
{
    if (!CanWrite())
        return;
    for (std::vector<CTableCell>& row : m_cells)
        for (CTableCell& cell : row) {
            // Merge type and both spans are reset together, so a former origin no longer claims
            // its neighbours and a formerly covered cell stands alone again.
            cell.SetMergeType(CTableCell::kNotMerged);
            cell.SetRowSpan(1);
            cell.SetColumnSpan(1);
            cell.SetTextString(L"");
            cell.SetItemData(L"");
        }
}

void OstrelDwgTable::MergeMultiRowsCellText()
{
    // An empty marker has to be ruled out here, because searching for an empty string succeeds in
    // any text and the replacement would then run with nothing to look for.
    if (!CanWrite() || m_strLineBreakMarker.empty())
        return;
    for (std::vector<CTableCell>& row : m_cells)
        for (CTableCell& cell : row)
            if (cell.GetTextString().find(m_strLineBreakMarker) != std::wstring::npos)
                cell.SetTextString(CStringUtil::Replace(cell.GetTextString(), m_strLineBreakMarker, L""));
}

void OstrelDwgTable::GetStringNameVal(const wchar_t* szItem, std::wstring& strName, std::wstring& strValue)
{
    strName.clear();
    strValue.clear();
    const std::wstring item = szItem ? szItem : L"";
    const std::size_t equals = item.find(L'=');
    // An item without "=" or starting with it, such as "=5", leaves both results empty. The split
    // is at the first "=", so "A=b=c" gives the name "A" and the value "b=c", and "A=" gives a
    // name with an empty value.
    if (equals == std::wstring::npos || equals == 0)
        return;
    strName = item.substr(0, equals);
    strValue = item.substr(equals + 1);
}

void OstrelDwgTable::GetPropertyMapFromString(const wchar_t* szText,
                                              std::map<std::wstring, std::wstring>& properties) const
{
    properties.clear();
    const std::wstring text = szText ? szText : L"";
    // The body runs from the first opening brace to the last closing one, so braces inside a value
    // survive. In "^H{Scale=2}" these are at 2 and 10, which leaves the 7 characters "Scale=2".
    const std::size_t open = text.find(L'{');
    const std::size_t close = text.rfind(L'}');
    if (open == std::wstring::npos || close == std::wstring::npos || close < open)
        return;
    for (const std::wstring& item : TableCodeItems(text.substr(open + 1, close - open - 1))) {
        std::wstring name;
        std::wstring value;
        GetStringNameVal(item.c_str(), name, value);
        // Keys are compared with their letter case here, so "Scale" and "scale" are kept as two
        // entries.
        if (!name.empty())
            properties.emplace(name, value);
    }
}

void OstrelDwgTable::GetPropertyMapFromString(const wchar_t* szText, std::vector<std::wstring>& items) const
{
    std::map<std::wstring, std::wstring> properties;
    GetPropertyMapFromString(szText, properties);
    items.clear();
    for (const auto& [name, value] : properties) {
        // An empty value still takes its place, so names stay at even indexes and their values
        // directly after them.
        items.push_back(name);
        items.push_back(value);
    }
}

bool OstrelDwgTable::SetBlockRefAttribute(cad::BlockReference* pReference, const wchar_t* szTag,
                                          const wchar_t* szValue) const
{
    if (!pReference)
        return true;
    cad::ObjectGuard<cad::BlockTableRecord> block(pReference->blockTableRecord(), cad::OpenMode::forRead);
    if (!block)
        return true;
    if (!block->hasAttributeDefinitions())
        return false;
    // The read guard is released first, so this method does not hold the block record open while
    // the attribute is being set.
    block.close();
    CBlockUtil::SetBlockRefAttribute(pReference, szTag ? szTag : L"", szValue ? szValue : L"");
    return true;
}

cad::BlockReference* OstrelDwgTable::GetBlockReference(const CTableCell& cell) const
{
    return GetBlockReference(cell, cad::Point3d());
}

// Items are applied in written order, so BlockName has to precede the attribute items: until it is
// handled the reference has no block, and SetBlockRefAttribute returns without doing anything.
cad::BlockReference* OstrelDwgTable::GetBlockReference(const CTableCell& cell, const cad::Point3d& centre) const
{
    std::wstring body = cell.GetTextString();
    if (!cell.IsBlockReferce() || body.find(L'{') == std::wstring::npos || body.find(L'}') == std::wstring::npos)
        return nullptr;
    // Drops the three-character prefix, then the closing braces at the end: "^B{BlockName=A;T=5}"
    // becomes "BlockName=A;T=5".
    body.erase(0, 3);
    body.erase(body.find_last_not_of(L'}') + 1);
    const std::vector<std::wstring> items = TableCodeItems(body);
    if (items.empty())
        return nullptr;
    // Owned here until the final release, so the early return for an unknown block frees it.
    auto reference = std::make_unique<cad::BlockReference>();
    bool named = false;
    for (const std::wstring& item : items) {
        std::wstring name;
        std::wstring value;
        GetStringNameVal(item.c_str(), name, value);
        if (name.empty())
            continue;
        if (CStringUtil::CompareNoCase(name, L"BlockName") == 0) {
            const cad::ObjectId block = CBlockUtil::GetBlkDefId(value, cad::workingDatabase());
            if (block.isNull() || reference->setBlockTableRecord(block) != cad::Status::ok)
                return nullptr;
            named = true;
            reference->setPosition(centre);
            cad::Extents3d extents;
            if (reference->getGeomExtents(extents) == cad::Status::ok) {
                const cad::Point3d middle = extents.center();
                // Shifts the insertion point by the distance between the wanted centre and the
                // measured middle. With centre x 10 and extents from 10 to 14 the middle is 12, so
                // the position becomes 8 and the extents 8 to 12.
                reference->setPosition({centre.x + centre.x - middle.x, centre.y + centre.y - middle.y, centre.z});
            }
            // Attributes are added after the shift, so they are made at the final position and the
            // extents measured above do not include them.
            CBlockUtil::AppendAllAttribute(reference.get());
        } else if (CStringUtil::CompareNoCase(name, L"ColorIndex") == 0) {
            const int color = TableCodeLeadingInt(value);
            // A number outside the range is ignored and the reference keeps the colour it had.
            if (color >= 0 && color <= 256)
                reference->setColorIndex(color, true);
        } else if (CStringUtil::CompareNoCase(name, L"LayerName") == 0) {
            reference->setLayer(value, true);
        } else {
            // Any other key is taken as an attribute tag.
            SetBlockRefAttribute(reference.get(), name.c_str(), value.c_str());
        }
    }
    // A code that names no block shows nothing.
    return named ? reference.release() : nullptr;
}
