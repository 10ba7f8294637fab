#pragma once

#include "plan/wiring/CPdsSystemInput.h"
#include "plan/wiring/CPdsSystemRow.h"

#include "common/base/CGsPreviewCtrl.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

namespace cad {
struct Notification;
}

// The table of the structured-cabling diagram (dialog 279): per row the
// floor of the devices, the floor of the frame serving them, the device and
// its count, with the library DeviceID as the first cell's item data. An
// empty floor cell repeats the floor above. "平面图读取" fills the table from
// the floor extents of the plan; the preview shows the frame block.
class CCreatePdsSystemDlg : public cad::Dialog {
public:
    static constexpr int IDD = 279;

    explicit CCreatePdsSystemDlg(cad::Dialog* pParent = nullptr);
    ~CCreatePdsSystemDlg() override;

    // The table built at OK and the two lengths; valid after OK.
    CPdsSystemInput GetResult() const;

    // Appends the row to the list of its frame floor, keeping the list
    // sorted by device floor (stable, ignoring case).
    static void AddRow(CPdsFrameTable& table, const CPdsSystemRow& row);
    static bool CompareRowFloor(const CPdsSystemRow& first, const CPdsSystemRow& second);
    // The plan's table: per floor extent (its number; extents of one number
    // count together), one row per library device of the structured-cabling
    // sub-system whose device entities stand inside the extent, with their
    // count; the frame stands on the floor itself. Rows by DeviceID.
    static void ReadPlan(CPdsFrameTable& table);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

    void OnReadPlan();

private:
    void FillGrid();
    // The table of the grid; false after the message when row 1 has no
    // frame floor.
    bool ReadGrid(CPdsFrameTable& table);
    void OnGridEndEdit(cad::Notification& n);

    cad::Grid m_grid;
    double m_dFeederLength = 160.0;
    double m_dLoopInterval = 30.0;
    CPdsFrameTable m_gridTable;
    CPdsFrameTable m_resultTable;
    double m_dResultFeederLength = 0.0;
    double m_dResultLoopInterval = 0.0;
    CGsPreviewCtrl m_preview;
};
