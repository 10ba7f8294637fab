#pragma once

#include "main/fasbas/CFasMkPortFile.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// "FAS模块和受控设备端口数量配置" (261): the DI, DO and grounding counts of the
// module and of every device name of the drawing, kept in the port file
// whose path the dialog is built with. OK writes the rows in order and stops
// at the first one that is not three non-negative whole numbers.
class CFasMkDeviceDiDoConfigDlg : public cad::Dialog {
public:
    static constexpr int IDD = 261;

    explicit CFasMkDeviceDiDoConfigDlg(std::wstring strPath, cad::Dialog* pParent = nullptr);
    ~CFasMkDeviceDiDoConfigDlg() override;

    // The distinct names of the working drawing's devices, in the order of
    // their characters' codes.
    static std::vector<std::wstring> DrawingDeviceNames();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    std::vector<CFasMkPortFile::Row> ReadGrid() const;

    std::wstring m_strPath;
    cad::Grid m_grid;
};
