#pragma once

#include "plan/shell/CDrawingFrameSet.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// A drawing set (200): project name, volume name, number prefix and the
// names of the sheets, two cover sheets first.
class CInsertDrawingFrameDlg : public cad::Dialog {
public:
    static constexpr int IDD = 200;

    explicit CInsertDrawingFrameDlg(cad::Dialog* pParent = nullptr);
    ~CInsertDrawingFrameDlg() override;

    CDrawingFrameSet GetFrameSetData() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    void OnAddRow();
    void OnDeleteRow();
    void FillGrid();
    void ReadGrid();

    cad::Grid m_gridDrawings;
    std::wstring m_strProjectName = L"火灾自动报警系统施工图";
    std::wstring m_strVolumeName = L"第一册 火灾自动报警系统";
    std::wstring m_strNumberPrefix = L"FAS";
    std::vector<std::wstring> m_vecDrawingNames;
};
