#pragma once

#include "host/base/ObjectId.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

// The part that the cabinet and room property dialogs share: a name and
// how it is written (text style, height, width factor). OK keeps the user
// in the dialog while a value is not usable.
class CNamedTextDlg : public cad::Dialog {
public:
    CNamedTextDlg(int nIDD, cad::Dialog* pParent);
    ~CNamedTextDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }
    // How many times the typed text height the drawing holds (the label
    // scale, where the caller converts the height); 1 unless set.
    void SetTextHeightScale(double dScale) { m_dTextHeightScale = dScale; }

protected:
    // The derived dialog's own values, checked between the name and the
    // text height; false after it has told the user what is wrong.
    virtual bool CheckDetails() { return true; }
    // A text that stays usable once its trailing blanks are gone.
    static bool TrimmedNotEmpty(std::wstring& strText, const wchar_t* szRefusal);
    // The name and how it is written, in and out in this order.
    void SetNamedText(const std::wstring& strName, const cad::ObjectId& textStyleId, double dTextHeight,
                      double dWidthFactor);
    void GetNamedText(std::wstring& strName, cad::ObjectId& textStyleId, double& dTextHeight,
                      double& dWidthFactor) const;

    std::wstring m_strName;
    cad::ObjectId m_textStyleId;
    double m_dTextHeight = 3.5;
    double m_dWidthFactor = 0.7;

private:
    cad::ComboBox m_styleCombo;
    double m_dTextHeightScale = 1.0;
};
