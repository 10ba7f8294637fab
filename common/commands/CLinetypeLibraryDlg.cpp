/*
 * Shows two linetype lists side by side and lets the user copy entries between them. The lists are
 * read once when the dialog opens, and the buttons change only these in-memory vectors and redraw
 * the grid concerned. Confirming carries the result out: first the drawing's linetype table is
 * extended, then the library file is rewritten from its list.
 */
#include "common/commands/CLinetypeLibraryDlg.h"

#include "common/base/CRefusalUtil.h"
#include "common/base/CTextFileUtil.h"
#include "common/drawing/CLinetypeUtil.h"
#include "host/database/Database.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/TextCase.h"
#include "host/ui/DataExchange.h"

#include <algorithm>

namespace {

constexpr int kDwgLinetypeGrid = 225;
constexpr int kLibLinetypeGrid = 219;
constexpr int kAddToLibraryButton = 226;
constexpr int kLoadToDrawingButton = 227;

} // namespace

CLinetypeLibraryDlg::CLinetypeLibraryDlg() : cad::Dialog(IDD)
{
    bindClicked(kLoadToDrawingButton, [this] { OnLoadToDrawing(); });
    bindClicked(kAddToLibraryButton, [this] { OnAddToLibrary(); });
}

void CLinetypeLibraryDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDwgLinetypeGrid, m_dwgGrid);
    dx.control(kLibLinetypeGrid, m_libGrid);
}

bool CLinetypeLibraryDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    InitGrid(m_dwgGrid);
    InitGrid(m_libGrid);
    CLinetypeUtil::GetLinetypesInDwg(m_dwgItems, cad::workingDatabase());
    FillGrid(m_dwgGrid, m_dwgItems);
    CLinetypeUtil::GetLinetypesInLib(m_libItems);
    FillGrid(m_libGrid, m_libItems);
    return true;
}

bool CLinetypeLibraryDlg::HasLinetype(const std::vector<CLinetypeItem>& items, const std::wstring& strName)
{
    return std::ranges::any_of(items,
                               [&](const CLinetypeItem& item) { return cad::equalsNoCase(item.m_strName, strName); });
}

void CLinetypeLibraryDlg::InitGrid(cad::Grid& grid)
{
    grid.setEditable(false);
    grid.setColumnCount(2);
    grid.setRowCount(1);
    grid.setFixedRowCount(1);
    grid.setItemText(0, 0, L"线型");
    grid.setItemText(0, 1, L"预览");
}

// Row 0 holds the headings, so item i is shown in row i + 1 and three items need four rows. The
// whole grid is refilled from the list, which stays the master copy.
void CLinetypeLibraryDlg::FillGrid(cad::Grid& grid, const std::vector<CLinetypeItem>& items)
{
    grid.setRowCount(static_cast<int>(items.size()) + 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.setItemText(row, 0, items[i].m_strName);
        grid.setItemText(row, 1, CLinetypeUtil::GetPreviewString(items[i].m_strDefinition));
    }
    grid.autoSize();
}

void CLinetypeLibraryDlg::Transfer(const cad::Grid& from, const std::vector<CLinetypeItem>& source,
                                   std::vector<CLinetypeItem>& target)
{
    const cad::GridCellRange range = from.selectedCellRange();
    // Without a selection, or with the heading row selected, nothing is transferred.
    if (!range.isValid() || range.minRow < 1)
        return;
    const std::wstring name = from.itemText(range.minRow, 0);
    if (HasLinetype(target, name))
        return;
    // The name was put in the grid from this same list, so an exact comparison finds it; the
    // duplicate test above ignores case. The item is copied and stays in the source list too.
    const auto item = std::ranges::find_if(source, [&](const CLinetypeItem& i) { return i.m_strName == name; });
    if (item != source.end())
        target.push_back(*item);
}

void CLinetypeLibraryDlg::OnLoadToDrawing()
{
    // Transfer reports nothing back, so a change in the list's size tells whether the grid needs
    // refilling.
    const std::size_t before = m_dwgItems.size();
    Transfer(m_libGrid, m_libItems, m_dwgItems);
    if (m_dwgItems.size() != before)
        FillGrid(m_dwgGrid, m_dwgItems);
}

void CLinetypeLibraryDlg::OnAddToLibrary()
{
    const std::size_t before = m_libItems.size();
    Transfer(m_dwgGrid, m_dwgItems, m_libItems);
    if (m_libItems.size() != before)
        FillGrid(m_libGrid, m_libItems);
}

void CLinetypeLibraryDlg::onOK()
{
    {
        // The inner block closes the table before the library file is written. If the table cannot
        // be opened, the loop skips each item and the file is still saved.
        cad::ObjectGuard<cad::LinetypeTable> table(cad::workingDatabase()->linetypeTableId(),
                                                   cad::OpenMode::forWrite);
        for (const CLinetypeItem& item : m_dwgItems) {
            // Linetypes the table already has are left alone, so in practice only those brought
            // over from the library are created.
            if (!table || table->has(item.m_strName))
                continue;
            cad::LinetypeTableRecord* record = CLinetypeUtil::StringToLineType(item.m_strDefinition);
            // Once added, the record belongs to the table and is just closed. If the add fails it
            // is still owned here and must be deleted; a null record passes through delete
            // harmlessly.
            if (record && table->add(record) == cad::Status::ok)
                record->close();
            else
                delete record;
        }
    }
    std::vector<std::wstring> lines;
    for (const CLinetypeItem& item : m_libItems)
        lines.push_back(item.m_strDefinition);
    // A failed save is reported but does not keep the dialog open, and linetypes already added to
    // the drawing stay there.
    if (!CTextFileUtil::Save(CLinetypeUtil::GetLibFilePath(), lines, false))
        CRefusalUtil::PrintUnwritten(CLinetypeUtil::GetLibFilePath(), L"the linetype library was not saved");
    cad::Dialog::onOK();
}
