/*
 * Collects the links between one box and its devices in memory and works out how many modules they
 * need. Adding, deleting and cell edits change m_links; FillLinkGrid sorts it together with
 * m_linkedDevices and refreshes the DI, DO and HK summary, while OnAutoCalculate turns the same
 * needs into quantities in the second grid. Link grid row r stands for m_links[r - 1], a match
 * that the handlers rely on. onOK checks the module names, numbers the links and saves the
 * quantities, leaving the links in m_links without storing them.
 */
#include "plan/wiring/CMKDeviceLinkDlg2.h"

#include "appcommon/CFasMkUtil.h"
#include "appcommon/CMkUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

constexpr int kMkLinkGrid = 571;
constexpr int kMkLinkAddDevices = 550;
constexpr int kMkLinkDeleteLinks = 552;
constexpr int kMkLinkSummary = 420;
constexpr int kMkLinkModuleGrid = 416;
constexpr int kMkLinkAutoCalculate = 419;

constexpr int kMkLinkModuleColumn = 3;
constexpr int kMkLinkCountColumn = 1;
// Proposals cover at most the first two kinds; quantities of later kinds stay as entered.
constexpr int kMkLinkProposedKinds = 2;

const wchar_t* const kMkLinkControlledModule = L"MK";
const wchar_t* const kMkLinkTelephoneModule = L"HK";
// Devices of this type add to the DI and DO needs, those of the next one to the HK count; other
// types need nothing.
constexpr int kMkLinkControlledType = 4;
constexpr int kMkLinkTelephoneType = 7;
// The named rows below the FAS module kinds, in this order.
const wchar_t* const kMkLinkNamedModules[] = {L"电话地址模块", L"隔离模块", L"继电器"};

// A link with what the grid's order compares of its device.
struct MkLinkSortRow {
    CDeviceLink link;
    CDevice device;
    std::wstring numberText;
};

// Orders by module name first, so that links of one module lie together as NumberLinks requires,
// then by device name and number text.
bool CompareMkLinkRows(const MkLinkSortRow& a, const MkLinkSortRow& b)
{
    if (const int byModule = CStringUtil::CompareNoCase(a.link.parentSubDeviceName, b.link.parentSubDeviceName))
        return byModule < 0;
    if (const int byName = CStringUtil::CompareNoCase(a.device.Name, b.device.Name))
        return byName < 0;
    return CStringUtil::CompareNoCase(a.numberText, b.numberText) < 0;
}

CDevice MkLinkedDevice(const CDeviceLink& link)
{
    CDevice device;
    if (!OstrelDeviceCollection::GetDeviceByIdentity(link.childDeviceIdentity, device)) {
        // Whatever the failed lookup left is dropped; a default device with the child's identity
        // keeps the link in the list.
        device = CDevice();
        device.identity = link.childDeviceIdentity;
    }
    return device;
}

} // namespace

CMKDeviceLinkDlg2::CMKDeviceLinkDlg2(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kMkLinkAddDevices, [this] { OnAddDevices(); });
    bindClicked(kMkLinkDeleteLinks, [this] { OnDeleteLinks(); });
    bindClicked(kMkLinkAutoCalculate, [this] { OnAutoCalculate(); });
    bind(kMkLinkGrid, cad::UiEvent::endLabelEdit, [this](cad::Notification& n) { OnEndEditLinkGrid(n); });
}

CMKDeviceLinkDlg2::~CMKDeviceLinkDlg2() = default;

void CMKDeviceLinkDlg2::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kMkLinkGrid, m_linkGrid);
    dx.control(kMkLinkModuleGrid, m_moduleGrid);
    dx.text(kMkLinkSummary, m_strSummary);
}

bool CMKDeviceLinkDlg2::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    m_kinds.clear();
    // Loaded before the module grid, whose rows are laid out by m_kinds.
    CFasMkUtil::LoadFasMks(m_kinds);
    InitLinkGrid();
    FillLinkGrid();
    InitModuleGrid();
    // Overwrites the zeros InitModuleGrid puts in, so it has to follow it.
    LoadModuleQuantities();
    return true;
}

void CMKDeviceLinkDlg2::InitLinkGrid()
{
    CGridCtrlUtil::SetGridProperty(m_linkGrid);
    CGridCtrlUtil::InitGridHeader({L"序号", L"类型", L"编号", L"连接模块"}, m_linkGrid, 1, false);
    // Fixes columns 0 to 2, leaving the module column as the one that is not fixed.
    m_linkGrid.setFixedColumnCount(kMkLinkModuleColumn);
    m_linkGrid.setSingleRowSelection(true);
}

void CMKDeviceLinkDlg2::InitModuleGrid()
{
    CGridCtrlUtil::SetGridProperty(m_moduleGrid);
    CGridCtrlUtil::InitGridHeader({L"类型", L"数量"}, m_moduleGrid, 1, false);
    m_moduleGrid.setFixedColumnCount(1);
    m_moduleGrid.setSingleRowSelection(true);
    std::vector<std::wstring> types;
    for (const CFasMk& kind : m_kinds)
        types.push_back(CFasMkUtil::GetIoText(kind, true));
    // Kinds first, then the named modules: SaveModuleQuantities and TelephoneModuleRow count on
    // this row order.
    types.insert(types.end(), std::begin(kMkLinkNamedModules), std::end(kMkLinkNamedModules));
    for (const std::wstring& type : types) {
        const int row = m_moduleGrid.insertRow(type);
        CGridCtrlUtil::AddValueToCell(L"0", m_moduleGrid, row, kMkLinkCountColumn, false);
    }
    m_moduleGrid.autoSizeColumns();
}

// Looks up each device once before sorting instead of on each comparison. Afterwards devices[i]
// belongs to links[i]; the previous content of devices is replaced.
void CMKDeviceLinkDlg2::SortLinks(std::vector<CDeviceLink>& links, std::vector<CDevice>& devices)
{
    std::vector<MkLinkSortRow> rows;
    rows.reserve(links.size());
    for (const CDeviceLink& link : links) {
        CDevice device = MkLinkedDevice(link);
        std::wstring numberText = device.number.ToString();
        rows.push_back({link, std::move(device), std::move(numberText)});
    }
    std::stable_sort(rows.begin(), rows.end(), CompareMkLinkRows);
    links.clear();
    devices.clear();
    for (MkLinkSortRow& row : rows) {
        links.push_back(std::move(row.link));
        devices.push_back(std::move(row.device));
    }
}

void CMKDeviceLinkDlg2::FillLinkGrid()
{
    // Has to come first, since the rows and CountIoNeeds pair links with devices by index.
    SortLinks(m_links, m_linkedDevices);
    m_linkGrid.setRowCount(1);
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const CDevice& device = m_linkedDevices[i];
        const int row = m_linkGrid.insertRow(std::to_wstring(i + 1));
        m_linkGrid.setItemText(row, 1, device.Name);
        m_linkGrid.setItemText(row, 2, device.GetNumber());
        // The flag is false for telephone devices alone; OnEndEditLinkGrid later recognises their
        // rows by the editable cell.
        CGridCtrlUtil::AddValueToCell(m_links[i].parentSubDeviceName, m_linkGrid, row, kMkLinkModuleColumn,
                                      device.DeviceTypeID != kMkLinkTelephoneType);
    }
    m_linkGrid.autoSizeColumns();
    ShowSummary(CountIoNeeds());
}

// Library records stand for the drawing's where the library has the name:
// the library's DI and DO properties are the ones kept up to date.
CMKDeviceLinkDlg2::IoNeeds CMKDeviceLinkDlg2::CountIoNeeds() const
{
    std::map<std::wstring, std::optional<CDevice>> library;
    IoNeeds needs;
    std::set<std::wstring> telephoneModules;
    for (std::size_t i = 0; i < m_links.size() && i < m_linkedDevices.size(); ++i) {
        const CDevice& placed = m_linkedDevices[i];
        // A name is looked up once however many devices share it. A failed lookup stays as an
        // empty optional, so it is not repeated either.
        auto [found, isNew] = library.try_emplace(placed.Name);
        if (isNew) {
            CDevice record;
            if (CDeviceDbUtil::GetDeviceByName(placed.Name, record))
                found->second = std::move(record);
        }
        const CDevice& device = found->second ? *found->second : placed;
        if (device.DeviceTypeID == kMkLinkControlledType) {
            // A library record gives its ports through its properties, a placed device through its
            // DeviceID.
            const CFasMk ports = found->second ? CFasMkUtil::GetFasMkOfProperties(device.properties)
                                               : CFasMkUtil::GetDeviceFasMk(device.DeviceID);
            needs.nDI += ports.GetDiCount();
            needs.nDO += ports.GetDoCount();
        } else if (device.DeviceTypeID == kMkLinkTelephoneType) {
            // Counts distinct module names, not devices: three telephones on HK1, HK1 and HK2 need
            // 2.
            telephoneModules.insert(m_links[i].parentSubDeviceName);
        }
    }
    needs.nHK = static_cast<int>(telephoneModules.size());
    return needs;
}

void CMKDeviceLinkDlg2::ShowSummary(const IoNeeds& needs)
{
    // HK has to stay the last part, because OnEndEditLinkGrid replaces what follows the last
    // comma.
    m_strSummary = cad::format(L"DI:%d,DO:%d,HK:%d", needs.nDI, needs.nDO, needs.nHK);
    setItemText(kMkLinkSummary, m_strSummary);
}

void CMKDeviceLinkDlg2::LoadModuleQuantities()
{
    std::vector<CMk> entries;
    if (!CMkUtil::GetModuleListById(m_box.identity.GetObjectId(), entries))
        return;
    // Entries are matched to rows by position, and either side may be longer: with 7 rows below
    // the header and 5 entries, rows 6 and 7 keep their 0.
    const int rows = std::min(m_moduleGrid.rowCount() - 1, static_cast<int>(entries.size()));
    for (int i = 0; i < rows; ++i)
        m_moduleGrid.setItemText(i + 1, kMkLinkCountColumn, CConvertUtil::ToString(entries[i].quantity));
}

void CMKDeviceLinkDlg2::SaveModuleQuantities()
{
    std::vector<CMk> entries;
    // Runs on through both loops, so entries are saved in grid order, the order in which
    // LoadModuleQuantities reads them back. Kind entries carry port counts, the others a name.
    int row = 1;
    for (const CFasMk& kind : m_kinds) {
        CMk entry;
        entry.portCounts = {kind.GetDiCount(), kind.GetDoCount()};
        entry.quantity = CConvertUtil::ToLong(m_moduleGrid.itemText(row++, kMkLinkCountColumn));
        entries.push_back(entry);
    }
    for (const wchar_t* name : kMkLinkNamedModules) {
        CMk entry;
        entry.name = name;
        entry.quantity = CConvertUtil::ToLong(m_moduleGrid.itemText(row++, kMkLinkCountColumn));
        entries.push_back(entry);
    }
    CMkUtil::SetModuleListById(m_box.identity.GetObjectId(), entries);
}

bool CMKDeviceLinkDlg2::IsDeviceLinked(const CDeviceIdentity& device) const
{
    return std::any_of(m_links.begin(), m_links.end(),
                       [&](const CDeviceLink& link) { return link.childDeviceIdentity == device; });
}

// The box itself is never linked to itself: such a link would hide from
// the box's own list (which leaves the parent out) and never go again.
void CMKDeviceLinkDlg2::OnAddDevices()
{
    beginEditorCommand();
    cad::ObjectIdArray ids;
    if (CSelectUtil::PromptSelectEnts(L"\n选择设备图块:", ids, OstrelRDDevice::desc())) {
        for (const cad::ObjectId& id : ids) {
            CDevice device;
            // IsDeviceLinked searches the list this loop is extending, so a device that comes up
            // twice in one selection is linked once.
            if (!OstrelDeviceCollection::GetFirstDevice(id, device) || device.identity == m_box.identity ||
                IsDeviceLinked(device.identity))
                continue;
            CDeviceLink link;
            link.childDeviceIdentity = device.identity;
            link.parentDeviceIdentity = m_box.identity;
            // A starting name, which for telephone devices can be changed in the grid; types other
            // than telephone get MK.
            link.parentSubDeviceName =
                device.DeviceTypeID == kMkLinkTelephoneType ? kMkLinkTelephoneModule : kMkLinkControlledModule;
            // Provisional: NumberLinks sets the final number on OK.
            link.sequence = 1;
            m_links.push_back(link);
        }
        cad::printToCommandLine(L"\n添加成功!");
    }
    completeEditorCommand();
    // Until this call m_links may be longer than m_linkedDevices; the refill looks the devices up
    // again and brings both back into step.
    FillLinkGrid();
}

void CMKDeviceLinkDlg2::OnDeleteLinks()
{
    const cad::GridCellRange selected = m_linkGrid.selectedCellRange();
    // Bottom up, so that erasing does not shift the rows still to come: rows 3 and 2 erase indices
    // 2 and 1. The lower bound of 1 spares the header.
    for (int row = selected.maxRow; row >= selected.minRow && row >= 1; --row)
        if (row - 1 < static_cast<int>(m_links.size()))
            m_links.erase(m_links.begin() + (row - 1));
    FillLinkGrid();
}

// Fills the needs kind by kind with whole modules and hands the rest to the next kind. For needs
// of 10 DI and 3 DO and kinds of 4/2 and 1/1, the first count is max(10/4, 3/2) = 2, leaving 2 DI
// and 0 DO, and the second is 2.
std::vector<int> CMKDeviceLinkDlg2::ProposeModuleCounts(const std::vector<CFasMk>& kinds, int nDiNeeds, int nDoNeeds)
{
    std::vector<int> counts;
    const std::size_t proposed = std::min<std::size_t>(kinds.size(), kMkLinkProposedKinds);
    for (std::size_t k = 0; k < proposed; ++k) {
        // Negative counts become 0, and the branches below divide by positive counts only.
        const int di = std::max(kinds[k].GetDiCount(), 0);
        const int dout = std::max(kinds[k].GetDoCount(), 0);
        int count = 0;
        if (di > 0 && dout > 0)
            count = std::max(nDiNeeds / di, nDoNeeds / dout);
        else if (di > 0)
            count = nDiNeeds / di;
        else if (dout > 0)
            count = nDoNeeds / dout;
        // Pushed even when 0, so that counts[k] stays the count for kinds[k].
        counts.push_back(count);
        if (count > 0) {
            // The larger quotient may exceed the other need, as with 3 - 2 * 2 above, so the rest
            // is held at 0.
            nDiNeeds = std::max(nDiNeeds - count * di, 0);
            nDoNeeds = std::max(nDoNeeds - count * dout, 0);
        }
    }
    return counts;
}

void CMKDeviceLinkDlg2::OnAutoCalculate()
{
    const IoNeeds needs = CountIoNeeds();
    const std::vector<int> counts = ProposeModuleCounts(m_kinds, needs.nDI, needs.nDO);
    // A proposal of 0 leaves the cell's quantity alone, whereas the telephone row is written even
    // when it is 0.
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] > 0)
            m_moduleGrid.setItemText(static_cast<int>(k) + 1, kMkLinkCountColumn, CConvertUtil::ToString(counts[k]));
    m_moduleGrid.setItemText(TelephoneModuleRow(), kMkLinkCountColumn, CConvertUtil::ToString(needs.nHK));
}

// The header takes row 0 and the named modules follow the kinds: 4 kinds fill rows 1 to 4, so this
// is row 5.
int CMKDeviceLinkDlg2::TelephoneModuleRow() const { return static_cast<int>(m_kinds.size()) + 1; }

// Without a notification, as onOK calls it, the stored cell text is read; trailing blanks go in
// both cases.
std::wstring CMKDeviceLinkDlg2::LinkModuleText(int row, const cad::Notification* pEdit) const
{
    const bool edited = pEdit && pEdit->row == row && pEdit->column == kMkLinkModuleColumn;
    return CStringUtil::TrimRight(edited ? pEdit->text : m_linkGrid.itemText(row, kMkLinkModuleColumn));
}

// The grid tells before it stores the text: the edited cell counts with
// the text being entered. The link takes the name at once, so that the
// proposal counts the groups the summary shows and a refill after adding
// or deleting keeps what was typed.
void CMKDeviceLinkDlg2::OnEndEditLinkGrid(cad::Notification& n)
{
    if (!updateData(true))
        return;
    // Row r maps to link r - 1. The list is not sorted again here, so the rows keep matching it
    // until the next refill.
    if (n.column == kMkLinkModuleColumn && n.row >= 1 && n.row <= static_cast<int>(m_links.size()))
        m_links[n.row - 1].parentSubDeviceName = CStringUtil::TrimRight(n.text);
    std::set<std::wstring> telephoneModules;
    for (int row = 1; row < m_linkGrid.rowCount(); ++row)
        if (m_linkGrid.isCellEditable(row, kMkLinkModuleColumn))
            telephoneModules.insert(LinkModuleText(row, &n));
    // Module names do not affect DI and DO, so just the tail is replaced: "DI:4,DO:2,HK:1" is cut
    // to "DI:4,DO:2," and gets the new HK count.
    const std::size_t lastComma = m_strSummary.rfind(L',');
    m_strSummary = (lastComma == std::wstring::npos ? std::wstring() : m_strSummary.substr(0, lastComma + 1)) +
                   cad::format(L"HK:%d", static_cast<int>(telephoneModules.size()));
    setItemText(kMkLinkSummary, m_strSummary);
}

// Module names lose their trailing blanks, as the HK count reads them; a
// name of blanks only is no name.
void CMKDeviceLinkDlg2::onOK()
{
    // Checks the rows before a link is changed, so a refusal keeps the dialog open with the list
    // as it was.
    for (int row = 1; row < m_linkGrid.rowCount(); ++row) {
        if (LinkModuleText(row).empty()) {
            cad::MessageBox::show(L"连接模块不能为空!", L"", cad::MessageBox::ok);
            return;
        }
    }
    // Names are read before the sort, while rows and links still correspond. The sort in turn
    // comes before NumberLinks, which compares neighbours only.
    for (std::size_t i = 0; i < m_links.size(); ++i)
        m_links[i].parentSubDeviceName = LinkModuleText(static_cast<int>(i) + 1);
    SortLinks(m_links, m_linkedDevices);
    NumberLinks(m_links);
    SaveModuleQuantities();
    endDialog(kOk);
}

// Expects links grouped by module name. Links to MK get 1 throughout; other modules count from 1
// within their group, so HK1, HK1, HK2, MK, MK become 1, 2, 1, 1, 1.
void CMKDeviceLinkDlg2::NumberLinks(std::vector<CDeviceLink>& links)
{
    std::wstring previousName;
    std::int16_t counter = 1;
    for (CDeviceLink& link : links) {
        if (CStringUtil::CompareNoCase(link.parentSubDeviceName, kMkLinkControlledModule) == 0) {
            link.sequence = 1;
            counter = 1;
        } else {
            if (CStringUtil::CompareNoCase(link.parentSubDeviceName, previousName) != 0)
                counter = 1;
            link.sequence = counter++;
        }
        previousName = link.parentSubDeviceName;
    }
}
