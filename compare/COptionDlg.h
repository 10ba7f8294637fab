#pragma once

#include "compare/CCompareOptionFile.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <array>

// The comparison options (dialog 202): the properties that take part and
// the precision, kept in DwgCompare.ini beside the module's file.
class COptionDlg : public cad::Dialog {
public:
    static constexpr int IDD = 202;

    explicit COptionDlg(cad::Dialog* pParent = nullptr);
    ~COptionDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    cad::ComboBox m_precisionCombo;
    // By CCompareOptionFile::Flag; all on until the file says otherwise.
    std::array<int, CCompareOptionFile::kFlagCount> m_flags{1, 1, 1, 1, 1};
};
