#pragma once

#include "appcommon/projectdb/CDeviceCatalog.h"

#include "common/base/CGsPreviewCtrl.h"
#include "host/base/ObjectId.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/ToolTip.h"

#include <optional>
#include <string>
#include <vector>

class CDevice;
namespace cad {
struct Notification;
}

// "设备批量入库" (271): the named block definitions of the current drawing,
// one row each; the ticked rows become library devices at OK, each with its
// symbol file made from the block. The drawing is not changed.
class CBatchAddDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 271;

    explicit CBatchAddDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CBatchAddDeviceDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

    // Why a ticked row cannot be stored; nothing when it can.
    static std::optional<std::wstring> RowError(const std::wstring& name, int catalogId);

private:
    void OnGridClick(cad::Notification& n);
    void TickAllRows(bool ticked);
    // The category of a drop-down entry; 0 for an entry that names none.
    int CatalogIdOfEntry(const std::wstring& entry) const;
    // The ticked rows as new devices; false, after the message, when a row
    // cannot be stored.
    bool ReadTickedRows(std::vector<CDevice>& devices, cad::ObjectIdArray& blockIds);
    // Stores one device and its symbol file; true when both were written.
    bool StoreDevice(CDevice& device, cad::ObjectId blockId) const;
    // The notices of the conversion of the block's references, which is not
    // built: once, and once per reference of the block.
    static void NoticeConversion(cad::ObjectId blockId);

    cad::Grid m_grid;
    CGsPreviewCtrl m_preview;
    cad::ToolTip m_tooltip;
    int m_nAutoSize = 1;
    int m_nAutoConvert = 1;
    cad::ObjectIdArray m_blockIds;
    std::vector<CDeviceCatalog> m_catalogs;
    std::vector<std::wstring> m_catalogEntries;
};
