/*
 * Assigns monitored devices to a BAS module box and sets the interfaces they need beside those its
 * modules give. The caller's setters have to run before doModal, as onInitDialog fills both grids
 * from m_links and m_types. Row 0 of a grid is its header, so row r shows element r - 1. Adding
 * and deleting change m_links and refill the link grid, which sorts the list first to keep rows
 * and links in step. On OK the module names go from the grid into m_links, which is then sorted
 * and numbered for the caller.
 */
#include "plan/wiring/CBasMkDevlceLinkDlg.h"

#include "common/base/CGridCtrlUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/GridCell.h"
#include "host/ui/MessageBox.h"
#include "host/ui/Notification.h"

#include <algorithm>
#include <cwchar>
#include <set>

namespace {

constexpr int kBasLinkGrid = 571;
constexpr int kBasModuleGrid = 416;
constexpr int kBasAddButton = 550;
constexpr int kBasDeleteButton = 552;
constexpr int kBasAutoCalculateButton = 419;
constexpr int kBasProvidedEdit = 421;
constexpr int kBasRequiredEdit = 422;
constexpr int kBasModuleNameColumn = 3;
constexpr int kBasModuleCountColumn = 2;
constexpr int kBasFixedKinds = 5;
constexpr int kBasMaxModuleRows = 8;
constexpr int kBasMonitoredDeviceType = 503;

// wcstol reads the leading number and gives 0 when there is none, so "12 x" becomes 12 and an
// empty cell 0.
int BasWholeNumber(const std::wstring& text)
{
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

bool BasLessNoCase(const std::wstring& first, const std::wstring& second)
{
    return CStringUtil::CompareNoCase(first, second) < 0;
}

CDevice BasDeviceOf(const CDeviceLink& link)
{
    CDevice device;
    OstrelDeviceCollection::GetDeviceByIdentity(link.childDeviceIdentity, device);
    return device;
}

} // namespace

CBasMkDevlceLinkDlg::CBasMkDevlceLinkDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kBasAddButton, [this] { OnAddDevices(); });
    bindClicked(kBasDeleteButton, [this] { OnDeleteLinks(); });
    bindClicked(kBasAutoCalculateButton, [this] { OnAutoCalculate(); });
    bind(kBasLinkGrid, cad::UiEvent::endLabelEdit, [this](cad::Notification& n) { OnEndEditLinkGrid(n); });
    bind(kBasModuleGrid, cad::UiEvent::endLabelEdit, [this](cad::Notification& n) { OnEndEditModuleGrid(n); });
}

CBasMkDevlceLinkDlg::~CBasMkDevlceLinkDlg() = default;

// The result and bHasProperty together tell three cases apart: no property, a malformed one and a
// complete one. The value "1,8" sets bHasProperty, fills counts with 1, 8, 0, 0, 0 and returns
// false, because only two of five pieces are there. The counts are cleared first, so nothing of
// the caller's earlier values survives.
bool CBasMkDevlceLinkDlg::ReadInterfaceCounts(const CDevice& device, bool& bHasProperty, InterfaceCounts& counts)
{
    counts.fill(0);
    CDeviceProperty property;
    bHasProperty = device.GetProperty(L"接口", property);
    if (!bHasProperty)
        return false;
    std::vector<std::wstring> pieces;
    CStringUtil::Split(property.PropertyValue, L",", pieces, true);
    for (size_t i = 0; i < pieces.size() && i < counts.size(); ++i)
        counts[i] = BasWholeNumber(pieces[i]);
    return pieces.size() == counts.size();
}

std::wstring CBasMkDevlceLinkDlg::FormatInterfaces(const InterfaceCounts& counts)
{
    return cad::format(L"通信接口:%d,DI:%d,DO:%d,AI:%d,AO:%d", counts[0], counts[1], counts[2], counts[3], counts[4]);
}

bool CBasMkDevlceLinkDlg::CompareLinks(const CDeviceLink& first, const CDevice& firstDevice,
                                       const CDeviceLink& second, const CDevice& secondDevice)
{
    if (CStringUtil::CompareNoCase(first.parentSubDeviceName, second.parentSubDeviceName) != 0)
        return BasLessNoCase(first.parentSubDeviceName, second.parentSubDeviceName);
    if (CStringUtil::CompareNoCase(firstDevice.Name, secondDevice.Name) != 0)
        return BasLessNoCase(firstDevice.Name, secondDevice.Name);
    return BasLessNoCase(firstDevice.number.ToString(), secondDevice.number.ToString());
}

// Needs links of the same module name side by side, as SortLinks leaves them, because only the
// previous name is compared. The names A, a, B get 1, 2, 1: case does not matter, and a new name
// restarts the counter.
void CBasMkDevlceLinkDlg::RenumberLinks(std::vector<CDeviceLink>& links)
{
    std::wstring previous;
    int counter = 1;
    for (CDeviceLink& link : links) {
        const std::wstring& name = link.parentSubDeviceName;
        if (name.empty()) {
            counter = 1;
        } else {
            if (CStringUtil::CompareNoCase(name, previous) != 0)
                counter = 1;
            link.sequence = static_cast<std::int16_t>(counter++);
        }
        previous = name;
    }
}

void CBasMkDevlceLinkDlg::SortLinks()
{
    // Each link is paired with its device, so the device is looked up once per link and not at
    // every comparison. The stable sort leaves links that compare equal in their present order.
    std::vector<std::pair<CDeviceLink, CDevice>> rows;
    for (const CDeviceLink& link : m_links)
        rows.emplace_back(link, BasDeviceOf(link));
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return CompareLinks(a.first, a.second, b.first, b.second);
    });
    for (size_t i = 0; i < rows.size(); ++i)
        m_links[i] = rows[i].first;
}

bool CBasMkDevlceLinkDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    InitLinkGrid();
    FillLinkGrid();
    InitModuleGrid();
    FillModuleGrid();
    // Comes last because the two fills work out the texts for the provided and required fields.
    updateData(false);
    return true;
}

void CBasMkDevlceLinkDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kBasLinkGrid, m_linkGrid);
    dx.control(kBasModuleGrid, m_moduleGrid);
    dx.text(kBasProvidedEdit, m_strProvided);
    dx.text(kBasRequiredEdit, m_strRequired);
}

void CBasMkDevlceLinkDlg::InitLinkGrid()
{
    CGridCtrlUtil::SetGridProperty(m_linkGrid);
    CGridCtrlUtil::InitGridHeader({L"序号", L"类型", L"编号", L"连接模块"}, m_linkGrid, 1, false);
    m_linkGrid.setRowCount(1);
    m_linkGrid.setFixedColumnCount(3);
    m_linkGrid.setSingleRowSelection(true);
}

// Rebuilds the rows from m_links after sorting it, and sums up the need on the way. Communication
// is counted in distinct modules, the other four kinds as totals over the devices.
void CBasMkDevlceLinkDlg::FillLinkGrid()
{
    SortLinks();
    m_linkGrid.setRowCount(static_cast<int>(m_links.size()) + 1);
    InterfaceCounts required{};
    std::set<std::wstring> modules;
    for (size_t i = 0; i < m_links.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const CDeviceLink& link = m_links[i];
        const CDevice device = BasDeviceOf(link);
        m_linkGrid.setItemText(row, 0, std::to_wstring(row));
        m_linkGrid.setItemText(row, 1, device.Name);
        m_linkGrid.setItemText(row, 2, device.GetNumber());
        // A stale name of a row shown before must not pass as this link's.
        m_linkGrid.setItemText(row, kBasModuleNameColumn, link.parentSubDeviceName);
        bool hasProperty = false;
        InterfaceCounts counts{};
        if (!ReadInterfaceCounts(device, hasProperty, counts))
            cad::MessageBox::show(cad::format(L"错误:设备类型\"%s\"未正确配置接口属性", device.Name.c_str()));
        // A device whose property asks for no communication interface needs no module, so its name
        // cell is locked. The state set here is what IsModuleNameEditable reads later.
        CGridCtrlUtil::SetCellReadOnlyState(m_linkGrid, row, kBasModuleNameColumn, hasProperty && counts[0] <= 0);
        if (!hasProperty)
            continue;
        // Devices that share a module take one communication interface between them: the names A,
        // A, B count as 2.
        if (counts[0] >= 1)
            modules.insert(link.parentSubDeviceName);
        for (size_t k = 1; k < counts.size(); ++k)
            required[k] += counts[k];
    }
    required[0] = static_cast<int>(modules.size());
    m_strRequired = FormatInterfaces(required);
    m_linkGrid.autoSizeColumns();
    m_linkGrid.refresh();
    setItemText(kBasRequiredEdit, m_strRequired);
}

void CBasMkDevlceLinkDlg::InitModuleGrid()
{
    CGridCtrlUtil::SetGridProperty(m_moduleGrid);
    CGridCtrlUtil::InitGridHeader({L"序号", L"模块名称", L"数量"}, m_moduleGrid, 1, false);
    m_moduleGrid.setRowCount(1);
    m_moduleGrid.setFixedColumnCount(1);
}

void CBasMkDevlceLinkDlg::FillModuleGrid()
{
    m_moduleGrid.setRowCount(static_cast<int>(m_types.size()) + 1);
    for (size_t i = 0; i < m_types.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m_moduleGrid.setItemText(row, 0, std::to_wstring(row));
        CGridCtrlUtil::AddValueToCell(m_types[i].name, m_moduleGrid, row, 1, row <= kBasFixedKinds);
        CGridCtrlUtil::AddValueToCell(std::to_wstring(m_types[i].moduleCount), m_moduleGrid, row,
                                      kBasModuleCountColumn, false);
    }
    m_moduleGrid.autoSizeColumns();
    m_moduleGrid.refresh();
    UpdateProvidedText();
}

void CBasMkDevlceLinkDlg::UpdateProvidedText()
{
    InterfaceCounts provided{};
    // The kinds are read by position: the fifth gives the communication modules, the first four
    // DI, DO, AI and AO in that order. Two modules of 16 channels in m_types[0] make DI 32. With
    // fewer than five kinds everything stays 0, which also keeps the indexes in range.
    if (m_types.size() >= kBasFixedKinds) {
        provided[0] = m_types[4].moduleCount;
        for (size_t k = 1; k < provided.size(); ++k)
            provided[k] = m_types[k - 1].moduleCount * m_types[k - 1].channelCount;
    }
    m_strProvided = FormatInterfaces(provided);
    setItemText(kBasProvidedEdit, m_strProvided);
}

bool CBasMkDevlceLinkDlg::IsDeviceLinked(const CDeviceIdentity& identity) const
{
    return std::any_of(m_links.begin(), m_links.end(),
                       [&identity](const CDeviceLink& link) { return link.childDeviceIdentity == identity; });
}

void CBasMkDevlceLinkDlg::OnAddDevices()
{
    // Paired with completeEditorCommand below, which is reached after a cancelled selection too.
    beginEditorCommand();
    cad::ObjectIdArray ids;
    if (CSelectUtil::PromptSelectEnts(L"\n选择设备图块:", ids, OstrelRDDevice::desc())) {
        for (const cad::ObjectId& id : ids) {
            CDevice device;
            // Picks with no device, of another device type or already linked are passed over.
            // m_links grows within this loop, so a device met twice in one selection is linked
            // once.
            if (!OstrelDeviceCollection::GetFirstDevice(id, device) ||
                device.DeviceTypeID != kBasMonitoredDeviceType || IsDeviceLinked(device.identity))
                continue;
            CDeviceLink link;
            link.childDeviceIdentity = device.identity;
            link.parentDeviceIdentity = m_box.identity;
            // A starting value: RenumberLinks replaces it on OK for a link that has a module name.
            link.sequence = 1;
            m_links.push_back(link);
        }
        cad::printToCommandLine(L"\n添加成功!");
    }
    completeEditorCommand();
    FillLinkGrid();
}

void CBasMkDevlceLinkDlg::OnDeleteLinks()
{
    std::vector<int> rows;
    CGridCtrlUtil::GetSelectedRowIndexs(m_linkGrid, rows);
    // Sorting through reverse iterators puts the highest row first, so an erase never shifts a row
    // still to come. For rows 2 and 4, index 3 goes before index 1; the other way round, index 3
    // would by then hold the link of row 5.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        if (row >= 1 && row <= static_cast<int>(m_links.size()))
            m_links.erase(m_links.begin() + (row - 1));
    FillLinkGrid();
}

bool CBasMkDevlceLinkDlg::IsModuleNameEditable(int row) const
{
    return (m_linkGrid.itemState(row, kBasModuleNameColumn) & cad::GridCell::kReadOnly) == 0;
}

void CBasMkDevlceLinkDlg::OnEndEditLinkGrid(cad::Notification& n)
{
    // The new text goes into the cell before the loop reads the column, so the count includes the
    // name just typed.
    m_linkGrid.setItemText(n.row, n.column, n.text);
    std::set<std::wstring> modules;
    for (int row = 1; row < m_linkGrid.rowCount(); ++row)
        if (IsModuleNameEditable(row))
            modules.insert(CStringUtil::TrimRight(m_linkGrid.itemText(row, kBasModuleNameColumn)));
    // Only the part before the first comma depends on module names. With a second module named,
    // "通信接口:1,DI:4,DO:2,AI:0,AO:0" changes its 1 to 2 and keeps the rest from the comma on.
    const size_t comma = m_strRequired.find(L',');
    m_strRequired = cad::format(L"通信接口:%d", static_cast<int>(modules.size())) +
                    (comma == std::wstring::npos ? std::wstring() : m_strRequired.substr(comma));
    setItemText(kBasRequiredEdit, m_strRequired);
}

void CBasMkDevlceLinkDlg::OnEndEditModuleGrid(cad::Notification& n)
{
    m_moduleGrid.setItemText(n.row, n.column, n.text);
    // All counts are read again, not just the edited one, and the second bound keeps the index
    // inside m_types.
    for (int row = 1; row < m_moduleGrid.rowCount() && row <= static_cast<int>(m_types.size()); ++row)
        m_types[row - 1].moduleCount = BasWholeNumber(m_moduleGrid.itemText(row, kBasModuleCountColumn));
    UpdateProvidedText();
}

void CBasMkDevlceLinkDlg::onOK()
{
    for (int row = 1; row < m_linkGrid.rowCount(); ++row)
        if (IsModuleNameEditable(row) && m_linkGrid.itemText(row, kBasModuleNameColumn).empty()) {
            cad::MessageBox::show(L"连接模块不能为空!");
            return;
        }
    // The header row is taken off first, so eight module rows pass and a ninth is refused.
    if (m_moduleGrid.rowCount() - 1 > kBasMaxModuleRows) {
        cad::MessageBox::show(L"BA最多支持8个模块");
        return;
    }
    // Names have to be taken over before SortLinks, while link i still belongs to row i + 1.
    // RenumberLinks then follows the sort, since it counts along runs of equal names.
    for (size_t i = 0; i < m_links.size(); ++i)
        m_links[i].parentSubDeviceName =
            CStringUtil::TrimRight(m_linkGrid.itemText(static_cast<int>(i) + 1, kBasModuleNameColumn));
    SortLinks();
    RenumberLinks(m_links);
    for (int row = 1; row <= kBasFixedKinds && row < m_moduleGrid.rowCount() &&
                      row <= static_cast<int>(m_types.size());
         ++row)
        m_types[row - 1].moduleCount = BasWholeNumber(m_moduleGrid.itemText(row, kBasModuleCountColumn));
    endDialog(kOk);
}
