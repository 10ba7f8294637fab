#pragma once

#include "appcommon/projectdb/CCable.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <vector>

namespace mainmodule {

// "选择线缆类型" (267): one enabled cable type among those the project
// database offers for a sub-system.
class CSelectCableDlg : public cad::Dialog {
public:
    static constexpr int IDD = 267;

    explicit CSelectCableDlg(cad::Dialog* pParent = nullptr);
    ~CSelectCableDlg() override;

    // Before opening.
    void SetSubSystemId(int subSystemId) { m_subSystemId = subSystemId; }
    // After OK: the chosen catalog row; false when none was chosen.
    bool GetSelectedCable(CCable& cable) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    int m_subSystemId = 0;
    std::vector<CCable> m_cables;
    int m_selected = -1;
    cad::Grid m_grid;
};

} // namespace mainmodule
