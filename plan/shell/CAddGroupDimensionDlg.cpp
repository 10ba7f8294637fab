/*
 * Edits two lists of label items, each shown in its own grid, where the cells hold the user's
 * latest typing. Each list button therefore reads both grids back into the vectors first, then
 * changes the vectors and refills the grids it affects. Add mode starts from the settings file and
 * writes it at OK, while edit mode starts from what the setters gave and leaves the file alone.
 * The setters must run before the dialog opens, since onInitDialog chooses its layout by the mode.
 */
#include "plan/shell/CAddGroupDimensionDlg.h"

#include "plan/shell/CDynamicControlUtil.h"
#include "plan/shell/CSelectDmsItemDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CEditDialogUtil.h"
#include "appcommon/CStringUtility.h"
#include "appcommon/CSubSystemUtil.h"

#include "common/base/CComboBoxUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/platform/Format.h"
#include "host/ui/Button.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/StaticText.h"

#include <utility>

namespace {

constexpr int kGroupTopGrid = 232;
constexpr int kGroupBottomGrid = 244;
// Add, delete, move up, move down, move to the other list.
constexpr int kGroupTopButtons[5] = {233, 235, 237, 236, 287};
// In the same order as the top list's ids, because BindListButtons assigns the actions by
// position.
constexpr int kGroupBottomButtons[5] = {245, 247, 249, 248, 286};
constexpr int kGroupLeadLineCheck = 217;
// The row of hyphens between the grids that stands for the label line.
constexpr int kGroupSeparator = 204;
constexpr int kGroupStyleCombo = 465;
constexpr int kGroupHeightEdit = 386;
constexpr int kGroupWidthFactorEdit = 615;
constexpr int kGroupSubSystemCombo = 466;
// Hidden in add mode; the style combo and the height and width factor edits are among them.
constexpr int kGroupEditOnlyControls[6] = {318, 465, 319, 386, 320, 615};
constexpr int kGroupBottomGridGrowth = 30;
// Must equal the number of fields FormatItems writes, or ParseItems drops every stored record.
constexpr std::size_t kGroupRecordFields = 9;
const wchar_t* const kGroupSection = L"AddGroupDimensionDlg";

} // namespace

CAddGroupDimensionDlg::CAddGroupDimensionDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    // The second call swaps the lists, so the fifth button of each set moves an item to the
    // opposite one.
    BindListButtons(m_top, m_bottom, kGroupTopButtons);
    BindListButtons(m_bottom, m_top, kGroupBottomButtons);
    bindClicked(kGroupLeadLineCheck, [this] { PaintSeparator(); });
}

void CAddGroupDimensionDlg::PaintSeparator()
{
    const auto* leadLine = controlAs<cad::Button>(kGroupLeadLineCheck);
    auto* separator = controlAs<cad::StaticText>(kGroupSeparator);
    if (!separator)
        return;
    // Read from the control itself, as m_nLeadLine follows a click only at the next updateData. A
    // check box that is not found counts as unticked.
    const bool ticked = leadLine && leadLine->check() == 1;
    separator->setTextColor(ticked ? cad::rgb(255, 0, 0) : cad::rgb(255, 255, 255));
    separator->invalidate();
}

CAddGroupDimensionDlg::~CAddGroupDimensionDlg() = default;

void CAddGroupDimensionDlg::BindListButtons(ItemList& list, ItemList& other, const int (&ids)[5])
{
    // Capturing a reference parameter by reference binds to the member it refers to, so the
    // handlers still work on m_top and m_bottom after this method has returned.
    bindClicked(ids[0], [this, &list] { OnAdd(list); });
    bindClicked(ids[1], [this, &list] { OnDelete(list); });
    bindClicked(ids[2], [this, &list] { OnMoveUp(list); });
    bindClicked(ids[3], [this, &list] { OnMoveDown(list); });
    bindClicked(ids[4], [this, &list, &other] { MoveItemToOtherList(list, other); });
}

void CAddGroupDimensionDlg::SetEditItems(const std::vector<CDimensionItem>& topItems,
                                         const std::vector<CDimensionItem>& bottomItems, int nLeadLine,
                                         const std::wstring& strSubSystem)
{
    m_top.items = topItems;
    m_bottom.items = bottomItems;
    m_nLeadLine = nLeadLine;
    m_strSubSystem = strSubSystem;
    // Either setter alone switches to edit mode, and nothing switches back.
    m_bEditMode = true;
}

void CAddGroupDimensionDlg::SetTextStyle(const std::wstring& strStyleName, double dTextHeight, double dWidthFactor)
{
    m_strStyleName = strStyleName;
    m_dTextHeight = dTextHeight;
    m_dWidthFactor = dWidthFactor;
    m_bEditMode = true;
}

CGroupDimensionItems CAddGroupDimensionDlg::GetEditItems() const
{
    return {m_top.items, m_bottom.items, m_nLeadLine != 0, m_strSubSystem};
}

CTextStyleChoice CAddGroupDimensionDlg::GetTextStyle() const
{
    return {m_strStyleName, m_dTextHeight, m_dWidthFactor};
}

std::wstring CAddGroupDimensionDlg::FormatItems(const std::vector<CDimensionItem>& items)
{
    std::wstring value;
    // The length is kept to two decimals, so 3.14159 comes back from the settings file as 3.14. An
    // item "P1" of material "M", size "S", unit "m", length 12.5, count 2, no remark and kind "K"
    // gives "P1,M,S,m,12.50,2,,K,0;".
    for (const CDimensionItem& item : items)
        value += cad::format(L"%s,%s,%s,%s,%.2f,%d,%s,%s,%d;", item.m_strText.c_str(),
                             item.m_strMaterialName.c_str(), item.m_strSpec.c_str(), item.m_strUnit.c_str(),
                             item.m_dLength, item.m_nCount, item.m_strRemark.c_str(), item.m_strKind.c_str(),
                             item.m_bPlainText ? 1 : 0);
    // A record ends in 0 or 1 before its semicolon, so this removes just the one after the last
    // record.
    while (!value.empty() && value.back() == L';')
        value.pop_back();
    return value;
}

std::vector<CDimensionItem> CAddGroupDimensionDlg::ParseItems(const std::wstring& strValue)
{
    std::vector<CDimensionItem> items;
    if (strValue.empty())
        return items;
    std::vector<std::wstring> records;
    CStringUtility::SplitText(strValue, L';', records);
    for (const std::wstring& record : records) {
        std::vector<std::wstring> fields;
        CStringUtility::SplitText(record, L',', fields);
        // A comma inside a text shifts the fields after it, so the record is skipped whole instead
        // of being read into the wrong members; a remark "a,b" makes ten fields.
        if (fields.size() != kGroupRecordFields)
            continue;
        CDimensionItem item;
        item.m_strText = fields[0];
        item.m_strMaterialName = fields[1];
        item.m_strSpec = fields[2];
        item.m_strUnit = fields[3];
        item.m_dLength = CConvertUtil::ToDouble(fields[4]);
        item.m_nCount = CConvertUtil::ToLong(fields[5]);
        item.m_strRemark = fields[6];
        item.m_strKind = fields[7];
        item.m_bPlainText = fields[8] == L"1";
        items.push_back(item);
    }
    return items;
}

bool CAddGroupDimensionDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_bEditMode) {
        setCaption(L"编辑智能标注");
        // Hidden but still exchanged, so the flag given to SetEditItems passes through the check
        // box and comes back in GetEditItems.
        if (cad::Control* leadLine = control(kGroupLeadLineCheck))
            leadLine->show(false);
        CTextStyleUtil::FillList(m_styleCombo);
        CComboBoxUtil::SetComboBoxSel(m_styleCombo, m_strStyleName);
    } else {
        // Must come before the grids, the sub-system combo and the check box are filled, since
        // they show the members this sets.
        LoadSettings();
        for (int id : kGroupEditOnlyControls)
            if (cad::Control* hidden = control(id))
                hidden->show(false);
        // With the edit-only controls hidden, the lower grid's bottom edge moves down and its top
        // stays.
        if (cad::Control* grid = control(kGroupBottomGrid)) {
            cad::UiRect rect = grid->rect();
            rect.bottom += kGroupBottomGridGrowth;
            grid->setRect(rect);
        }
    }
    FillGrids();
    std::vector<CSubSystem> subSystems;
    CSubSystemUtil::GetAllSubSystems(subSystems);
    for (const CSubSystem& subSystem : subSystems)
        m_subSystemCombo.addString(subSystem.m_strName);
    // The selection is made by name, so the names have to be in the list already.
    CComboBoxUtil::SetComboBoxSel(m_subSystemCombo, m_strSubSystem);
    updateData(false);
    // Has to follow updateData, which sets the check box whose state decides the colour.
    PaintSeparator();
    return true;
}

void CAddGroupDimensionDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kGroupTopGrid, m_top.grid);
    dx.control(kGroupBottomGrid, m_bottom.grid);
    dx.control(kGroupStyleCombo, m_styleCombo);
    dx.control(kGroupSubSystemCombo, m_subSystemCombo);
    dx.check(kGroupLeadLineCheck, m_nLeadLine);
    // The height and width factor are exchanged in add mode too, with their edits hidden; the
    // defaults 1.0 and 0.7 lie inside both ranges. Each range line follows the number it checks.
    dx.number(kGroupHeightEdit, m_dTextHeight);
    dx.range(m_dTextHeight, 1e-5, 1e10);
    dx.number(kGroupWidthFactorEdit, m_dWidthFactor);
    dx.range(m_dWidthFactor, 0.1, 10.0);
}

void CAddGroupDimensionDlg::LoadSettings() { Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath())); }

void CAddGroupDimensionDlg::SaveSettings() { Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath())); }

CIniKeyTable CAddGroupDimensionDlg::Keys()
{
    // One table serves both Load and Save, so the two use the same keys. Its converters capture
    // this dialog, so the table must not outlive it; LoadSettings and SaveSettings use it only as
    // a temporary.
    CIniKeyTable keys(kGroupSection);
    keys.Integer(L"bHasLeader", m_nLeadLine)
        .Converted(
            L"TopDmsItems", [this] { return FormatItems(m_top.items); },
            [this](const std::wstring& text) { m_top.items = ParseItems(text); })
        .Converted(
            L"BottomDmsItems", [this] { return FormatItems(m_bottom.items); },
            [this](const std::wstring& text) { m_bottom.items = ParseItems(text); })
        .Text(L"SubSystem", m_strSubSystem);
    return keys;
}

bool CAddGroupDimensionDlg::SyncItemsFromGrids()
{
    // When the exchange fails the vectors stay as they were, and the calling button handler gives
    // up without changing a list.
    if (!updateData(true))
        return false;
    CDynamicControlUtil::ReadDimensionItemGrid(m_top.grid, m_top.items);
    CDynamicControlUtil::ReadDimensionItemGrid(m_bottom.grid, m_bottom.items);
    return true;
}

void CAddGroupDimensionDlg::FillGrids()
{
    CDynamicControlUtil::FillDimensionItemGrid(m_top.grid, m_top.items);
    CDynamicControlUtil::FillDimensionItemGrid(m_bottom.grid, m_bottom.items);
}

void CAddGroupDimensionDlg::OnAdd(ItemList& list)
{
    // Taken before the refill below, which would otherwise overwrite cells the user has typed in
    // with the older item values.
    if (!SyncItemsFromGrids())
        return;
    CSelectDmsItemDlg chooser;
    if (chooser.doModal() != kOk)
        return;
    list.items.push_back(chooser.GetSelectedItem());
    CDynamicControlUtil::FillDimensionItemGrid(list.grid, list.items);
}

void CAddGroupDimensionDlg::OnDelete(ItemList& list)
{
    if (!SyncItemsFromGrids())
        return;
    const int index = CEditDialogUtil::GetSelectedDataIndex(&list.grid);
    // Without a usable selection the last item goes instead: with three items and none selected,
    // the third is removed. An empty list stays empty.
    if (index >= 0 && index < static_cast<int>(list.items.size()))
        list.items.erase(list.items.begin() + index);
    else if (!list.items.empty())
        list.items.pop_back();
    CDynamicControlUtil::FillDimensionItemGrid(list.grid, list.items);
}

void CAddGroupDimensionDlg::OnMoveUp(ItemList& list)
{
    if (!SyncItemsFromGrids())
        return;
    const int index = CEditDialogUtil::GetSelectedDataIndex(&list.grid);
    if (index == 0) {
        cad::MessageBox::show(L"该记录已经在顶端了.");
        return;
    }
    if (index < 0 || index >= static_cast<int>(list.items.size()))
        return;
    // The guards above leave an index of at least 1, so index - 1 is a valid neighbour.
    std::swap(list.items[index], list.items[index - 1]);
    CDynamicControlUtil::FillDimensionItemGrid(list.grid, list.items);
    // The selection follows the item so that the button can be pressed again. Item i sits in grid
    // row i + 1 below the header, so item 2, now item 1, is selected in row 2.
    list.grid.setSelectedRange(index, 0, index, list.grid.columnCount() - 1);
}

void CAddGroupDimensionDlg::OnMoveDown(ItemList& list)
{
    if (!SyncItemsFromGrids())
        return;
    const int index = CEditDialogUtil::GetSelectedDataIndex(&list.grid);
    if (index >= 0 && index == static_cast<int>(list.items.size()) - 1) {
        cad::MessageBox::show(L"该记录已经在底端了.");
        return;
    }
    if (index < 0)
        return;
    std::swap(list.items[index], list.items[index + 1]);
    CDynamicControlUtil::FillDimensionItemGrid(list.grid, list.items);
    // The item is now at index + 1, which is grid row index + 2: item 0 moved down becomes item 1
    // and is selected in row 2.
    list.grid.setSelectedRange(index + 2, 0, index + 2, list.grid.columnCount() - 1);
}

void CAddGroupDimensionDlg::MoveItemToOtherList(ItemList& from, ItemList& to)
{
    if (!SyncItemsFromGrids())
        return;
    if (from.items.empty()) {
        cad::MessageBox::show(L"\n没有记录可以移动!");
        return;
    }
    // An unusable selection falls back to the last item, as in OnDelete; the empty list has been
    // refused above, so there is one.
    int index = CEditDialogUtil::GetSelectedDataIndex(&from.grid);
    if (index < 0 || index >= static_cast<int>(from.items.size()))
        index = static_cast<int>(from.items.size()) - 1;
    // Copied before the erase, which shifts the later items down and would put another item, or
    // none, at this index. The item joins the end of the other list whatever its place was here.
    to.items.push_back(from.items[index]);
    from.items.erase(from.items.begin() + index);
    FillGrids();
}

void CAddGroupDimensionDlg::onOK()
{
    if (!updateData(true))
        return;
    if (m_top.items.empty() && m_bottom.items.empty()) {
        cad::MessageBox::show(L"尚未选择需要的标注类型.");
        return;
    }
    CDynamicControlUtil::ReadDimensionItemGrid(m_top.grid, m_top.items);
    CDynamicControlUtil::ReadDimensionItemGrid(m_bottom.grid, m_bottom.items);
    // The combo's text is stamped on every item of both lists, replacing a sub-system an item
    // brought along from the chooser or the caller.
    m_strSubSystem = m_subSystemCombo.text();
    for (ItemList* list : {&m_top, &m_bottom})
        for (CDimensionItem& item : list->items)
            item.m_strSubSystemName = m_strSubSystem;
    // Height and width factor have already arrived through updateData; the style name is not part
    // of that exchange and is fetched from the combo here.
    if (m_bEditMode)
        m_strStyleName = CComboBoxUtil::GetSelectedItem(m_styleCombo);
    else
        SaveSettings();
    endDialog(kOk);
}
