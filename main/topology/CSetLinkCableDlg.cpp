/*
 * Turns the cable text of a link into grid rows and back. Opening parses the text into rows, the
 * buttons change only the grid, and onOK joins the rows into m_cableText again. The grid is thus
 * the working copy, and a cancelled dialog leaves the text as it was set. The text and the
 * sub-system have to be set before opening, since the rows are filled in onInitDialog.
 */
#include "main/topology/CSetLinkCableDlg.h"

#include "main/topology/CLinkCableTextUtil.h"
#include "main/topology/CSelectCableDlg.h"

#include "appcommon/projectdb/CDeviceLink.h"
#include "common/base/CGridCtrlUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <vector>

namespace {
constexpr int kLinkCableGrid = 247;
constexpr int kAddCableButton = 194;
constexpr int kDeleteCablesButton = 181;
constexpr int kAddFromLibraryButton = 412;
constexpr int kLinkCableColumns = 3;
}  // namespace

CSetLinkCableDlg::CSetLinkCableDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kAddCableButton, [this] { OnAddCable(); });
    bindClicked(kDeleteCablesButton, [this] { OnDeleteCables(); });
    bindClicked(kAddFromLibraryButton, [this] { OnAddFromCableLibrary(); });
}

CSetLinkCableDlg::~CSetLinkCableDlg() = default;

void CSetLinkCableDlg::SetLinkCableText(const std::wstring& cableText, int subSystemId)
{
    m_cableText = cableText;
    m_subSystemId = subSystemId;
}

bool CSetLinkCableDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CGridCtrlUtil::InitGridHeader({L"线缆类型", L"规格", L"数量"}, m_grid, 1, false);
    // Leaves just header row 0, so cable rows start at 1; text that ParseCables does not accept
    // adds none.
    m_grid.setRowCount(1);
    std::vector<CLinkCable> cables;
    if (CDeviceLink::ParseCables(m_cableText, cables)) {
        for (const CLinkCable& cable : cables)
            AppendCableRow(cable.type, cable.spec, std::to_wstring(cable.count));
    }
    m_grid.autoSize();
    return true;
}

void CSetLinkCableDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kLinkCableGrid, m_grid); }

void CSetLinkCableDlg::AppendCableRow(const std::wstring& type, const std::wstring& spec, const std::wstring& count)
{
    // The inserted row takes the type as its first cell; the returned index is needed for the
    // other two.
    const int row = m_grid.insertRow(type);
    m_grid.setItemText(row, 1, spec);
    m_grid.setItemText(row, 2, count);
}

void CSetLinkCableDlg::OnAddCable()
{
    // Type and spec start blank, and onOK refuses the row until both are filled.
    AppendCableRow(L"", L"", L"1");
    m_grid.autoSize();
}

void CSetLinkCableDlg::OnDeleteCables()
{
    // A selection that takes in header row 0 or runs past the last row deletes nothing.
    if (CGridCtrlUtil::GetMinSelectedRow(m_grid) < 1 || CGridCtrlUtil::GetMaxSelectedRow(m_grid) >= m_grid.rowCount())
        return;
    CGridCtrlUtil::DeleteRows(m_grid);
    m_grid.autoSize();
}

void CSetLinkCableDlg::OnAddFromCableLibrary()
{
    mainmodule::CSelectCableDlg picker(this);
    picker.SetSubSystemId(m_subSystemId);
    CCable cable;
    // The picker is asked for its cable only after OK; otherwise no row is added.
    if (picker.doModal() != kOk || !picker.GetSelectedCable(cable))
        return;
    AppendCableRow(cable.Name, cable.Spec, L"1");
    m_grid.autoSize();
}

void CSetLinkCableDlg::onOK()
{
    // Rows are gathered apart from m_cableText, so an empty cell in a later row ends the attempt
    // without a half-changed text.
    std::vector<CLinkCableTextUtil::Item> items;
    for (int row = 1; row < m_grid.rowCount(); ++row) {
        CLinkCableTextUtil::Item item;
        for (int column = 0; column < kLinkCableColumns; ++column) {
            item[static_cast<std::size_t>(column)] = m_grid.itemText(row, column);
            if (item[static_cast<std::size_t>(column)].empty()) {
                cad::MessageBox::show(L"单元格的值不能为空!");
                return;
            }
        }
        items.push_back(item);
    }
    m_cableText = CLinkCableTextUtil::Join(items);
    endDialog(kOk);
}

bool CSetLinkCableDlg::onKeepFocus() { return true; }
