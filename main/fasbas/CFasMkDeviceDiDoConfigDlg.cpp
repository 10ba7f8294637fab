/*
 * Shows the port counts in a grid and writes them back on OK. Opening collects the drawing's
 * device names, reads one row per name plus the module's own from the port file and fills the
 * grid; OK turns the grid back into rows and passes them to the same file class. Row order is the
 * same both ways, with grid row 0 kept for the headers.
 */
#include "main/fasbas/CFasMkDeviceDiDoConfigDlg.h"

#include "main/topology/CStationModel.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <set>
#include <utility>

namespace {

constexpr int kPortCountGrid = 400;
constexpr int kPortNameColumn = 1;
// The three counts fill columns 2, 3 and 4 in the order of the row's array.
constexpr int kPortFirstCountColumn = 2;

} // namespace

CFasMkDeviceDiDoConfigDlg::CFasMkDeviceDiDoConfigDlg(std::wstring strPath, cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_strPath(std::move(strPath))
{
}

CFasMkDeviceDiDoConfigDlg::~CFasMkDeviceDiDoConfigDlg() = default;

std::vector<std::wstring> CFasMkDeviceDiDoConfigDlg::DrawingDeviceNames()
{
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    // The set both drops repeated names and sorts them, so devices sharing a name share one row.
    std::set<std::wstring> names;
    for (const CDevice& device : model.GetDevices())
        names.insert(device.Name);
    return {names.begin(), names.end()};
}

bool CFasMkDeviceDiDoConfigDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    const std::vector<CFasMkPortFile::Row> rows = CFasMkPortFile::ReadRows(m_strPath, DrawingDeviceNames());
    m_grid.setEditable(true);
    // One row more than the data, for the headers: two device names and the module make four.
    m_grid.setRowCount(static_cast<int>(rows.size()) + 1);
    m_grid.setColumnCount(5);
    m_grid.setFixedRowCount(1);
    m_grid.setFixedColumnCount(2);
    const wchar_t* headers[] = {L"序号", L"设备类型", L"数字输入/DI", L"数字输出/DO", L"接地"};
    for (int c = 0; c < 5; ++c)
        m_grid.setItemText(0, c, headers[c]);
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        const CFasMkPortFile::Row& row = rows[static_cast<std::size_t>(r - 1)];
        m_grid.setItemText(r, 0, std::to_wstring(r));
        m_grid.setItemText(r, kPortNameColumn, row.name);
        for (int k = 0; k < 3; ++k)
            m_grid.setItemText(r, kPortFirstCountColumn + k, row.counts[static_cast<std::size_t>(k)]);
    }
    m_grid.autoSize();
    return true;
}

void CFasMkDeviceDiDoConfigDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kPortCountGrid, m_grid); }

std::vector<CFasMkPortFile::Row> CFasMkDeviceDiDoConfigDlg::ReadGrid() const
{
    std::vector<CFasMkPortFile::Row> rows;
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        // The name is read back from its fixed column, as it is the key the counts are written
        // under.
        CFasMkPortFile::Row row{m_grid.itemText(r, kPortNameColumn), {}};
        for (int k = 0; k < 3; ++k)
            row.counts[static_cast<std::size_t>(k)] = m_grid.itemText(r, kPortFirstCountColumn + k);
        rows.push_back(std::move(row));
    }
    return rows;
}

void CFasMkDeviceDiDoConfigDlg::onOK()
{
    // The result holds the index of the first invalid row, so even index 0 counts as a refusal.
    // The dialog then stays open, with the rows above that one already written.
    if (CFasMkPortFile::WriteRows(m_strPath, ReadGrid())) {
        cad::MessageBox::show(L"请输入非负整数！");
        return;
    }
    cad::Dialog::onOK();
}

bool CFasMkDeviceDiDoConfigDlg::onKeepFocus() { return true; }
