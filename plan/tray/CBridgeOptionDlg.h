#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"
#include "host/ui/ColorComboBox.h"
#include "host/ui/Dialog.h"
#include "plan/tray/CBridgeOptions.h"

class CEntitySpatialIndex;

// The tray options (245): corner style of fittings, segment lines, edge and
// centre-line widths, centre-line colour, caps at fittings. OK writes them
// to [BridgeOptionDlg] and, when asked, applies them to every tray and
// fitting of the drawing, moving tray ends from the fittings' old ports
// onto their new ones.
class CBridgeOptionDlg : public cad::Dialog {
public:
    static constexpr int IDD = 245;

    explicit CBridgeOptionDlg(cad::Dialog* pParent = nullptr);
    ~CBridgeOptionDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

    // Applies the options to every tray and fitting of model space.
    static void UpdateDrawing(const CBridgeOptions& options);
    // The first point equal to p within 1e-7 in x, y and z; -1 for none.
    static int FindPoint(const cad::Point3dArray& points, const cad::Point3d& p);
    // Every cap drawn; with bDrawCap, none where a tray end meets a port.
    static void UpdateCaps(const CEntitySpatialIndex& index, const cad::ObjectIdArray& bridgeIds,
                           const cad::ObjectIdArray& linkIds, bool bDrawCap);

private:
    CBridgeOptions m_options;
    int m_nCornerStyle = 0;
    int m_nShowSegLine = 0;
    int m_nShowCenterLine = 0;
    int m_nDrawCap = 0;
    int m_nUpdateAll = 0;
    cad::ColorComboBox m_colorCombo;
};
