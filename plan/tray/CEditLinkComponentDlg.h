#pragma once

#include "host/ui/Dialog.h"

#include <string>

class OstrelLink;

// "编辑弯通" / "编辑三通" / "编辑四通" (249): the sizes, elevation, model
// and cover of one fitting (open for write), as the fitting holds them.
class CEditLinkComponentDlg : public cad::Dialog {
public:
    static constexpr int IDD = 249;

    explicit CEditLinkComponentDlg(cad::Dialog* pParent = nullptr);
    ~CEditLinkComponentDlg() override;

    void SetLink(OstrelLink* pLink);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    OstrelLink* m_pLink = nullptr;
    std::wstring m_strType;
    double m_dLength = 0;
    double m_dLength1 = 0;
    double m_dWidth = 0;
    double m_dHeight = 0;
    double m_dElevation = 0;
    std::wstring m_strModel;
    int m_nCover = 0;
};
