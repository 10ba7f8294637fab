#pragma once

#include "host/ui/Dialog.h"

#include <string>

// Dialog 207: a connection text (edit 242), opened on request with
// "测试连接"; it starts as a template whose user, password, host and
// service the developer fills in.
class CTestConnectionDlg : public cad::Dialog {
public:
    static constexpr int IDD = 207;

    CTestConnectionDlg();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;

private:
    void OnTestConnection();

    std::wstring m_strConnection;
};
