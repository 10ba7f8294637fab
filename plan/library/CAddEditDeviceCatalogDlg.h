#pragma once

#include "appcommon/projectdb/CDeviceCatalog.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

// "添加设备分类" (278): name, layer and sub-system of one device category.
// The caller sets the category (id 0 and its new Number when adding) and
// its parent, and reads the category back after OK; the caller checks the
// name against the siblings.
class CAddEditDeviceCatalogDlg : public cad::Dialog {
public:
    static constexpr int IDD = 278;

    explicit CAddEditDeviceCatalogDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditDeviceCatalogDlg() override;

    void SetCatalogs(const CDeviceCatalog& catalog, const CDeviceCatalog& parent);
    const CDeviceCatalog& GetCatalog() const { return m_catalog; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    CDeviceCatalog m_catalog;
    CDeviceCatalog m_parent;
    cad::ComboBox m_subSystems;
    std::wstring m_strName;
    std::wstring m_strLayer;
};
