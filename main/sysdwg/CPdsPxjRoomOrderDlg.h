#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// "房间顺序调整" (270): the rooms under one distribution frame (or junction
// box), moved up and down to set the left-to-right order of their boxes.
class CPdsPxjRoomOrderDlg : public cad::Dialog {
public:
    static constexpr int IDD = 270;

    explicit CPdsPxjRoomOrderDlg(cad::Dialog* pParent = nullptr);
    ~CPdsPxjRoomOrderDlg() override;

    // Before the dialog is shown.
    void SetData(const std::wstring& frameNumber, const std::vector<std::wstring>& roomNames);
    // The order as moved; read after OK.
    void GetRoomOrder(std::vector<std::wstring>& roomNames) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

private:
    void FillGrid();
    void OnMoveUp();
    void OnMoveDown();

    std::wstring m_strFrameNumber;
    cad::Grid m_grid;
    std::vector<std::wstring> m_roomNames;
};
