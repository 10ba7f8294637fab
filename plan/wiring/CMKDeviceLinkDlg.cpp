/*
 * Edits the modules of one box and the devices linked under them. Most handlers change m_modules
 * or m_links and then call StoreAndFill, which writes both lists through CFasUtil, reads them back
 * and rebuilds the grid; the order of the lists is therefore what gets numbered and stored. The
 * grid keeps list indices as item data, and ModuleIndexOfRow and LinkIndexOfRow turn the selected
 * row back into a list position. The box has to be set before the dialog opens, because
 * onInitDialog loads by its identity.
 */
#include "plan/wiring/CMKDeviceLinkDlg.h"

#include "plan/wiring/CMkInfoDlg.h"

#include "appcommon/CDeviceIndex.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/projectdb/CConfigDBUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/DataExchange.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

constexpr int kMkEditorGrid = 247;
constexpr int kMkEditorAddModule = 584;
constexpr int kMkEditorEditModule = 585;
constexpr int kMkEditorDeleteModule = 586;
constexpr int kMkEditorAddLinks = 550;
constexpr int kMkEditorDeleteLinks = 551;
constexpr int kMkEditorMoveUp = 451;
constexpr int kMkEditorMoveDown = 452;

constexpr int kMkEditorNameColumn = 0;
constexpr int kMkEditorIColumn = 1;
constexpr int kMkEditorOColumn = 2;
constexpr int kMkEditorDeviceColumn = 3;
constexpr int kMkEditorNumberColumn = 4;
constexpr int kMkEditorDiColumn = 5;
constexpr int kMkEditorDoColumn = 6;
constexpr int kMkEditorColumns = 7;
// The largest unsigned value, which no module index reaches, so one cell can hold either an index
// or this mark.
constexpr std::uintptr_t kMkEditorDeviceRowMark = static_cast<std::uintptr_t>(-1);

bool SameModuleText(const std::wstring& a, const std::wstring& b) { return CStringUtil::CompareNoCase(a, b) == 0; }

// Orders names by the same comparison as SameModuleText, so a map keyed with it joins names
// exactly where that function calls them equal.
struct ModuleNameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return CStringUtil::CompareNoCase(a, b) < 0; }
};

// The nearest element from index in the step's direction that matches;
// -1 when there is none.
template <class T> int FindModuleNeighbour(const std::vector<T>& items, int index, int step,
                                     const std::function<bool(const T&)>& matches)
{
    // Signed, so that a walk downwards can end at -1: from index 2 with step -1 it tests 1 and 0.
    // A step of 0 would not move on.
    for (int i = index + step; i >= 0 && i < static_cast<int>(items.size()); i += step)
        if (matches(items[i]))
            return i;
    return -1;
}

} // namespace

// The index is kept by reference and has to outlive the dialog.
CMKDeviceLinkDlg::CMKDeviceLinkDlg(const CDeviceIndex& devices, cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_devices(devices)
{
    bindClicked(kMkEditorAddModule, [this] { OnAddModule(); });
    bindClicked(kMkEditorEditModule, [this] { OnEditModule(); });
    bindClicked(kMkEditorDeleteModule, [this] { OnDeleteModule(); });
    bindClicked(kMkEditorAddLinks, [this] { OnAddLinks(); });
    bindClicked(kMkEditorDeleteLinks, [this] { OnDeleteLinks(); });
    bindClicked(kMkEditorMoveUp, [this] { OnMoveUp(); });
    bindClicked(kMkEditorMoveDown, [this] { OnMoveDown(); });
    bind(kMkEditorGrid, cad::UiEvent::selChanging, [this](cad::Notification& n) { OnGridSelChanging(n); });
}

CMKDeviceLinkDlg::~CMKDeviceLinkDlg() = default;

void CMKDeviceLinkDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kMkEditorGrid, m_grid); }

bool CMKDeviceLinkDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    // Port counts, modules, links and the two configured texts have to be in place before
    // FillGrid, whose rows are built from them.
    CFasUtil::LoadFasMkDeviceDiDo(m_portCounts);
    LoadModules();
    LoadLinks();
    CConfigDBUtil::GetValue(L"FAS模块DI数量", m_strDiText);
    CConfigDBUtil::GetValue(L"FAS模块DO数量", m_strDoText);
    CGridCtrlUtil::SetGridProperty(m_grid);
    CGridCtrlUtil::InitGridHeader({L"模块名称", L"I", L"O", L"设备名称", L"设备编号", L"DI数量", L"DO数量"}, m_grid, 1,
                                  false);
    m_grid.setFixedColumnCount(0);
    m_grid.setEditable(false);
    m_grid.setSingleRowSelection(true);
    // Row 0 is the header, so UpdateButtons starts with editing, deleting and linking disabled
    // until a row is picked.
    m_nSelectedRow = 0;
    FillGrid();
    return true;
}

void CMKDeviceLinkDlg::LoadModules()
{
    m_modules.clear();
    CFasUtil::GetDeviceLoops(m_box.identity, m_modules);
}

void CMKDeviceLinkDlg::LoadLinks()
{
    m_links.clear();
    // Built once from the devices and then asked module by module.
    const CHeldDeviceLinks held(m_devices.GetDevices());
    for (const CDeviceLoop& module : m_modules) {
        const std::vector<CDeviceLink> moduleLinks = held.ChildLinks(m_box.identity, module.name);
        m_links.insert(m_links.end(), moduleLinks.begin(), moduleLinks.end());
    }
    // Sorting by sequence mixes the modules but keeps the order within one: K1 with 1 and 2 and K2
    // with 1 become K1/1, K2/1, K1/2. Being stable, it leaves links of equal sequence in module
    // order.
    std::stable_sort(m_links.begin(), m_links.end(), CompareLinkOrder);
}

void CMKDeviceLinkDlg::FillGrid()
{
    // Drops the rows below the header before they are built anew.
    m_grid.setRowCount(1);
    FillModuleRows(L"MK", true);
    FillModuleRows(L"HK", false);
    m_grid.autoSizeColumns();
    // A refill may leave fewer rows: with row 5 selected and 5 rows left, 0 to 4, the selection
    // falls back to the header.
    if (m_nSelectedRow >= m_grid.rowCount())
        m_nSelectedRow = 0;
    if (m_nSelectedRow > 0)
        m_grid.setRowSelected(m_nSelectedRow);
    UpdateButtons();
}

void CMKDeviceLinkDlg::FillModuleRows(const std::wstring& kind, bool bWithPorts)
{
    for (std::size_t i = 0; i < m_modules.size(); ++i) {
        const CDeviceLoop& module = m_modules[i];
        // FillGrid calls this once for each of two kinds, so a module of another type gets no row.
        if (!SameModuleText(module.type, kind))
            continue;
        const int moduleRow = m_grid.insertRow(module.name);
        // The list index is stored because rows are grouped by kind: in a list of HK, MK the MK
        // module comes first in the grid yet carries index 1.
        m_grid.setItemData(moduleRow, kMkEditorNameColumn, i);
        for (int column = 0; column < kMkEditorColumns; ++column)
            CGridCtrlUtil::SetReadOnlyItemBkColor(m_grid, moduleRow, column);
        if (bWithPorts) {
            m_grid.setItemText(moduleRow, kMkEditorIColumn, m_strDiText);
            m_grid.setItemText(moduleRow, kMkEditorOColumn, m_strDoText);
        }
        // The module row is inserted before its devices, so its totals are gathered here and
        // written after the inner loop; devices with 2 and 1 DI show 3.
        int nDiSum = 0;
        int nDoSum = 0;
        for (std::size_t j = 0; j < m_links.size(); ++j) {
            if (!SameModuleText(m_links[j].parentSubDeviceName, module.name))
                continue;
            // A child gone from the drawing shows blank.
            const CDevice* pChild = m_devices.Find(m_links[j].childDeviceIdentity);
            // The conditional yields a temporary, a copy of the child or a default device, and the
            // reference keeps it alive to the end of the pass.
            const CDevice& device = pChild ? *pChild : CDevice();
            const int row = m_grid.insertRow(L"");
            m_grid.setItemData(row, kMkEditorNameColumn, kMkEditorDeviceRowMark);
            m_grid.setItemData(row, kMkEditorDeviceColumn, j);
            m_grid.setItemText(row, kMkEditorDeviceColumn, device.Name);
            m_grid.setItemText(row, kMkEditorNumberColumn, device.GetNumber());
            const auto ports = m_portCounts.find(device.Name);
            // A device whose exact name has no port counts keeps both cells blank and adds nothing
            // to the sums; HK modules show no counts.
            if (!bWithPorts || ports == m_portCounts.end())
                continue;
            m_grid.setItemText(row, kMkEditorDiColumn, CConvertUtil::ToString(ports->second.m_nDI));
            m_grid.setItemText(row, kMkEditorDoColumn, CConvertUtil::ToString(ports->second.m_nDO));
            nDiSum += ports->second.m_nDI;
            nDoSum += ports->second.m_nDO;
        }
        if (bWithPorts) {
            m_grid.setItemText(moduleRow, kMkEditorDiColumn, CConvertUtil::ToString(nDiSum));
            m_grid.setItemText(moduleRow, kMkEditorDoColumn, CConvertUtil::ToString(nDoSum));
        }
    }
}

CMKDeviceLinkDlg::RowKind CMKDeviceLinkDlg::GetRowKind(int row) const
{
    // Rows out of range count as the header, so callers may pass an outdated row and item data is
    // not read for it.
    if (row <= 0 || row >= m_grid.rowCount())
        return kHeaderRow;
    return m_grid.itemData(row, kMkEditorNameColumn) == kMkEditorDeviceRowMark ? kDeviceRow : kModuleRow;
}

void CMKDeviceLinkDlg::UpdateButtons()
{
    const RowKind kind = GetRowKind(m_nSelectedRow);
    // New links need a module as their parent, hence a module row. Adding a module and moving are
    // not switched here; Move itself ignores the header.
    for (int id : {kMkEditorEditModule, kMkEditorDeleteModule, kMkEditorAddLinks})
        enableItem(id, kind == kModuleRow);
    enableItem(kMkEditorDeleteLinks, kind == kDeviceRow);
}

int CMKDeviceLinkDlg::ModuleIndexOfRow(int row) const
{
    if (GetRowKind(row) != kModuleRow)
        return -1;
    const std::uintptr_t index = m_grid.itemData(row, kMkEditorNameColumn);
    // Compared while still unsigned, so a value too large for the list becomes -1 before the
    // narrowing cast.
    return index < m_modules.size() ? static_cast<int>(index) : -1;
}

int CMKDeviceLinkDlg::LinkIndexOfRow(int row) const
{
    if (GetRowKind(row) != kDeviceRow)
        return -1;
    const std::uintptr_t index = m_grid.itemData(row, kMkEditorDeviceColumn);
    return index < m_links.size() ? static_cast<int>(index) : -1;
}

void CMKDeviceLinkDlg::OnGridSelChanging(cad::Notification& n)
{
    // A row outside the grid leaves the previous selection and buttons as they are; row 0 passes
    // and disables the row buttons.
    if (n.row < 0 || n.row >= m_grid.rowCount())
        return;
    m_nSelectedRow = n.row;
    UpdateButtons();
}

// Links are numbered per module in list order, module names ignoring case
// as everywhere else here (a link stored as "k1" belongs to module "K1" and
// counts with its other links). Storing a link first drops what its child
// held for the same box and module, so a device stays linked once to each
// module however often it was added.
void CMKDeviceLinkDlg::StoreModulesAndLinks()
{
    CFasUtil::SetDeviceLoops(m_box.identity, m_modules);
    std::map<std::wstring, int, ModuleNameLess> counters;
    for (CDeviceLink& link : m_links) {
        // A name not yet counted starts at 0 and is raised before use, so numbering begins at 1:
        // links to K1, K2, k1 get 1, 1, 2.
        link.sequence = static_cast<std::int16_t>(++counters[link.parentSubDeviceName]);
        CFasUtil::RemoveLink(link);
        CFasUtil::AddLink(link);
    }
    // The lists are replaced here, so references into m_modules or m_links and indices taken
    // before this call no longer hold.
    LoadModules();
    LoadLinks();
}

void CMKDeviceLinkDlg::StoreAndFill()
{
    StoreModulesAndLinks();
    FillGrid();
}

void CMKDeviceLinkDlg::RemoveLinkAt(int index)
{
    // The stored link goes first, because the list entry that identifies it is gone after the
    // second call. StoreModulesAndLinks writes just the links still listed, so removing an entry
    // from the list alone would not take it out of the drawing.
    CFasUtil::RemoveLink(m_links[index]);
    CFasUtil::RemoveLinkAt(m_links, index);
}

// Passing -1 skips nothing. An edit passes its own index, so a module's present name is not among
// those it is checked against.
std::vector<std::wstring> CMKDeviceLinkDlg::ModuleNamesBut(int skippedIndex) const
{
    std::vector<std::wstring> names;
    for (int i = 0; i < static_cast<int>(m_modules.size()); ++i)
        if (i != skippedIndex)
            names.push_back(m_modules[i].name);
    return names;
}

void CMKDeviceLinkDlg::OnAddModule()
{
    CMkInfoDlg dlg;
    dlg.SetAddMode(true);
    dlg.SetExistingNames(ModuleNamesBut(-1));
    if (dlg.doModal() != kOk)
        return;
    CDeviceLoop module;
    module.deviceIdentity = m_box.identity;
    dlg.GetModuleInfo(module.name, module.type);
    // Appended at the end, so the module shows last among those of its kind.
    m_modules.push_back(module);
    StoreAndFill();
}

void CMKDeviceLinkDlg::OnEditModule()
{
    const int index = ModuleIndexOfRow(m_nSelectedRow);
    if (index < 0)
        return;
    // A reference into m_modules, which StoreAndFill reloads: it must not be used after that call.
    CDeviceLoop& module = m_modules[index];
    CMkInfoDlg dlg;
    dlg.SetAddMode(false);
    dlg.SetModuleInfo(module.name, module.type);
    dlg.SetExistingNames(ModuleNamesBut(index));
    if (dlg.doModal() != kOk)
        return;
    std::wstring name;
    std::wstring kind;
    dlg.GetModuleInfo(name, kind);
    for (CDeviceLink& link : m_links) {
        if (!SameModuleText(link.parentSubDeviceName, module.name))
            continue;
        // Removed while the link still carries the old module name, under which it is stored;
        // StoreAndFill then adds it under the new one. For the same reason module.name changes
        // after the loop, which compares against the old name.
        CFasUtil::RemoveLink(link);
        link.parentSubDeviceName = name;
    }
    module.name = name;
    module.type = kind;
    StoreAndFill();
}

void CMKDeviceLinkDlg::OnDeleteModule()
{
    const int index = ModuleIndexOfRow(m_nSelectedRow);
    if (index < 0)
        return;
    // Walks backwards so that an erased entry does not shift those still to be visited. The module
    // goes after its links, since its name is needed to find them.
    for (int i = static_cast<int>(m_links.size()) - 1; i >= 0; --i)
        if (SameModuleText(m_links[i].parentSubDeviceName, m_modules[index].name))
            RemoveLinkAt(i);
    CFasUtil::RemoveLoopAt(m_modules, index);
    StoreAndFill();
}

// The box is never linked to one of its own modules.
void CMKDeviceLinkDlg::OnAddLinks()
{
    const int index = ModuleIndexOfRow(m_nSelectedRow);
    if (index < 0)
        return;
    // A copy, because StoreModulesAndLinks reloads m_modules during the loop and would leave a
    // reference dangling.
    const std::wstring moduleName = m_modules[index].name;
    // Ended by completeEditorCommand below, so the loop is left by break and not by return.
    beginEditorCommand();
    for (;;) {
        cad::Entity* pPicked = nullptr;
        cad::Point3d pickPoint;
        if (!CSelectUtil::PromptSelectEntity(L"\n选择设备图块:", pPicked, OstrelRDDevice::desc(), pickPoint, false))
            break;
        // The device is copied out while the picked entity is still open.
        const CDevice device = OstrelDeviceCollection::cast(pPicked)->GetFirstDevice();
        pPicked->close();
        if (device.identity == m_box.identity)
            continue;
        CDeviceLink link;
        link.childDeviceIdentity = device.identity;
        link.parentDeviceIdentity = m_box.identity;
        link.parentSubDeviceName = moduleName;
        m_links.push_back(link);
        // Stored after each pick, so earlier picks are in the drawing before the next prompt. The
        // new link stands last in the list and so gets the highest number of its module; the grid
        // is refilled when picking ends.
        StoreModulesAndLinks();
        cad::printToCommandLine(L"\n添加成功!");
    }
    completeEditorCommand();
    StoreAndFill();
}

void CMKDeviceLinkDlg::OnDeleteLinks()
{
    const cad::GridCellRange selected = m_grid.selectedCellRange();
    std::vector<int> indices;
    // Header and module rows inside the selection give -1 and are passed over.
    for (int row = selected.maxRow; row >= selected.minRow; --row)
        if (const int index = LinkIndexOfRow(row); index >= 0)
            indices.push_back(index);
    // Rows list links module by module: erase the highest index first.
    std::sort(indices.rbegin(), indices.rend());
    // RemoveLinkAt already updates the drawing, so a refill is enough. The links left keep their
    // numbers here: taking 2 out of 1, 2, 3 leaves 1 and 3, which still sort correctly until the
    // next store renumbers them.
    for (int index : indices)
        RemoveLinkAt(index);
    FillGrid();
}

void CMKDeviceLinkDlg::OnMoveUp() { Move(-1); }

void CMKDeviceLinkDlg::OnMoveDown() { Move(1); }

void CMKDeviceLinkDlg::Move(int step)
{
    // Swaps with the nearest entry of the same group, passing over others: in MK, HK, MK, moving
    // index 2 up swaps it with 0. At the end of a group, or on the header, nothing is stored.
    if (const int module = ModuleIndexOfRow(m_nSelectedRow); module >= 0) {
        const std::wstring kind = m_modules[module].type;
        const int other = FindModuleNeighbour<CDeviceLoop>(m_modules, module, step,
                                                     [&](const CDeviceLoop& m) { return SameModuleText(m.type, kind); });
        if (other < 0)
            return;
        std::swap(m_modules[module], m_modules[other]);
    } else if (const int link = LinkIndexOfRow(m_nSelectedRow); link >= 0) {
        const std::wstring name = m_links[link].parentSubDeviceName;
        const int other = FindModuleNeighbour<CDeviceLink>(
            m_links, link, step, [&](const CDeviceLink& l) { return SameModuleText(l.parentSubDeviceName, name); });
        if (other < 0)
            return;
        // Exchanging list positions suffices, as StoreAndFill derives the sequence numbers from
        // them.
        std::swap(m_links[link], m_links[other]);
    } else {
        return;
    }
    StoreAndFill();
}
