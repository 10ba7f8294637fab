#pragma once

#include "appcommon/projectdb/CDingE.h"

#include "host/ui/Dialog.h"

// "添加定额" / "编辑定额" (322): the six fields of one pricing norm; the
// price must be a number, nothing else is required.
class CAddEditDingEDlg : public cad::Dialog {
public:
    static constexpr int IDD = 322;

    explicit CAddEditDingEDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditDingEDlg() override;

    void SetIsAdd(int nIsAdd) { m_nIsAdd = nIsAdd; }
    void SetDingE(const CDingE& dingE) { m_dingE = dingE; }
    void GetDingE(CDingE& dingE) const { dingE = m_dingE; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    int m_nIsAdd = 0;
    CDingE m_dingE;
};
