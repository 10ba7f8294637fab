/*
 * Lets the user choose a catalog type and a size for a batch of runs. The combo box is filled from
 * the catalog, and choosing a type looks up its size, which can still be edited. The caller reads
 * both texts after OK.
 */
#include "plan/tray/CBatchEditBridgeWidthDlg.h"

#include "plan/tray/CBridgeCatalogSpec.h"

#include "appcommon/CDataFormatUtility.h"
#include "appcommon/projectdb/CBridgeDbUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <vector>

namespace {

constexpr int kBatchTypeCombo = 405;
constexpr int kBatchSpecEdit = 394;

} // namespace

CBatchEditBridgeWidthDlg::CBatchEditBridgeWidthDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kBatchTypeCombo, cad::UiEvent::selChange, [this](cad::Notification&) { OnSelchangeType(); });
}

CBatchEditBridgeWidthDlg::~CBatchEditBridgeWidthDlg() = default;

bool CBatchEditBridgeWidthDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    FillTypeCombo();
    updateData(false);
    return true;
}

void CBatchEditBridgeWidthDlg::FillTypeCombo()
{
    m_typeCombo.resetContent();
    std::vector<CBridge> bridges;
    CBridgeDbUtil::GetBridges(false, bridges);
    for (const CBridge& bridge : bridges)
        m_typeCombo.addString(bridge.Name);
    // With an empty catalog there is no first entry to select, and front() must not be called.
    if (bridges.empty())
        return;
    m_typeCombo.setCurSel(0);
    // The members are set along with the selection, because updateData(false) in onInitDialog
    // writes them to the controls.
    m_strType = bridges.front().Name;
    m_strSpec = bridges.front().Spec;
}

void CBatchEditBridgeWidthDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kBatchTypeCombo, m_typeCombo);
    dx.comboText(kBatchTypeCombo, m_strType);
    dx.text(kBatchSpecEdit, m_strSpec);
}

void CBatchEditBridgeWidthDlg::OnSelchangeType()
{
    // Fetches the newly chosen type name, which the lookup needs; the second updateData shows the
    // size.
    if (!updateData(true))
        return;
    CBridgeCatalogSpec::Find(m_strType, m_strSpec);
    updateData(false);
}

void CBatchEditBridgeWidthDlg::onOK()
{
    if (!updateData(true))
        return;
    // A size in another form keeps the dialog open, since the command parses this text into width
    // and height.
    if (!CDataFormatUtility::IsWidthHeightText(m_strSpec)) {
        cad::MessageBox::show(L"宽高必须是200*50的形式.");
        return;
    }
    endDialog(kOk);
}

bool CBatchEditBridgeWidthDlg::onKeepFocus() { return true; }
