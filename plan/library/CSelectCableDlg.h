#pragma once

#include "appcommon/projectdb/CCable.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <vector>

namespace floorplan {

// "选择线缆" (307): ticks enabled cable types; the ones the caller has
// already chosen stay ticked and cannot be unticked.
class CSelectCableDlg : public cad::Dialog {
public:
    static constexpr int IDD = 307;

    explicit CSelectCableDlg(cad::Dialog* pParent = nullptr);
    ~CSelectCableDlg() override;

    // Before opening.
    void SetChosenCables(const std::vector<CCable>& cables) { m_cables = cables; }
    // After OK: every ticked type, with its id, name, spec, unit and remark.
    const std::vector<CCable>& GetChosenCables() const { return m_cables; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    bool IsChosen(int nCableId) const;

    cad::Grid m_grid;
    std::vector<CCable> m_cables;
};

} // namespace floorplan
