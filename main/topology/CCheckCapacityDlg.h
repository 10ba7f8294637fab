#pragma once

#include "main/topology/CCapacityCheckItem.h"

#include "host/base/ObjectId.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <vector>

// "容量匹配检查" (282), modeless: the devices of a port capacity check, each
// located on the plan from the grid ("定位" or a double click), the last one
// highlighted and marked. The module keeps at most one open window in its
// slot (Held) and deletes it when its last drawing closes and at unload.
class CCheckCapacityDlg : public cad::Dialog {
public:
    static constexpr int IDD = 282;

    explicit CCheckCapacityDlg(cad::Dialog* pParent = nullptr);
    ~CCheckCapacityDlg() override;

    // Before the window opens.
    void SetItems(const std::vector<CCapacityCheckItem>& items);

    // The module's slot: the window it holds, or null.
    static CCheckCapacityDlg*& Held();
    // Deletes the held window, if any, and empties the slot.
    static void DeleteHeld();

    // The entity highlighted last (null before any).
    cad::ObjectId GetHighlightedId() const { return m_highlightedId; }
    // Zooms to the items of the selected rows in turn, leaving the last
    // one highlighted and marked.
    void Locate();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onCancel() override;
    void postNcDestroy() override;
    bool onKeepFocus() override;

private:
    void LocateItem(const CCapacityCheckItem& item);

    std::vector<CCapacityCheckItem> m_items;
    cad::ObjectId m_highlightedId;
    cad::Grid m_grid;
};
