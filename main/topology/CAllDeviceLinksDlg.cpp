/*
 * Lists device links in a grid by sub-system, with a last group for those left off the tree, and
 * lets the user edit, delete, measure and view them. SetLinks must run before the dialog opens, as
 * it supplies the model and both link lists. m_shownLinks is a copy of the chosen group's links,
 * and grid row r stands for m_shownLinks[r - 1]. An edit therefore has to reach the group's list,
 * the shown copy and the link held by the child device. Lengths and routes come from the shared
 * CTopologyMap, which is rebuilt before either is computed.
 */
#include "main/topology/CAllDeviceLinksDlg.h"

#include "main/topology/CDeviceLinkRouteUtil.h"
#include "main/topology/CLinkCableTextUtil.h"
#include "main/topology/CSetDeviceLinkUserNodeDlg.h"
#include "main/topology/CSetLinkCableDlg.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/CDeviceHolder.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/CUserNodeUtil.h"
#include "appcommon/projectdb/CDeviceCableRelation.h"
#include "appcommon/projectdb/CDeviceCableRelationDBUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CViewUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelNodeLinkTree.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {
constexpr int kGroupList = 411;
constexpr int kLinksGrid = 247;
constexpr int kSetCablesButton = 398;
constexpr int kAutoSetCablesButton = 399;
constexpr int kViaPointsButton = 403;
constexpr int kViewRouteButton = 397;
constexpr int kDeleteLinksButton = 414;
constexpr int kCalculateLengthButton = 396;
constexpr int kCableColumn = 4;
constexpr int kViaPointsColumn = 5;
// A link whose route is no longer than this shows as having none.
constexpr double kMeasuredLinkLength = 0.001;
constexpr double kRouteWidth = 3.0;
constexpr int kRouteColor = 3;
constexpr int kRouteLayerColor = 7;
constexpr double kRouteZoomFactor = 1.3;
const wchar_t* const kInvalidLinksGroup = L"无效连接关系";
const wchar_t* const kEndViewPrompt = L"\n单击右键结束查看.";

// "name(number)"; a device not in the drawing shows as an empty record does.
std::wstring DeviceLabel(const CStationModel& model, const CDeviceIdentity& identity)
{
    const CDevice* pDevice = model.FindDevice(identity);
    return (pDevice ? pDevice->Name : std::wstring()) + L"(" + model.GetNumber(identity) + L")";
}

// Tells links apart by sequence and not by loop name, so two links between the same devices with
// different sequences are different links.
bool IsSameLink(const CDeviceLink& a, const CDeviceLink& b)
{
    return a.parentDeviceIdentity == b.parentDeviceIdentity && a.childDeviceIdentity == b.childDeviceIdentity
        && a.sequence == b.sequence;
}

// Hands a list of one link to CFasUtil::FindLinkIndex, where index 0 means a match. OnDeleteLinks
// searches the child's held links with the same function, so both places agree on what counts as
// the same parent and loop. The sequence is not compared.
bool IsSameParentLoopChild(const CDeviceLink& a, const CDeviceLink& b)
{
    return a.parentDeviceIdentity == b.parentDeviceIdentity && a.childDeviceIdentity == b.childDeviceIdentity
        && CFasUtil::FindLinkIndex({a}, b.parentDeviceIdentity, b.parentSubDeviceName) == 0;
}

// Rows 2, 5 and 7 give "2, 5, 7"; an empty list gives an empty text.
std::wstring JoinRowNumbers(const std::vector<int>& rows)
{
    std::wstring text;
    for (int row : rows)
        text += (text.empty() ? L"" : L", ") + std::to_wstring(row);
    return text;
}

// Erases just the entities on the route layer that carry the integer DrawRoutePolyline attaches,
// so other entities drawn on that layer stay. The value itself does not matter, only that it can
// be read.
void EraseRoutePolylines()
{
    for (const cad::ObjectId id : CDwgDatabaseUtil::GetAllEntityIds(CAllDeviceLinksDlg::kRouteLayer, nullptr)) {
        int value = 0;
        if (CXDataUtil::GetInt(id, CAllDeviceLinksDlg::kRouteApp, value))
            CEntityUtil::Erase(id);
    }
}

void EraseSearchPictures()
{
    for (const cad::ObjectId id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, nullptr)) {
        // The result is kept outside the if statement because the guard lives only as long as that
        // statement; the entity is no longer held open for read when it is erased.
        bool isPicture = false;
        if (cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead); entity)
            isPicture = entity->isKindOf(OstrelNodeLinkTree::desc());
        if (isPicture)
            CEntityUtil::Erase(id);
    }
}
// A field of the device as its holder keeps it, read in place: a parent's
// record holds the links of all its loops, and a copy of it for one number
// would cost as much as the loops. None when the holder has no such device.
template <class Field>
std::optional<Field> HeldDeviceField(const CDeviceIdentity& identity, Field CDevice::*field)
{
    // The device pointer leads into the holder, so the field is copied into the result while the
    // holder is still alive.
    const CDeviceHolder holder(identity, cad::OpenMode::forRead);
    const CDevice* pDevice = holder.FindDevice(identity.GetRoomDeviceSequence());
    if (!pDevice)
        return std::nullopt;
    return pDevice->*field;
}

}  // namespace

// Uses the drawing's own topology build; the other constructor takes any build function, which
// RebuildTopology then calls.
CAllDeviceLinksDlg::CAllDeviceLinksDlg(cad::Dialog* pParent)
    : CAllDeviceLinksDlg([] { return CTopologyMapUtil::CreateTopology(); }, pParent)
{
}

CAllDeviceLinksDlg::CAllDeviceLinksDlg(TopologyBuild build, cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_topology(CTopologyMap::GetInstance()), m_build(std::move(build))
{
    bind(kGroupList, cad::UiEvent::selChange, [this](cad::Notification&) { OnGroupChanged(); });
    bindClicked(kSetCablesButton, [this] { OnSetCables(); });
    bindClicked(kAutoSetCablesButton, [this] { OnAutoSetCables(); });
    bindClicked(kViaPointsButton, [this] { OnSetViaPoints(); });
    bindClicked(kViewRouteButton, [this] { OnViewRoute(); });
    bindClicked(kDeleteLinksButton, [this] { OnDeleteLinks(); });
    bindClicked(kCalculateLengthButton, [this] { OnCalculateLength(); });
}

CAllDeviceLinksDlg::~CAllDeviceLinksDlg() = default;

// Copies both lists but keeps only the address of the model, which must therefore live as long as
// the dialog uses it. The index is built here because tree links are later looked up by key.
void CAllDeviceLinksDlg::SetLinks(const CStationModel& model, const std::vector<CDeviceLink>& treeLinks,
                                  const std::vector<CDeviceLink>& leftOffLinks)
{
    m_pModel = &model;
    m_treeLinks = treeLinks;
    m_invalidLinks = leftOffLinks;
    IndexTreeLinks();
}

bool CAllDeviceLinksDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CGridCtrlUtil::InitGridHeader({L"序号", L"父级设备", L"回路/分组", L"子设备", L"线缆信息", L"途径点"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    m_grid.setEditable(false);
    // Stored lengths must be in the tree links before the first ShowGroup, since the row colours
    // depend on them. When nothing can be loaded, the links keep the lengths they came with.
    if (CTopologyMapUtil::LoadTopology()) {
        for (CDeviceLink& link : m_treeLinks)
            link.cableLength = m_topology.GetLinkCableLength(link.GetKey());
    }
    CSubSystemUtil::GetAllSubSystems(m_subSystems);
    for (const CSubSystem& subSystem : m_subSystems)
        m_groupList.addString(subSystem.m_strSecondName);
    // Added after the sub-systems, so its index equals their number, which is what IsInvalidGroup
    // tests: with five sub-systems it is item 5.
    m_groupList.addString(kInvalidLinksGroup);
    m_groupList.setCurSel(0);
    ShowGroup(0);
    return true;
}

void CAllDeviceLinksDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kGroupList, m_groupList);
    dx.control(kLinksGrid, m_grid);
}

bool CAllDeviceLinksDlg::onKeepFocus() { return true; }

bool CAllDeviceLinksDlg::RebuildTopology() { return m_build(); }

int CAllDeviceLinksDlg::SelectedGroup() const { return m_groupList.curSel(); }

bool CAllDeviceLinksDlg::IsInvalidGroup() const { return SelectedGroup() == static_cast<int>(m_subSystems.size()); }

void CAllDeviceLinksDlg::OnGroupChanged() { ShowGroup(SelectedGroup()); }

// Refills m_shownLinks from the group's list and writes the whole grid again, so it also serves to
// refresh the view after a deletion or a calculation. A negative item, meaning no selection, keeps
// the links shown so far.
void CAllDeviceLinksDlg::ShowGroup(int item)
{
    if (item >= 0 && item < static_cast<int>(m_subSystems.size())) {
        m_shownLinks.clear();
        const int code = m_subSystems[static_cast<std::size_t>(item)].m_nCode;
        for (const CDeviceLink& link : m_treeLinks) {
            // An empty optional never equals a code, so a link whose child device is not held
            // appears in none of the sub-system groups.
            if (HeldDeviceField(link.childDeviceIdentity, &CDevice::SubSystemID) == code)
                m_shownLinks.push_back(link);
        }
    } else if (item >= 0) {
        m_shownLinks = m_invalidLinks;
    }
    m_grid.setRowCount(static_cast<int>(m_shownLinks.size()) + 1);
    for (std::size_t j = 0; j < m_shownLinks.size(); ++j) {
        const CDeviceLink& link = m_shownLinks[j];
        FillRow(static_cast<int>(j) + 1, link,
            {std::to_wstring(j + 1), DeviceLabel(*m_pModel, link.parentDeviceIdentity), link.parentSubDeviceName,
                DeviceLabel(*m_pModel, link.childDeviceIdentity), link.cables, link.userNodeNumbers});
    }
    m_grid.autoSize();
}

// Colours the row by its route: a length of 12.5 turns it green, while 0 or exactly 0.001 turns it
// red.
void CAllDeviceLinksDlg::FillRow(int row, const CDeviceLink& link, const std::vector<std::wstring>& texts)
{
    for (std::size_t column = 0; column < texts.size(); ++column)
        m_grid.setItemText(row, static_cast<int>(column), texts[column]);
    if (link.cableLength > kMeasuredLinkLength)
        CGridCtrlUtil::SetRowFgColorToDeepGreen(m_grid, row);
    else
        CGridCtrlUtil::SetRowFgColorToRed(m_grid, row);
}

// Handles are folded to one case so that 2AF and 2af give the same key. The sequence is part of
// the key, which keeps parallel links between two devices apart.
CAllDeviceLinksDlg::LinkKey CAllDeviceLinksDlg::KeyOf(const CDeviceLink& link)
{
    return {cad::foldCase(link.parentDeviceIdentity.GetEntityHandle()),
        link.parentDeviceIdentity.GetRoomDeviceSequence(), cad::foldCase(link.childDeviceIdentity.GetEntityHandle()),
        link.childDeviceIdentity.GetRoomDeviceSequence(), link.sequence};
}

// The index stores positions in m_treeLinks, so it has to be rebuilt whenever links are removed
// from that list or it is replaced.
void CAllDeviceLinksDlg::IndexTreeLinks()
{
    m_treeLinkIndex.clear();
    for (std::size_t i = 0; i < m_treeLinks.size(); ++i)
        m_treeLinkIndex.emplace(KeyOf(m_treeLinks[i]), static_cast<int>(i));
}

int CAllDeviceLinksDlg::FindTreeLinkIndex(const CDeviceLink& link) const
{
    const auto found = m_treeLinkIndex.find(KeyOf(link));
    return found == m_treeLinkIndex.end() ? -1 : found->second;
}

// Finds the entry of the selected group's list that a shown copy was made from, through the index
// for tree links and by a plain search for the invalid ones. Null means that there is none. The
// pointer leads into a vector and must not be kept across a change of that list.
CDeviceLink* CAllDeviceLinksDlg::GroupLinkOf(const CDeviceLink& shown)
{
    if (!IsInvalidGroup()) {
        const int index = FindTreeLinkIndex(shown);
        return index < 0 ? nullptr : &m_treeLinks[static_cast<std::size_t>(index)];
    }
    for (CDeviceLink& link : m_invalidLinks) {
        if (IsSameLink(link, shown))
            return &link;
    }
    return nullptr;
}

// Writes the cable text alone, so the other fields of the held link stay as they are.
bool CAllDeviceLinksDlg::UpdateDeviceLinkCables(const CDeviceLink& link)
{
    return CDeviceLinkRouteUtil::UpdateHeldLink(link, [&link](CDeviceLink& held) { held.cables = link.cables; });
}

// Makes one change in three places: the group's list, the shown copy and the link the device
// holds. Without the first, the old value would come back as soon as the group is shown again. The
// result is that of the update of the held link. The row counts from 1, so row 1 is
// m_shownLinks[0].
bool CAllDeviceLinksDlg::ChangeRowLink(int row, const std::function<void(CDeviceLink&)>& change)
{
    CDeviceLink& shown = m_shownLinks[static_cast<std::size_t>(row - 1)];
    if (CDeviceLink* groupLink = GroupLinkOf(shown))
        change(*groupLink);
    change(shown);
    return CDeviceLinkRouteUtil::UpdateHeldLink(shown, change);
}

// Gives the selected rows in grid order and skips gaps: with rows 2 and 5 selected, 3 and 4 are
// left out. A selection that reaches the header gives an empty list, which the callers take as
// nothing to do.
std::vector<int> CAllDeviceLinksDlg::SelectedDataRows()
{
    const int first = CGridCtrlUtil::GetMinSelectedRow(m_grid);
    const int last = CGridCtrlUtil::GetMaxSelectedRow(m_grid);
    std::vector<int> rows;
    if (first < 1 || last >= m_grid.rowCount())
        return rows;
    for (int row = first; row <= last; ++row) {
        if (m_grid.isRowSelected(static_cast<unsigned>(row)))
            rows.push_back(row);
    }
    return rows;
}

// In a sub-system group the group itself gives the code. Invalid links can belong to different
// sub-systems, so there the child's record is asked, and 0 stands for a child that is not held.
int CAllDeviceLinksDlg::CableSubSystemOfRow(int row) const
{
    if (!IsInvalidGroup())
        return m_subSystems[static_cast<std::size_t>(SelectedGroup())].m_nCode;
    return HeldDeviceField(m_shownLinks[static_cast<std::size_t>(row - 1)].childDeviceIdentity, &CDevice::SubSystemID)
        .value_or(0);
}

void CAllDeviceLinksDlg::OnSetCables()
{
    const std::vector<int> rows = SelectedDataRows();
    if (rows.empty())
        return;
    CSetLinkCableDlg dialog(this);
    // The dialog starts from the first selected row, but the text it returns goes to all selected
    // rows.
    dialog.SetLinkCableText(m_grid.itemText(rows.front(), kCableColumn), CableSubSystemOfRow(rows.front()));
    if (dialog.doModal() != kOk)
        return;
    const std::wstring cables = dialog.GetLinkCableText();
    for (int row : rows) {
        ChangeRowLink(row, [&cables](CDeviceLink& link) { link.cables = cables; });
        m_grid.setItemText(row, kCableColumn, cables);
    }
    m_grid.autoSize();
}

void CAllDeviceLinksDlg::OnSetViaPoints()
{
    const std::vector<int> rows = SelectedDataRows();
    if (rows.empty())
        return;
    CSetDeviceLinkUserNodeDlg dialog(this);
    if (dialog.doModal() != kOk)
        return;
    const std::wstring viaPoints = dialog.GetViaPointsText();
    for (int row : rows) {
        // Only the node numbers change here. The row keeps its length and colour until the lengths
        // are calculated again.
        ChangeRowLink(row, [&viaPoints](CDeviceLink& link) { link.userNodeNumbers = viaPoints; });
        m_grid.setItemText(row, kViaPointsColumn, viaPoints);
    }
    m_grid.autoSize();
}

// Finds the cables in four steps: the child's name, that name's id in the device database, the
// parent's device type, and the cable relations of the two. The first step to fail adds the row to
// the problem list of its index, 0 to 3, and ends with an empty text. The library carries the
// answers from row to row.
std::wstring CAllDeviceLinksDlg::AutoCableText(int row, std::vector<std::vector<int>>& problemRows,
    LibraryCables& library) const
{
    const CDeviceLink& link = m_shownLinks[static_cast<std::size_t>(row - 1)];
    const std::optional<std::wstring> childName = HeldDeviceField(link.childDeviceIdentity, &CDevice::Name);
    if (!childName) {
        problemRows[0].push_back(row);
        return {};
    }
    // An entry is inserted empty the first time a name is seen, so the database is asked once per
    // name. A failed query leaves it empty, and later rows with that name fail without asking
    // again.
    const auto device = library.deviceIds.try_emplace(*childName);
    if (device.second) {
        CDevice catalogDevice;
        if (CDeviceDbUtil::GetDeviceByName(*childName, catalogDevice))
            device.first->second = catalogDevice.DeviceID;
    }
    if (!device.first->second) {
        problemRows[1].push_back(row);
        return {};
    }
    const CDeviceIdentity& parentIdentity = link.parentDeviceIdentity;
    const auto parentType =
        library.parentTypeIds.try_emplace({parentIdentity.GetObjectId(), parentIdentity.GetRoomDeviceSequence()});
    if (parentType.second) {
        if (const std::optional<int> type = HeldDeviceField(parentIdentity, &CDevice::DeviceTypeID))
            parentType.first->second = *type;
    }
    if (!parentType.first->second) {
        problemRows[2].push_back(row);
        return {};
    }
    // Kept per pair of child device and parent type, so many links of the same kind cost one
    // query.
    const auto cables = library.cableTexts.try_emplace({*device.first->second, *parentType.first->second});
    if (cables.second) {
        std::vector<CDeviceCableRelation> relations;
        if (CDeviceCableRelationDBUtil::GetRelations(*device.first->second, *parentType.first->second, relations)) {
            std::vector<CLinkCableTextUtil::Item> items;
            for (const CDeviceCableRelation& relation : relations) {
                const CCable cable = relation.GetCable();
                items.push_back({cable.Name, cable.Spec, std::to_wstring(relation.CableCount)});
            }
            // Set only when the query succeeds; an empty optional, not an empty text, marks a pair
            // without cable data.
            cables.first->second = CLinkCableTextUtil::Join(items);
        }
    }
    if (!cables.first->second) {
        problemRows[3].push_back(row);
        return {};
    }
    return *cables.first->second;
}

void CAllDeviceLinksDlg::OnAutoSetCables()
{
    const std::vector<int> rows = SelectedDataRows();
    if (rows.empty())
        return;
    std::vector<std::vector<int>> problemRows(4);
    LibraryCables library;
    for (int row : rows) {
        // A returned empty text does not prove a failure, so success is judged by the lists: a
        // failed row adds exactly one entry to one of them.
        const std::size_t problemsBefore = problemRows[0].size() + problemRows[1].size() + problemRows[2].size()
            + problemRows[3].size();
        const std::wstring cables = AutoCableText(row, problemRows, library);
        if (problemRows[0].size() + problemRows[1].size() + problemRows[2].size() + problemRows[3].size() != problemsBefore)
            continue;
        if (ChangeRowLink(row, [&cables](CDeviceLink& link) { link.cables = cables; }))
            m_grid.setItemText(row, kCableColumn, cables);
    }
    // Message i belongs to problemRows[i], so the order must follow the steps of AutoCableText.
    // Each kind of problem gets one box naming all its rows.
    const wchar_t* const messages[] = {L"第%s行的数据不能找到设备信息!", L"第%s行的设备不存在数据库中!",
        L"第%s行的数据不能找到父设备信息!", L"第%s行的设备没有对应的线缆信息!"};
    for (std::size_t i = 0; i < problemRows.size(); ++i) {
        if (!problemRows[i].empty())
            cad::MessageBox::show(cad::format(messages[i], JoinRowNumbers(problemRows[i]).c_str()));
    }
    m_grid.autoSize();
}

void CAllDeviceLinksDlg::OnDeleteLinks()
{
    const std::vector<int> rows = SelectedDataRows();
    if (rows.empty())
        return;
    if (cad::MessageBox::show(L"确认删除指定行的连接关系?", L"", cad::MessageBox::yesNo) != kYes)
        return;
    std::vector<CDeviceLink>& groupLinks = IsInvalidGroup() ? m_invalidLinks : m_treeLinks;
    std::vector<int> missingRows;
    for (int row : rows) {
        const CDeviceLink shown = m_shownLinks[static_cast<std::size_t>(row - 1)];
        // Read again for every row, so that when two selected links share a child, the second
        // removal starts from the list the first one left.
        std::vector<CDeviceLink> held;
        const int index = CFasUtil::GetDeviceLinks(shown.childDeviceIdentity, held)
            ? CFasUtil::FindLinkIndex(held, shown.parentDeviceIdentity, shown.parentSubDeviceName)
            : -1;
        // A link its child no longer holds deletes nothing: no other entry stands in for it.
        if (index < 0) {
            missingRows.push_back(row);
            continue;
        }
        CFasUtil::RemoveLinkAt(held, index);
        CFasUtil::SetDeviceLinks(shown.childDeviceIdentity, held);
        // Takes out one entry, the first that matches. m_shownLinks is not touched inside the
        // loop, so the remaining row numbers still point at the right links.
        const auto same = std::find_if(groupLinks.begin(), groupLinks.end(),
            [&shown](const CDeviceLink& link) { return IsSameParentLoopChild(link, shown); });
        if (same != groupLinks.end())
            groupLinks.erase(same);
    }
    // The erasures moved later links forward: with position 2 gone, the link from position 3 now
    // stands there. Only then is the grid filled from the shortened list.
    IndexTreeLinks();
    ShowGroup(SelectedGroup());
    if (!missingRows.empty())
        cad::MessageBox::show(cad::format(L"第%s行的连接关系已不在子设备中, 未删除.", JoinRowNumbers(missingRows).c_str()));
}

void CAllDeviceLinksDlg::OnCalculateLength()
{
    // Takes away the old green and red first, so that after a failed build no row still claims to
    // have or lack a route.
    for (int row = 1; row < m_grid.rowCount(); ++row)
        CGridCtrlUtil::SetRowFgColorToBlack(m_grid, row);
    if (!RebuildTopology()) {
        // The person saw why in the build's box; a run nobody watches must
        // not take the lengths for computed.
        CRefusalUtil::Report(L"the lengths were not computed: the drawing's routes could not be built");
        return;
    }
    std::vector<std::wstring> report;
    // Works on all tree links, not just the group on view. ShowGroup then copies them into the
    // grid again, which gives the rows their colours back.
    CDeviceLinkRouteUtil::CalculateLinkLengths(*m_pModel, m_topology, m_treeLinks, report);
    report.push_back(L"在关闭对话框之后，请注意保存图形以确保材料统计正确计算垂直保护管长度.");
    ShowGroup(SelectedGroup());
    // Stores the result so that onInitDialog can load the lengths when the dialog is opened again.
    CTopologyMapUtil::SaveTopology();
    CErrorDescUtil::SaveAndOpenReport(report, kReportFile);
}

void CAllDeviceLinksDlg::OnViewRoute()
{
    const std::vector<int> rows = SelectedDataRows();
    // Just the first selected row is viewed. The topology is rebuilt beforehand, so the search
    // runs on the drawing as it is now, and without a selection that work is spared.
    if (rows.empty() || !RebuildTopology())
        return;
    const CDeviceLink& link = m_shownLinks[static_cast<std::size_t>(rows.front() - 1)];
    std::wstring error;
    double length = 0;
    const bool found = m_topology.CalculateLinkRoute(link.GetKey(), link.parentDeviceIdentity.GetObjectId(),
        link.childDeviceIdentity.GetObjectId(), CUserNodeUtil::SplitNodeNumbers(link.userNodeNumbers.c_str()), false,
        true, error, length);
    // How far a failed search got stays in the drawing until the user has looked.
    CDatabasePen pen;
    // The release gives up ownership of the picture, which passes to the pen.
    pen.Add(m_topology.TakeSearchPicture().release());
    pen.Post();
    // Pairs with completeEditorCommand below. Both branches have to reach that call, so a return
    // must not be put between the two.
    beginEditorCommand();
    if (found) {
        ShowRouteUntilClicked(link.GetKey());
    } else {
        // The picked point is not used; the prompt just keeps the picture in view until the user
        // ends it.
        cad::Point3d point;
        CGetPointUtil::GetPoint(kEndViewPrompt, point);
        EraseSearchPictures();
    }
    completeEditorCommand();
}

// Draws the route stored under the link's key as a temporary polyline and erases it after the
// prompt, whatever the prompt returns. The route must have been calculated before, as OnViewRoute
// does.
void CAllDeviceLinksDlg::ShowRouteUntilClicked(const std::wstring& key)
{
    cad::Point3dArray points;
    m_topology.GetLinkRoutePoints(key, points);
    const cad::ObjectId route = DrawRoutePolyline(points);
    cad::Point3d point;
    CGetPointUtil::GetPoint(kEndViewPrompt, point);
    CEntityUtil::Erase(route);
}

// Goes from the handle to the device's position and from there to the topology node. One line of
// text is added whatever the outcome, and node is negative whenever the result is false. The flag
// first only chooses the wording.
bool CAllDeviceLinksDlg::DescribeDeviceNode(const CTopologyMap& topology, const std::wstring& handle, bool first, int& node,
                                            std::vector<std::wstring>& lines)
{
    node = -1;
    const std::wstring name = first ? L"第一个设备" : L"第二个设备";
    cad::Point3d position;
    if (!CDeviceUtil::GetDevicePositionById(CDwgDatabaseUtil::HandleToObjectId(cad::Handle(handle), nullptr), position)) {
        lines.push_back(L"未能找到" + name + L"的插入点.");
        return false;
    }
    node = topology.FindNode(position, 0);
    if (node < 0) {
        lines.push_back(L"未找到" + name + L"在拓扑关系中对应的节点.");
        return false;
    }
    lines.push_back(name + L"对应的节点:" + std::to_wstring(node));
    return true;
}

// Draws the route in plan, without its heights: (0, 0, 0), (0, 0, 3), (5, 0, 3) become (0, 0), (0,
// 0), (5, 0), so a vertical stretch shows as a single point. The caller gets the id and has to
// erase the polyline.
cad::ObjectId CAllDeviceLinksDlg::DrawRoutePolyline(const cad::Point3dArray& routePoints)
{
    CLayerUtil::CreateIfNotExist(kRouteLayer, kRouteLayerColor, cad::workingDatabase());
    // Clears routes left from an earlier viewing, so that one route at most is on display.
    EraseRoutePolylines();
    cad::Point2dArray points;
    for (const cad::Point3d& point : routePoints)
        points.push_back(cad::Point2d(point.x, point.y));
    const cad::ObjectId id = CPolylineUtil::Add(points, kRouteWidth, kRouteLayer);
    CEntityUtil::SetColor(id, kRouteColor);
    // Without this mark EraseRoutePolylines would pass the polyline over.
    CXDataUtil::SetInt(id, kRouteApp, 1);
    CViewUtil::Set(id, kRouteZoomFactor);
    return id;
}
