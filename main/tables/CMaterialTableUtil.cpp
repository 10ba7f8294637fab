/*
 * Turns devices, dimension items, quantity records and existing tables into material items, and
 * turns lists of items into new tables. The Get methods convert one source object, the Add methods
 * merge the result into a list through CMaterialItemIndex, and SortItems orders a list by the
 * configured sequences. CreateTable joins these steps: it regroups and sorts where the mode asks
 * for it, draws, and records the mode on the table.
 */
#include "main/tables/CMaterialTableUtil.h"

#include "main/shell/CStatSequenceUtil.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialItemIndex.h"

#include "appcommon/CCalculateExpresstionUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

// Has to stay above the length of any configured sequence, or unlisted names would sort among the
// listed ones.
constexpr int kUnlistedSequencePosition = 10000;
// The layout without a legend: sequence, name, model, unit, quantity and remark, columns 0 to 5.
constexpr int kReadTableMinColumns = 6;

// The first index of the name in the sequence; names not in it go last.
int SequencePosition(const std::vector<std::wstring>& sequence, const std::wstring& name)
{
    const auto found = std::find(sequence.begin(), sequence.end(), name);
    return found == sequence.end() ? kUnlistedSequencePosition : static_cast<int>(found - sequence.begin());
}

// A decimal text as a number; 0 for a text that is not one.
double TableNumber(const std::wstring& text)
{
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.c_str(), &end);
    // wcstod stops at the first character that does not fit, so "12.5m" reads as 12.5; with no
    // number at the start, end stays at the beginning and the result is 0.
    return end == text.c_str() ? 0.0 : value;
}

int LeadingInteger(const std::wstring& text)
{
    // Leading digits count and the rest is ignored; an empty text gives 0.
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

} // namespace

CMaterialTableUtil::~CMaterialTableUtil() = default;

void CMaterialTableUtil::AddItem(std::vector<CMaterialItem>& items, const CMaterialItem& item)
{
    // The index is rebuilt from the whole list on each call, so the cost grows with the list. For
    // many items keep one CMaterialItemIndex, as CreateTable does.
    CMaterialItemIndex(items, false).Add(item);
}

// The item is taken by value, so clearing its sub-system leaves the caller's item alone. Rows
// already in the list keep their sub-system, and a cleared item matches just those where it is
// empty.
void CMaterialTableUtil::AddItemExact(std::vector<CMaterialItem>& items, CMaterialItem item, bool bIgnoreSubSystem)
{
    if (bIgnoreSubSystem)
        item.m_strSubSystem.clear();
    CMaterialItemIndex(items, true).Add(item);
}

bool CMaterialTableUtil::GetDeviceItem(const CDevice& device, CMaterialItem& item)
{
    // A device without a material name gives no row, and the caller's item is left as it was.
    if (device.MaterialName.empty())
        return false;
    item = CMaterialItem();
    item.m_strName = device.MaterialName;
    item.m_strSpec = device.Spec;
    item.m_strUnit = device.Unit;
    item.m_strRemark = device.Remark;
    item.m_strSubSystem = device.DeviceCatalog;
    item.m_strKind = L"设备";
    // One device counts as 1 unless it has a formula, in which the placeholder is replaced by one:
    // "[数量]*2" gives 2 per device. Merging then adds up these shares.
    item.m_dQuantity = device.Formula.empty()
                           ? 1.0
                           : CCalculateExpresstionUtil::Calculate(CStringUtil::Replace(
                                 device.Formula, L"[数量]", CConvertUtil::ToString(1.0, 2, false)));
    return true;
}

bool CMaterialTableUtil::AddDevice(std::vector<CMaterialItem>& items, const CDevice& device,
                                   const std::wstring& strLegend)
{
    CMaterialItem item;
    if (!GetDeviceItem(device, item))
        return false;
    // Set after GetDeviceItem, which resets the item. The legend is not part of the merge key, so
    // a merged row keeps the legend of its first device.
    item.m_strLegend = strLegend;
    AddItem(items, item);
    return true;
}

bool CMaterialTableUtil::GetDimensionItem(const CDimensionItem& dimItem, CMaterialItem& item)
{
    // Plain text dimensions are not counted; the caller's item stays untouched.
    if (dimItem.m_bPlainText)
        return false;
    item = CMaterialItem();
    item.m_strName = dimItem.m_strMaterialName;
    item.m_strSpec = dimItem.m_strSpec;
    item.m_strUnit = dimItem.m_strUnit;
    item.m_strRemark = dimItem.m_strRemark;
    item.m_strKind = dimItem.m_strKind;
    item.m_strSubSystem = dimItem.m_strSubSystemName;
    // Length times count: 2.5 with a count of 4 gives 10.
    item.m_dQuantity = dimItem.m_dLength * dimItem.m_nCount;
    return true;
}

void CMaterialTableUtil::AddDimensionItem(std::vector<CMaterialItem>& items, const CDimensionItem& dimItem)
{
    CMaterialItem item;
    if (GetDimensionItem(dimItem, item))
        AddItem(items, item);
}

// Appends one item per record without merging, so equal records stay separate rows. The result is
// true even for an empty input.
bool CMaterialTableUtil::GcslItemsToItems(const std::vector<CGcslItem>& gcslItems, std::vector<CMaterialItem>& items)
{
    for (const CGcslItem& gcsl : gcslItems) {
        CMaterialItem item;
        item.m_strName = gcsl.m_strName;
        item.m_strSpec = gcsl.m_strSpec;
        item.m_strUnit = gcsl.m_strUnit;
        item.m_strRemark = gcsl.m_strRemark;
        item.m_dQuantity = gcsl.m_dQuantity;
        item.m_strSubSystem = gcsl.m_strSubSystemName;
        item.m_strKind = gcsl.m_strMaterialType;
        items.push_back(item);
    }
    return true;
}

void CMaterialTableUtil::SortItems(std::vector<CMaterialItem>& items, ItemSortMode mode)
{
    bool bMergeSubSystem = true;
    std::vector<std::wstring> subSystems, materials;
    // Fills the merge flag along with the two sequences, so the mode has to override the flag
    // after this call. The material sequence is needed in each mode.
    CStatSequenceUtil::GetSequence(bMergeSubSystem, subSystems, materials);
    if (mode == ItemSortMode::subSystemsApart)
        bMergeSubSystem = false;
    else if (mode == ItemSortMode::subSystemsMerged)
        bMergeSubSystem = true;
    // The keys once per item rather than once per comparison.
    struct SortKey {
        int subSystem;
        int kind;
        std::wstring text;
        std::size_t row;
    };
    std::vector<SortKey> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CMaterialItem& item = items[i];
        // Joined without separators and folded to lower case; this text decides order alone, never
        // whether two items are the same.
        std::wstring text = item.m_strName + item.m_strSpec + item.m_strRemark;
        for (wchar_t& c : text)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        // With sub-systems merged they share position 0, which leaves kind and then text to
        // decide.
        keys.push_back({bMergeSubSystem ? 0 : SequencePosition(subSystems, item.m_strSubSystem),
                        SequencePosition(materials, item.m_strKind), std::move(text), i});
    }
    // std::sort is not stable: items equal in all three keys may change places.
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.subSystem != b.subSystem)
            return a.subSystem < b.subSystem;
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return a.text < b.text;
    });
    std::vector<CMaterialItem> sorted;
    sorted.reserve(items.size());
    // Each row number occurs in one key, so no item is moved from twice. The old list is hollow
    // after this loop until it is replaced.
    for (const SortKey& key : keys)
        sorted.push_back(std::move(items[key.row]));
    items = std::move(sorted);
}

bool CMaterialTableUtil::ReadTable(const OstrelDwgTable* pTable, std::vector<CMaterialItem>& items)
{
    if (pTable->GetColumnCount() < kReadTableMinColumns) {
        cad::print(L"\n表格的列数小于6, 不能提取需要的所有数据.");
        return false;
    }
    // The header in cell (0, 1) decides the layout for the whole table.
    const bool bLegend = pTable->GetCellText(0, 1) == L"图例";
    for (int r = 1; r < pTable->GetRowCount(); ++r) {
        CMaterialItem item;
        item.m_nSequence = r;
        // c ends up at the name column: 2 after a legend, which puts quantity at 5 and remark at
        // 6; otherwise 1, with quantity at 4 and remark at 5.
        int c = 1;
        if (bLegend)
            item.m_strLegend = pTable->GetCellText(r, c++);
        item.m_strName = pTable->GetCellText(r, c);
        item.m_strSpec = pTable->GetCellText(r, c + 1);
        item.m_strUnit = pTable->GetCellText(r, c + 2);
        item.m_dQuantity = TableNumber(pTable->GetCellText(r, c + 3));
        item.m_strRemark = pTable->GetCellText(r, c + 4);
        // Sub-system, kind and item id come from the cell data of columns 0 to 2, not from the
        // displayed text, so their places do not move with the legend column.
        item.m_strSubSystem = pTable->GetCellData(r, 0);
        item.m_strKind = pTable->GetCellData(r, 1);
        item.m_nItemId = LeadingInteger(pTable->GetCellData(r, 2));
        items.push_back(item);
    }
    return true;
}

cad::ObjectId CMaterialTableUtil::CreateTable(std::vector<CMaterialItem>& items, ItemSortMode mode,
                                              const std::wstring& strTitle, const std::wstring& strLayer,
                                              const cad::Point3d& ptInsert, const COutputColumnMap& outputColumns,
                                              const std::vector<double>& columnWidths)
{
    // In asSettings mode the rows are drawn as passed, neither merged nor sorted, so the caller
    // must have ordered them.
    if (mode != ItemSortMode::asSettings) {
        std::vector<CMaterialItem> regrouped;
        CMaterialItemIndex index(regrouped, true);
        for (CMaterialItem item : items) {
            // Cleared before the item is added, so that rows differing in sub-system alone fall
            // together: quantities 3 and 4 become one row of 7.
            if (mode == ItemSortMode::subSystemsMerged)
                item.m_strSubSystem.clear();
            index.Add(item);
        }
        // Replaces the caller's own list, which afterwards holds the rows as drawn. The index
        // still refers to regrouped and must not be used past this point.
        items = std::move(regrouped);
        SortItems(items, mode);
    }
    if (items.empty()) {
        // The caller gets a null id, and nothing has been drawn.
        CRefusalUtil::Print(L"\n提取表格数据失败.", L"no table was made: no rows were read");
        return {};
    }
    const cad::ObjectId tableId = CDrawTableUtil::DrawQuantityTable(ptInsert, strTitle, strTitle, items, strLayer,
                                                                    outputColumns, columnWidths);
    // Needs the id of the drawn table, so it comes after the drawing; it is also called for
    // asSettings.
    CDrawTableUtil::SetMergeTableSortMode(tableId, mode);
    return tableId;
}
