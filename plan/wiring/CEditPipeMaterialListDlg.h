#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// "编辑护管材料列表" (228): the lines of "保护管材料.dat", one grid row each.
// "保存" writes the file and stays open; "关闭" drops what was not saved.
class CEditPipeMaterialListDlg : public cad::Dialog {
public:
    static constexpr int IDD = 228;

    explicit CEditPipeMaterialListDlg(cad::Dialog* pParent = nullptr);
    ~CEditPipeMaterialListDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    // Saves; the dialog stays open.
    void onOK() override;
    bool onKeepFocus() override;

    void OnAdd();
    void OnDelete();

private:
    std::vector<std::wstring> m_materials;
    cad::Grid m_grid;
};
