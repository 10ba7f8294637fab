#pragma once

#include "compare/CCompareOptionFile.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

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
    // The flags all on until the file says otherwise.
    CCompareOptionFile::Values m_values;
};
