#pragma once

#include "plan/device/CCurveLayout.h"

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/base/ObjectId.h"

#include <string>

// What InsertByLine, InsertByArc and InsertByRect share: the drawing-scale
// guard, the picker, the category's layer and the device's block, then the
// layout (dialog, first points, drag) of the command, and finally the
// record stored in every device the drag posted.
class CSeriesPlacementCmd : public CCommand {
public:
    CSeriesPlacementCmd();
    ~CSeriesPlacementCmd() override;
    void Execute() override;

protected:
    // The layout's dialog, points and drag; true with the ids of the posted
    // devices.
    virtual bool RunLayout(cad::ObjectIdArray& deviceIds) = 0;
    // Line and arc read the block before their dialog; the array after its
    // first corner.
    virtual bool ReadsBlockFirst() const { return true; }
    // The arc makes sure the configured device layer exists.
    virtual bool NeedsDeviceLayer() const { return false; }

    // The device's block, read from its file when the drawing lacks it.
    cad::ObjectId ReadDeviceBlock() const;
    // The line's and arc's layout dialog (276); false unless it ended with
    // OK, else its values in the members below.
    bool AskCurveLayout(bool bArcMode);

    CDevice m_device;
    std::wstring m_strBlockFile;
    double m_dScale = 1.0;
    std::wstring m_strLayer;
    cad::ObjectId m_blockId;
    CCurveLayout m_layout;

private:
    void FinishDevices(const cad::ObjectIdArray& deviceIds, int nLabelScale);
};
