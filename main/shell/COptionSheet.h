#pragma once

#include "main/shell/CGeneralOptionPage.h"
#include "main/shell/CMaterialSequencePage.h"
#include "main/shell/CTextOptionPage.h"

#include "host/ui/Dialog.h"

// "选项设置" (245): the three option pages on tab 391. OK saves the pages in
// order, stopping at the first that refuses a value (pages before it are
// already written), then remembers the page shown ([OptionSheet]
// curPageIndex), which the next opening shows first. Cancel writes nothing.
class COptionSheet : public cad::Dialog {
public:
    static constexpr int IDD = 245;

    explicit COptionSheet(cad::Dialog* pParent = nullptr);
    ~COptionSheet() override;

    bool onInitDialog() override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    CTextOptionPage m_textPage;
    CMaterialSequencePage m_materialPage;
    CGeneralOptionPage m_generalPage;
};
