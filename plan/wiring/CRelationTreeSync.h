#pragma once

#include "host/ui/TreeView.h"

#include <vector>

class OstrelTreeCtrl;

// Brings the shown relation tree to the content of one filled afresh,
// touching only the rows that differ. Rows alike (text, images, value and
// record text) stay as they are, with their expansion and selection; below
// a row, the children from the first that differs on are replaced by the
// fresh ones with their subtrees. A change of a loop or of a device's links
// so costs the rows below the items it touches, not a rebuild of the tree.
class CRelationTreeSync {
public:
    // The rows added, each before its children.
    static std::vector<cad::TreeItem> Apply(OstrelTreeCtrl& shown, const OstrelTreeCtrl& fresh);
};
