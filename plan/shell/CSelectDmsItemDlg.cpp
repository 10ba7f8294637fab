/*
 * Lets the user pick one label item from a catalog grid or type one freely. The chosen kind drives
 * RefreshItems, which reloads m_candidates and refills the grid, and the filter then erases from
 * that same vector. onOK turns the selected row back into an index of m_candidates, so the vector
 * and the grid must change together. With the custom check set, the catalog controls are disabled
 * and the result is built from the edit text instead. Either way it is left in m_selectedItem for
 * the caller to read after kOk.
 */
#include "plan/shell/CSelectDmsItemDlg.h"

#include "plan/shell/CDynamicControlUtil.h"

#include "appcommon/CEditDialogUtil.h"
#include "appcommon/CStringUtility.h"
#include "appcommon/projectdb/CBridgeDbUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "appcommon/projectdb/COtherRDItemDbUtil.h"
#include "appcommon/projectdb/CPipeDbUtil.h"

#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <algorithm>

namespace {

constexpr int kChooserCustomCheck = 234;
constexpr int kChooserCustomEdit = 434;
constexpr int kChooserKindList = 277;
constexpr int kChooserGrid = 247;
constexpr int kChooserFilterEdit = 646;
constexpr int kChooserFilterButton = 647;
constexpr int kChooserShownColumns = 4;

// A catalog line as a label item of the kind.
template <class Row>
CDimensionItem ChooserItem(const Row& row, const std::wstring& name, int count, const wchar_t* kind)
{
    // m_bPlainText keeps its default here; the custom text branch of onOK is what sets it.
    CDimensionItem item;
    item.m_strText = name;
    item.m_strMaterialName = row.MaterialName;
    item.m_strSpec = row.Spec;
    item.m_strUnit = row.Unit;
    item.m_strRemark = row.Remark;
    item.m_nCount = count;
    item.m_strKind = kind;
    return item;
}

template <class Row>
std::vector<CDimensionItem> ChooserItems(const std::vector<Row>& rows, int count, const wchar_t* kind)
{
    std::vector<CDimensionItem> items;
    for (const Row& row : rows)
        items.push_back(ChooserItem(row, row.Name, count, kind));
    return items;
}

} // namespace

CSelectDmsItemDlg::CSelectDmsItemDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kChooserKindList, cad::UiEvent::selChange, [this](cad::Notification&) { RefreshItems(); });
    bindClicked(kChooserFilterButton, [this] { ApplyFilter(); });
    bindClicked(kChooserCustomCheck, [this] { OnCustomText(); });
    bind(kChooserGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { onOK(); });
}

CSelectDmsItemDlg::~CSelectDmsItemDlg() = default;

std::vector<CDimensionItem> CSelectDmsItemDlg::LoadItemsOfKind(int nKind)
{
    // Cables and pipes start with a count of 1, the other kinds with 0. The kind text stored in
    // the item is separate from the list caption: kind 4 is listed as 防护 but stored as 防护材料.
    switch (nKind) {
    case 1: {
        std::vector<CDevice> devices;
        CDeviceDbUtil::GetDevices(false, false, 0, devices);
        return ChooserItems(devices, 0, L"设备");
    }
    case 2: {
        std::vector<CCable> cables;
        CCableDbUtil::GetCables(false, cables);
        return ChooserItems(cables, 1, L"线缆");
    }
    case 3: {
        std::vector<CBridge> bridges;
        CBridgeDbUtil::GetBridges(false, bridges);
        return ChooserItems(bridges, 0, L"线槽");
    }
    case 4: {
        std::vector<CPipe> pipes;
        CPipeDbUtil::GetPipes(false, pipes);
        return ChooserItems(pipes, 1, L"防护材料");
    }
    case 5: {
        std::vector<COtherRDItem> others;
        COtherRDItemDbUtil::GetAllOtherRDItems(others);
        std::vector<CDimensionItem> items;
        // The material name doubles as the item text here, so both searched fields hold the same
        // string.
        for (const COtherRDItem& other : others)
            items.push_back(ChooserItem(other, other.MaterialName, 0, L"其他材料类型"));
        return items;
    }
    // A number outside 1 to 5 yields no items, which leaves an empty grid.
    default:
        return {};
    }
}

bool CSelectDmsItemDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    setCaption(L"添加标注项目");
    // The captions must stay in the order of the cases in LoadItemsOfKind, because the list index
    // plus 1 is the kind: 线槽 at index 2 loads kind 3.
    for (const wchar_t* kind : {L"设备", L"线缆", L"线槽", L"防护", L"其他"})
        m_kindList.addString(kind);
    m_kindList.setCurSel(0);
    if (cad::Control* edit = control(kChooserCustomEdit))
        edit->enable(false);
    RefreshItems();
    return true;
}

void CSelectDmsItemDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kChooserKindList, m_kindList);
    dx.control(kChooserGrid, m_grid);
    dx.check(kChooserCustomCheck, m_nCustomText);
    dx.text(kChooserCustomEdit, m_strCustomText);
    dx.text(kChooserFilterEdit, m_strFilter);
}

void CSelectDmsItemDlg::RefreshItems()
{
    m_candidates = LoadItemsOfKind(m_kindList.curSel() + 1);
    FillGrid();
}

void CSelectDmsItemDlg::ApplyFilter()
{
    // Brings the typed filter into m_strFilter, which would otherwise still hold the text of the
    // last exchange.
    updateData(true);
    if (m_strFilter.empty()) {
        RefreshItems();
        return;
    }
    // A line stays when either text contains the filter. Erasing works on what is left from
    // earlier filters, so applying "A" and then "B" keeps lines that match both; an empty filter
    // or a newly chosen kind reloads the full list.
    std::erase_if(m_candidates, [this](const CDimensionItem& item) {
        return CStringUtility::FindNoCase(item.m_strText, m_strFilter) < 0 &&
               CStringUtility::FindNoCase(item.m_strMaterialName, m_strFilter) < 0;
    });
    FillGrid();
}

void CSelectDmsItemDlg::FillGrid()
{
    CDynamicControlUtil::FillDimensionItemGrid(m_grid, m_candidates);
    // These settings follow the fill so that they apply to the finished grid, which ends up
    // read-only with four columns.
    m_grid.setEditable(false);
    m_grid.setColumnCount(kChooserShownColumns);
}

void CSelectDmsItemDlg::OnCustomText()
{
    updateData(true);
    const bool custom = m_nCustomText != 0;
    // The catalog controls and the custom edit are enabled in opposition, so just one source of
    // the result can be used at a time.
    for (int id : {kChooserKindList, kChooserGrid, kChooserFilterEdit, kChooserFilterButton})
        if (cad::Control* other = control(id))
            other->enable(!custom);
    if (cad::Control* edit = control(kChooserCustomEdit))
        edit->enable(custom);
}

void CSelectDmsItemDlg::onOK()
{
    updateData(true);
    if (m_nCustomText != 0) {
        const std::wstring text = CStringUtil::TrimRight(m_strCustomText);
        // Text of nothing but blanks is empty after trimming; it is refused and the dialog stays
        // open.
        if (text.empty()) {
            cad::MessageBox::show(L"请输入有效的自定义名称");
            return;
        }
        // Starting from a fresh item leaves the material, spec and unit fields at their defaults.
        m_selectedItem = CDimensionItem();
        m_selectedItem.m_strText = text;
        m_selectedItem.m_bPlainText = true;
    } else {
        // The range check must come before the vector is indexed, since a negative index stands
        // for no selected row. A double click on the grid also arrives here.
        const int index = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
        if (index < 0 || index >= static_cast<int>(m_candidates.size())) {
            cad::MessageBox::show(L"未选中任何标注项目");
            return;
        }
        m_selectedItem = m_candidates[index];
    }
    endDialog(kOk);
}
