/*
 * Lists pipes in a table and makes the chosen one from the texts of its row. onInitDialog sets up
 * columns and rows and selects the first; onOK, also reached by a double click, reads the selected
 * row into m_selected and sets m_bSelected.
 */
#include "plan/wiring/CSelectPipeInfoDlg.h"

#include "appcommon/projectdb/CPipeDbUtil.h"
#include "common/base/CConvertUtil.h"

#include "host/ui/ListView.h"

namespace {

constexpr int kPipeInfoList = 679;
constexpr int kInfoMaterialColumn = 0;
constexpr int kInfoSpecColumn = 1;
constexpr int kInfoUnitColumn = 2;
constexpr int kInfoFormulaColumn = 3;
constexpr int kInfoElevationColumn = 4;
constexpr int kInfoLineWidthColumn = 5;
constexpr int kInfoRemarkColumn = 6;

// In the order of the column constants, because the columns are inserted by counting through this
// array.
constexpr const wchar_t* kPipeInfoHeadings[] = {L"工程名称", L"规格", L"单位", L"公式", L"标高(m)", L"线宽", L"备注"};

void FillPipeInfoRow(cad::ListView& list, int nRow, const CPipe& pipe)
{
    // The item is inserted with the text of column 0 and has to exist before its other cells are
    // set.
    list.insertItem(nRow, pipe.MaterialName);
    list.setItemText(nRow, kInfoSpecColumn, pipe.Spec);
    list.setItemText(nRow, kInfoUnitColumn, pipe.Unit);
    list.setItemText(nRow, kInfoFormulaColumn, pipe.Formula);
    list.setItemText(nRow, kInfoElevationColumn, CConvertUtil::ToString(pipe.Elevation, 2, false));
    list.setItemText(nRow, kInfoLineWidthColumn, CConvertUtil::ToString(pipe.LineWidth, 2, false));
    list.setItemText(nRow, kInfoRemarkColumn, pipe.Remark);
}

} // namespace

CSelectPipeInfoDlg::CSelectPipeInfoDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kPipeInfoList, cad::UiEvent::dblClick, [this](cad::Notification&) { onOK(); });
}

CSelectPipeInfoDlg::~CSelectPipeInfoDlg() = default;

bool CSelectPipeInfoDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Reset at each opening, so an earlier choice is not reported after a cancel.
    m_bSelected = false;
    auto* pList = controlAs<cad::ListView>(kPipeInfoList);
    if (!pList)
        return true;
    // Whole-number division: a list 620 wide gives 103 - 2 = 101 for each column.
    const int nColumnWidth = pList->rect().width() / 6 - 2;
    int nColumn = 0;
    for (const wchar_t* szHeading : kPipeInfoHeadings)
        pList->insertColumn(nColumn++, szHeading, nColumnWidth);
    m_pipes.clear();
    CPipeDbUtil::GetPipes(true, m_pipes);
    for (std::size_t i = 0; i < m_pipes.size(); ++i)
        FillPipeInfoRow(*pList, static_cast<int>(i), m_pipes[i]);
    if (!m_pipes.empty())
        pList->setSelected(0, true);
    return true;
}

void CSelectPipeInfoDlg::onOK()
{
    const auto* pList = controlAs<cad::ListView>(kPipeInfoList);
    const int nRow = pList ? pList->nextSelected(-1) : -1;
    // Without a selected row the dialog stays open, as the base onOK is not reached.
    if (nRow < 0)
        return;
    // Starts from a blank pipe: fields without a column, such as PipeID and ColorIndex, keep their
    // defaults.
    m_selected = CPipe();
    m_selected.MaterialName = pList->itemText(nRow, kInfoMaterialColumn);
    m_selected.Spec = pList->itemText(nRow, kInfoSpecColumn);
    m_selected.Unit = pList->itemText(nRow, kInfoUnitColumn);
    m_selected.Formula = pList->itemText(nRow, kInfoFormulaColumn);
    // Converted back from the cell's text, so the number is only as exact as the text shown.
    m_selected.Elevation = CConvertUtil::ToDouble(pList->itemText(nRow, kInfoElevationColumn));
    m_selected.LineWidth = CConvertUtil::ToDouble(pList->itemText(nRow, kInfoLineWidthColumn));
    m_selected.Remark = pList->itemText(nRow, kInfoRemarkColumn);
    m_bSelected = true;
    cad::Dialog::onOK();
}
