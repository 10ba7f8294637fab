#pragma once

#include "plan/wiring/CPipeInstanceValues.h"

#include "host/ui/Dialog.h"

#include <string>

// The values of one or more pipes (274 "编辑导线"): elevation in metres,
// pipe count, line width, formula, engineering name (the material name),
// remark, size and unit; "从数据库选择" copies them, all but the count,
// from a conduit type of the project database.
class CAddEditPipeInstanceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 274;

    explicit CAddEditPipeInstanceDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditPipeInstanceDlg() override;

    void SetPipeInstance(double dElevation, int nPipeCount, double dLineWidth, const std::wstring& strFormula,
                         const std::wstring& strMaterialName, const std::wstring& strRemark,
                         const std::wstring& strSpec, const std::wstring& strUnit);
    // The same eight values, after OK.
    CPipeInstanceValues GetPipeInstance() const;

    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;
    void OnSelectFromDatabase();

private:
    CPipeInstanceValues m_values;
};
