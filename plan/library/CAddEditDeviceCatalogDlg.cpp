/*
 * Edits one device category in working copies of its name and layer. onInitDialog fills them from
 * the category or derives them from the parent, and onOK writes them back once both texts are
 * present. A cancelled or refused dialog therefore leaves the category as SetCatalogs gave it.
 */
#include "plan/library/CAddEditDeviceCatalogDlg.h"

#include "appcommon/CSubSystemUtil.h"

#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <vector>

namespace {

constexpr int kCatalogParentLabel = 541;
constexpr int kCatalogNameEdit = 434;
constexpr int kCatalogLayerEdit = 464;
constexpr int kCatalogSubSystemCombo = 367;

} // namespace

CAddEditDeviceCatalogDlg::CAddEditDeviceCatalogDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CAddEditDeviceCatalogDlg::~CAddEditDeviceCatalogDlg() = default;

void CAddEditDeviceCatalogDlg::SetCatalogs(const CDeviceCatalog& catalog, const CDeviceCatalog& parent)
{
    m_catalog = catalog;
    m_parent = parent;
}

bool CAddEditDeviceCatalogDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    std::vector<CSubSystem> subSystems;
    CSubSystemUtil::GetAllSubSystems(subSystems);
    for (const CSubSystem& subSystem : subSystems) {
        // The sub-system's code is attached at the index addString returns, so it stays with its
        // name wherever the combo puts the entry.
        const int index = m_subSystems.addString(subSystem.m_strName);
        m_subSystems.setItemData(index, static_cast<std::uintptr_t>(subSystem.m_nCode));
    }
    // The first sub-system is the default; it stays selected when adding, or when no code in the
    // list matches the category's.
    m_subSystems.setCurSel(0);
    if (m_catalog.DeviceCatalogID > 0) {
        m_strName = m_catalog.Name;
        m_strLayer = m_catalog.LayerName;
        for (int i = 0; i < m_subSystems.count(); ++i)
            if (static_cast<int>(m_subSystems.itemData(i)) == m_catalog.SubSystemID)
                m_subSystems.setCurSel(i);
    } else if (!m_parent.LayerName.empty()) {
        // A new category starts with its parent's layer as prefix: under a parent on layer A the
        // edit shows "A-" for the user to complete.
        m_strLayer = m_parent.LayerName + L"-";
    }
    if (cad::Control* pParentLabel = control(kCatalogParentLabel))
        pParentLabel->setText(m_parent.Name);
    updateData(false);
    return true;
}

void CAddEditDeviceCatalogDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kCatalogSubSystemCombo, m_subSystems);
    dx.text(kCatalogNameEdit, m_strName);
    dx.text(kCatalogLayerEdit, m_strLayer);
}

void CAddEditDeviceCatalogDlg::onOK()
{
    if (!updateData(true))
        return;
    // Trimmed before the checks, so a text of blanks alone counts as missing.
    m_strName = CStringUtil::TrimRight(m_strName);
    m_strLayer = CStringUtil::TrimRight(m_strLayer);
    if (m_strName.empty()) {
        cad::MessageBox::show(L"请输入分类名称.");
        return;
    }
    if (m_strLayer.empty()) {
        cad::MessageBox::show(L"请输入分类对应的图层名称.");
        return;
    }
    m_catalog.Name = m_strName;
    m_catalog.LayerName = m_strLayer;
    const int selected = m_subSystems.curSel();
    // Without a selection there is no item data to read, and 0 is stored.
    m_catalog.SubSystemID = selected >= 0 ? static_cast<int>(m_subSystems.itemData(selected)) : 0;
    endDialog(kOk);
}
