#pragma once

#include "appcommon/CFasMk.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <optional>
#include <string>
#include <vector>

// "FAS地址模块类型维护" (312): the project's FAS address-module kinds, one
// grid row each (number, I count, O count), at least one and at most two;
// OK stores them under the project database's "FASIO" unless no kind has an
// input or no kind has an output.
class CDZMKConfigDlg : public cad::Dialog {
public:
    static constexpr int IDD = 312;

    explicit CDZMKConfigDlg(cad::Dialog* pParent = nullptr);
    ~CDZMKConfigDlg() override;

    // The message that refuses the kinds, or nothing when they may be
    // stored: both the inputs and the outputs of all kinds must add up to
    // one at least.
    static std::optional<std::wstring> CheckKinds(const std::vector<CFasMk>& kinds);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    void InitGrid();
    void FillGrid();
    void ReadGrid();
    void OnAddRow();
    void OnDeleteRow();

    cad::Grid m_grid;
    std::vector<CFasMk> m_kinds;
};
