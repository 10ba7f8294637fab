#pragma once

#include "appcommon/projectdb/CPipe.h"
#include "host/ui/Dialog.h"

#include <vector>

// Chooses a conduit type of the project database, disabled ones included
// (338), to copy its values into a pipe: engineering name (material name),
// size, unit, formula, elevation, line width and remark.
class CSelectPipeInfoDlg : public cad::Dialog {
public:
    static constexpr int IDD = 338;

    explicit CSelectPipeInfoDlg(cad::Dialog* pParent = nullptr);
    ~CSelectPipeInfoDlg() override;

    // After OK: whether a row was taken, and its values as the list shows
    // them (elevation and width to two decimals).
    bool IsSelected() const { return m_bSelected; }
    const CPipe& GetSelectedPipe() const { return m_selected; }

    bool onInitDialog() override;
    void onOK() override;

private:
    std::vector<CPipe> m_pipes;
    bool m_bSelected = false;
    CPipe m_selected;
};
