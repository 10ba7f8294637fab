#pragma once

#include "host/base/ObjectId.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

// Dialog 210: the applications whose extended data an entity carries, in
// sorted order; OK removes the chosen application's data.
class CDeleteXDataDlg : public cad::Dialog {
public:
    static constexpr int IDD = 210;

    CDeleteXDataDlg();

    void SetEntityId(const cad::ObjectId& id) { m_entityId = id; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    cad::ObjectId m_entityId;
    cad::ComboBox m_appNames;
};
