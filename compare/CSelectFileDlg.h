#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>
#include <vector>

// Choosing the two open drawings to compare (dialog 208); its "选项"
// button opens the comparison options.
class CSelectFileDlg : public cad::Dialog {
public:
    static constexpr int IDD = 208;

    explicit CSelectFileDlg(cad::Dialog* pParent = nullptr);
    ~CSelectFileDlg() override;

    // The full paths of the open drawings, in document order.
    void SetFileNames(const std::vector<std::wstring>& names) { m_fileNames = names; }
    // Indexes into those names, after OK.
    void GetSelection(int& first, int& second) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    void OnOptions();

    std::vector<std::wstring> m_fileNames;
    cad::ComboBox m_firstCombo;
    cad::ComboBox m_secondCombo;
    int m_nFirst = -1;
    int m_nSecond = -1;
};
