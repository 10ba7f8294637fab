#pragma once

#include "plan/wiring/CPipeDrawChoice.h"

#include "appcommon/projectdb/CPipe.h"
#include "host/ui/Dialog.h"

#include <string>
#include <vector>

// The pipe toolbar (258) beside the pipe drawing commands: the conduit type
// of the next pipe, its elevation in metres and whether its ends are left
// where they are picked. It lives, hidden between runs, for the module's
// load; its Esc also ends the command's pending point prompt.
class CSelectPipeDlg : public cad::Dialog {
public:
    static constexpr int IDD = 258;

    explicit CSelectPipeDlg(cad::Dialog* pParent = nullptr);
    ~CSelectPipeDlg() override;

    // The enabled types of the project database; the first is selected.
    void FillPipeTypes();
    // The type of that name (ignoring case), else the first whose name
    // begins with it; the elevation box shows the elevation given.
    void SetCurrentPipe(const std::wstring& strName, double dElevation);
    // A blank type when none is selected.
    CPipeDrawChoice GetCurrentPipe();
    void SetFreeDraw(bool bFreeDraw);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onCancel() override;
    bool onKeepFocus() override;
    void onPaint(cad::CellCanvas& canvas) override;

private:
    void SelectType(int nIndex);
    void OnTypeChanged();
    void OnPipeSetting();
    const CPipe* SelectedType() const;

    std::vector<CPipe> m_pipes;
    int m_nColorIndex = 0;
    double m_dElevation = 0.0;
    int m_nFreeDraw = 0;
};
