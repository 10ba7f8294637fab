/*
 * Edits the layer configuration in a grid. A CLayerManager local to onInitDialog loads the entries
 * and FillGrid copies them to the cells, which from then on are the only store. The two grid
 * events keep a colour cell's text and background in step. On OK the names are checked, a fresh
 * CLayerManager is built from the cells and saved.
 */
#include "plan/shell/CLayerManagementDlg.h"

#include "plan/shell/CUserInterfaceUtil.h"

#include "appcommon/CDataFormatUtility.h"
#include "appcommon/CLayerManager.h"
#include "common/base/CGridCtrlUtil.h"
#include "host/database/SymbolTableRecord.h"
#include "host/platform/Format.h"
#include "host/ui/ColorDialog.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <cwchar>

namespace {

constexpr int kLayerColorDialogStart = 1;
constexpr int kMaxLayerColor = 255;

bool IsLayerColorText(const std::wstring& text)
{
    // The text must pass as an integer before its value is compared: 255 is taken and 256 is not.
    // A number too long for wcstol comes back as the largest long, so it fails the limit as well.
    return CDataFormatUtility::IsNonNegativeInteger(text) &&
           std::wcstol(text.c_str(), nullptr, 10) <= kMaxLayerColor;
}

// The leading digits' value; 0 when there are none.
int LayerColorOf(const std::wstring& text)
{
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

} // namespace

CLayerManagementDlg::CLayerManagementDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kGrid, cad::UiEvent::dblClick, [this](cad::Notification& n) { OnGridDoubleClick(n); });
    bind(kGrid, cad::UiEvent::endLabelEdit, [this](cad::Notification& n) { OnGridEndEdit(n); });
}

CLayerManagementDlg::~CLayerManagementDlg() = default;

void CLayerManagementDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kGrid, m_grid);
}

bool CLayerManagementDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_grid.setRowCount(1);
    m_grid.setFixedColumnCount(1);
    CGridCtrlUtil::InitGridHeader({L"实体类型", L"图层名称", L"颜色"}, m_grid, 1, false);
    m_grid.setSingleRowSelection(true);

    CLayerManager layers;
    // When nothing can be loaded the grid starts from the defaults; they are saved only if the
    // user presses OK.
    if (!layers.Load())
        layers.SetDefaults();
    FillGrid(layers);
    return true;
}

void CLayerManagementDlg::FillGrid(const CLayerManager& layers)
{
    m_grid.setRowCount(layers.GetCount() + 1);
    for (int i = 0; i < layers.GetCount(); ++i) {
        const CLayerInfo info = layers.GetAt(i);
        // Entry 0 goes to row 1, below the header.
        const int row = i + 1;
        m_grid.setItemText(row, kTypeColumn, info.m_strEntityType);
        m_grid.setItemText(row, kLayerColumn, info.m_strLayerName);
        m_grid.setItemText(row, kColorColumn, cad::format(L"%d", info.m_nColorIndex));
        PaintColorCell(row);
    }
    m_grid.autoSize();
}

void CLayerManagementDlg::PaintColorCell(int row)
{
    // The colour is read back from the cell, so callers must set the cell's text before they call
    // this.
    const int color = LayerColorOf(m_grid.itemText(row, kColorColumn));
    m_grid.setItemBkColor(row, kColorColumn, CUserInterfaceUtil::ColorIndexToColorRef(color));
}

// Always starts at colour 1, whatever the cell holds.
void CLayerManagementDlg::OnGridDoubleClick(const cad::Notification& n)
{
    if (n.row < m_grid.fixedRowCount() || n.column != kColorColumn)
        return;
    // A cancelled colour dialog yields no value and leaves the cell as it was.
    if (const std::optional<int> color = cad::ColorDialog::choose(kLayerColorDialogStart, false)) {
        m_grid.setItemText(n.row, kColorColumn, cad::format(L"%d", *color));
        PaintColorCell(n.row);
    }
    m_grid.autoSize();
}

// A colour that is no index 0..255 becomes 1 after the message; the edit
// itself is never refused.
void CLayerManagementDlg::OnGridEndEdit(cad::Notification& n)
{
    if (n.row < m_grid.fixedRowCount() || n.column != kColorColumn)
        return;
    if (!IsLayerColorText(n.text)) {
        cad::MessageBox::show(cad::format(L"第%d行的颜色值无效, 颜色值为0-255的整数", n.row), L"",
                              cad::MessageBox::ok);
        // Changing the notification's text replaces what the user typed: 300, for instance,
        // becomes 1.
        n.text = L"1";
    }
    // Works from n.text, which holds the edited and perhaps replaced value, instead of calling
    // PaintColorCell, which reads the cell.
    m_grid.setItemBkColor(n.row, kColorColumn, CUserInterfaceUtil::ColorIndexToColorRef(LayerColorOf(n.text)));
}

std::wstring CLayerManagementDlg::FindBadLayerName() const
{
    // Starts below the header, so the row number in the message is also the entry's position
    // counted from 1.
    for (int row = 1; row < m_grid.rowCount(); ++row) {
        const std::wstring name = m_grid.itemText(row, kLayerColumn);
        if (name.empty())
            return cad::format(L"单元格(%d, %d)的内容无效，不能为空字符串!", row, kLayerColumn);
        // LayerConfig.dat separates its fields with commas, and the drawing
        // would refuse the layer anyway.
        if (cad::validateSymbolName(name) != cad::Status::ok)
            return cad::format(L"单元格(%d, %d)的内容无效，图层名称含有非法字符!", row, kLayerColumn);
    }
    return {};
}

void CLayerManagementDlg::onOK()
{
    // All names are checked before anything is saved; one bad name leaves the stored configuration
    // as it was and the dialog open.
    if (const std::wstring message = FindBadLayerName(); !message.empty()) {
        cad::MessageBox::show(message, L"", cad::MessageBox::ok);
        return;
    }
    CLayerManager layers;
    // Ensures that the list holds the grid's rows and nothing else.
    layers.Clear();
    // The type and layer texts and the colour's number are all that is carried over; a colour cell
    // without leading digits is saved as 0.
    for (int row = 1; row < m_grid.rowCount(); ++row)
        layers.Add(CLayerInfo(m_grid.itemText(row, kTypeColumn), m_grid.itemText(row, kLayerColumn),
                              LayerColorOf(m_grid.itemText(row, kColorColumn))));
    layers.Save();
    cad::Dialog::onOK();
}

bool CLayerManagementDlg::onKeepFocus()
{
    return true;
}
