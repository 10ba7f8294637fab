/*
 * Lets a developer edit a database connection text and try it. The edit control and
 * m_strConnection are kept in step by doDataExchange, and the button handler opens a connection
 * with the current text.
 */
#include "common/commands/CTestConnectionDlg.h"

#include "common/base/CDbConnection.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kConnectionEdit = 242;
constexpr int kTestConnectionButton = 243;

} // namespace

CTestConnectionDlg::CTestConnectionDlg() : cad::Dialog(IDD)
{
    bindClicked(kTestConnectionButton, [this] { OnTestConnection(); });
}

void CTestConnectionDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kConnectionEdit, m_strConnection);
}

bool CTestConnectionDlg::onInitDialog()
{
    // Set before the base call so that the template is in place when the dialog is initialised.
    m_strConnection = L"Provider=OraOLEDB.Oracle.1;Password=***;Persist Security Info=True;User ID=***;"
                      L"Data Source=\"(DESCRIPTION =(ADDRESS_LIST =(ADDRESS = (PROTOCOL = TCP)(HOST=*.*.*.*)"
                      L"(PORT = 1521)))(CONNECT_DATA = (SERVICE_NAME=***)))\"";
    return cad::Dialog::onInitDialog();
}

void CTestConnectionDlg::OnTestConnection()
{
    // Pulls the edited text into m_strConnection; without it the attempt would use the old value.
    updateData(true);
    CDbConnection connection(m_strConnection);
    if (connection.Open()) {
        cad::MessageBox::show(L"数据库连接成功.");
        connection.Close();
    }
}
