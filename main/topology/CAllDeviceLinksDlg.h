#pragma once

#include "appcommon/CSubSystem.h"
#include "appcommon/projectdb/CDeviceLink.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ListBox.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class CStationModel;
class CTopologyMap;

// "所有设备连接关系" (259): every device link of the drawing by sub-system,
// with the links no sub-system tree reaches as the last group ("无效连接关系").
// It computes the cable routes and lengths of the tree links, shows one
// route on the plan, and edits the cables and via points of links or
// deletes them. Each edit is written at once into the link list of the
// child device's entity; the dialog's lists are working copies.
class CAllDeviceLinksDlg : public cad::Dialog {
public:
    static constexpr int IDD = 259;
    static constexpr const wchar_t* kRouteLayer = L"线缆路径多段线";
    static constexpr const wchar_t* kRouteApp = L"CableShortPathApp";
    static constexpr const wchar_t* kReportFile = L"计算连接线缆长度.txt";

    // How the topology is built again before lengths or a route are
    // computed; false (having said why) when it cannot be.
    using TopologyBuild = std::function<bool()>;

    // The dialog loads, builds and saves the module's topology. Without a
    // build given it is built from the current drawing
    // (CTopologyMapUtil::CreateTopology).
    explicit CAllDeviceLinksDlg(cad::Dialog* pParent = nullptr);
    explicit CAllDeviceLinksDlg(TopologyBuild build, cad::Dialog* pParent = nullptr);
    ~CAllDeviceLinksDlg() override;

    // Before opening: the station the links are of (kept while the dialog
    // is open), the links of the sub-system trees in tree order, and the
    // links with a parent or loop that no tree reached.
    void SetLinks(const CStationModel& model, const std::vector<CDeviceLink>& treeLinks,
                  const std::vector<CDeviceLink>& leftOffLinks);
    const std::vector<CDeviceLink>& GetTreeLinks() const { return m_treeLinks; }
    const std::vector<CDeviceLink>& GetInvalidLinks() const { return m_invalidLinks; }

    // Shows the links of a group list item; a negative item changes nothing.
    void ShowGroup(int item);
    // The tree link with the link's parent, child and order; -1 when none.
    int FindTreeLinkIndex(const CDeviceLink& link) const;
    // Copies the link's cable text into its entry of the child's link list
    // (same parent, loop name ignoring case); false when there is none.
    static bool UpdateDeviceLinkCables(const CDeviceLink& link);
    // The node of the graph at the device entity of the handle, named as
    // the first or the second device, with one line saying which node it is
    // or why there is none; false (node -1) without a node.
    static bool DescribeDeviceNode(const CTopologyMap& topology, const std::wstring& handle, bool first, int& node,
                                   std::vector<std::wstring>& lines);
    // The route as a wide polyline on its own layer, replacing an earlier
    // one, with the view zoomed to it.
    static cad::ObjectId DrawRoutePolyline(const cad::Point3dArray& routePoints);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

private:
    bool RebuildTopology();
    void OnGroupChanged();
    void OnSetCables();
    void OnAutoSetCables();
    void OnSetViaPoints();
    void OnViewRoute();
    void OnDeleteLinks();
    void OnCalculateLength();

    bool IsInvalidGroup() const;
    int SelectedGroup() const;
    // The sub-system code that the cable picker offers for a row.
    int CableSubSystemOfRow(int row) const;
    // The grid rows from the first to the last selected one that are
    // selected; empty unless the selection starts at a data row and ends
    // inside the grid.
    std::vector<int> SelectedDataRows();
    // Changes the row's shown link, its copy in the group's list and its
    // entry in the child's entity; whether the entity held it.
    bool ChangeRowLink(int row, const std::function<void(CDeviceLink&)>& change);
    // The group's own copy of a shown link, or null.
    CDeviceLink* GroupLinkOf(const CDeviceLink& shown);
    void FillRow(int row, const CDeviceLink& link, const std::vector<std::wstring>& texts);
    void ShowRouteUntilClicked(const std::wstring& key);
    // What the library says of the rows' devices, read once for all rows of
    // a run: the library's device of a name (none when it lacks it), and the
    // cable text for a library device under a parent of a type (none when
    // the library relates no cable).
    struct LibraryCables {
        std::map<std::wstring, std::optional<int>> deviceIds;
        std::map<std::pair<int, int>, std::optional<std::wstring>> cableTexts;
        // The device type of each parent, read once: a parent holds every
        // link of its loops, so copying it for each row grew with their square.
        std::map<std::pair<cad::ObjectId, int>, std::optional<int>> parentTypeIds;
    };
    std::wstring AutoCableText(int row, std::vector<std::vector<int>>& problemRows, LibraryCables& library) const;
    // A link as IsSameLink compares them: parent, child and order.
    using LinkKey = std::tuple<std::wstring, int, std::wstring, int, int>;
    static LinkKey KeyOf(const CDeviceLink& link);
    void IndexTreeLinks();

    const CStationModel* m_pModel = nullptr;
    // The module's.
    CTopologyMap& m_topology;
    TopologyBuild m_build;
    std::vector<CDeviceLink> m_treeLinks;
    // The first tree link of each key, by its index.
    std::map<LinkKey, int> m_treeLinkIndex;
    std::vector<CDeviceLink> m_invalidLinks;
    std::vector<CDeviceLink> m_shownLinks;
    std::vector<CSubSystem> m_subSystems;
    cad::ListBox m_groupList;
    cad::Grid m_grid;
};
