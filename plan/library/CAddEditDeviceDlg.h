#pragma once

#include "plan/library/CDeviceEdit.h"
#include "plan/library/CItemRelationSection.h"

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceCableRelation.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

class CIniKeyTable;

// "添加设备" / "编辑设备" (256): one library device with its properties,
// its cable types and its pricing-norm and material relations. A new
// device starts from the last new device's entries ([AddEditDeviceDlg] of
// the settings file). Nothing reaches the database here: the manager
// stores what GetDeviceData gives after OK.
class CAddEditDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 256;

    explicit CAddEditDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditDeviceDlg() override;

    void SetEditMode(bool bEdit) { m_bEdit = bEdit; }
    void SetDeviceData(int nSubSystem, const CDevice& device, const std::vector<CDeviceCableRelation>& cables,
                       const std::vector<CRDItemDingERelation>& quotas,
                       const std::vector<CRDItemSBCLRelation>& materials);
    void SetSubSystemAndKind(int nSubSystem, bool bFrontEnd);
    CDeviceEdit GetDeviceData() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

    void OnDeviceTypeChanged();
    void OnAddCable();
    void OnEditCable();
    void OnDeleteCable();

private:
    // The entries a new device starts from, with the device type's name.
    CIniKeyTable AddDefaultKeys(std::wstring& strDeviceType);
    void LoadAddDefaults();
    void SaveAddDefaults();
    void FillCableGrid();
    // The sub-system has cables; else its message.
    bool SubSystemHasCables() const;
    int SelectedDeviceType() const;
    bool CheckRequiredFields() const;

    bool m_bEdit = false;
    int m_nSubSystem = 0;
    CDevice m_device;
    std::vector<CDeviceCableRelation> m_cables;
    CItemRelationSection m_relations;
    std::wstring m_strPrefix;
    int m_nFrontEnd = 1;
    int m_nEnabled = 1;
    cad::ComboBox m_deviceTypes;
    cad::Grid m_propertyGrid;
    cad::Grid m_cableGrid;
};
