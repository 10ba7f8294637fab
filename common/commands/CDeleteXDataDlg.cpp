/*
 * Offers the registered applications that have extended data on one entity and deletes the chosen
 * one's data on OK. SetEntityId must be called before the dialog runs, since the list is filled
 * during initialisation.
 */
#include "common/commands/CDeleteXDataDlg.h"

#include "common/base/CComboBoxUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kAppNameCombo = 250;

} // namespace

CDeleteXDataDlg::CDeleteXDataDlg() : cad::Dialog(IDD) {}

void CDeleteXDataDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kAppNameCombo, m_appNames);
}

bool CDeleteXDataDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // The ids are copied out in a scope of their own, so the table is closed before its records
    // are opened.
    cad::ObjectIdArray appIds;
    {
        cad::ObjectGuard<cad::RegAppTable> table(cad::workingDatabase()->regAppTableId(), cad::OpenMode::forRead);
        if (table)
            appIds = table->recordIds();
    }
    cad::ObjectGuard<cad::Entity> entity(m_entityId, cad::OpenMode::forRead);
    for (const cad::ObjectId& id : appIds) {
        cad::ObjectGuard<cad::RegAppTableRecord> app(id, cad::OpenMode::forRead);
        // A registered name is listed only if this entity has data under it; if the entity cannot
        // be opened, the list stays empty.
        if (app && entity && !entity->xData(app->getName()).empty())
            m_appNames.addString(app->getName());
    }
    if (m_appNames.count() > 0)
        m_appNames.setCurSel(0);
    return true;
}

void CDeleteXDataDlg::onOK()
{
    const std::wstring appName = CComboBoxUtil::GetSelectedItem(m_appNames);
    // With no name to choose, the message is shown and the dialog stays open, because the base
    // onOK is not reached.
    if (appName.empty()) {
        cad::MessageBox::show(L"实体上没有扩展数据.", L"", cad::MessageBox::ok);
        return;
    }
    CXDataUtil::Delete(m_entityId, appName.c_str());
    cad::Dialog::onOK();
}
