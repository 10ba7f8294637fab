#pragma once

#include "plan/wiring/CRelationDeviceIndex.h"

#include "host/ui/TreeView.h"

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class OstrelTreeCtrl;

// The rows of the shown relation tree that a change of some devices
// touches, brought to the device index without filling the tree again: the
// tops of the sub-systems the devices are or were at the top of, the rows
// of the changed devices themselves (their loops and direct children) and
// the rows of the parents and loops they link or linked to. Below each of
// those the rows alike (text, images, value, record) up to the first that
// differs stay as they are, with their branches; the rest are replaced by
// rows filled from the index as a whole build fills them (a device with its
// loops and children, a FAS host below the top level and a device below
// itself not opened). It keeps the device rows of the tree by identity, so
// that a change costs the rows it touches.
class CRelationTreeRows {
public:
    explicit CRelationTreeRows(OstrelTreeCtrl& tree) : m_tree(tree) {}

    // The tree was filled again as a whole: its device rows are looked up
    // at the first change that follows, not by every build.
    void Clear()
    {
        m_rowsByIdentity.clear();
        m_bIndexed = false;
    }
    // The rows added, each before its children. Every row about to go is
    // told first (its branch's state can be kept).
    std::vector<cad::TreeItem> Apply(const CRelationDeviceIndex& index,
                                     const std::vector<CRelationDeviceIndex::Change>& changes,
                                     const std::function<void(cad::TreeItem)>& leaving);

private:
    struct Row;
    // Where the children of a row go: their level (tops are at 1) and the
    // devices above them.
    struct Place {
        int level = 1;
        std::vector<CDeviceIdentity> path;
    };

    // What the changed devices touch: the sub-systems they are or were at
    // the top of, the devices whose own children to look at again (the
    // devices themselves and the parents they link to directly), and the
    // loops (folded owner identity, folded name) they link to.
    struct Touched {
        std::set<int> topCodes;
        std::set<std::wstring> deviceKeys;
        std::set<std::pair<std::wstring, std::wstring>> loopKeys;
    };
    static Touched TouchedBy(const std::vector<CRelationDeviceIndex::Change>& changes);
    void RefreshTops(int nSubSystemCode);
    void RefreshDeviceRow(cad::TreeItem item);
    void RefreshLoopRow(cad::TreeItem item);
    // The loops and direct children of an opened device.
    std::vector<Row> ChildRowsOf(const CDevice& device) const;
    // The device of the row and the place of its children; false when the
    // index has no such device or the row is not opened.
    bool DeviceAndPlaceOf(cad::TreeItem item, const CDevice*& pDevice, Place& below) const;
    void Merge(cad::TreeItem parent, const std::vector<Row>& rows, const Place& at);
    cad::TreeItem AddRow(cad::TreeItem parent, const Row& row);
    void FillBelow(cad::TreeItem item, const CDevice& device, const Place& at);
    // The device rows of the tree as it is now.
    void IndexRows();
    void RemoveRow(cad::TreeItem item);
    void Forget(cad::TreeItem item);
    std::vector<cad::TreeItem> RowsOf(const std::wstring& key) const;

    OstrelTreeCtrl& m_tree;
    const CRelationDeviceIndex* m_pIndex = nullptr;
    const std::function<void(cad::TreeItem)>* m_pLeaving = nullptr;
    std::vector<cad::TreeItem> m_added;
    std::unordered_multimap<std::wstring, cad::TreeItem> m_rowsByIdentity;
    bool m_bIndexed = false;
};
