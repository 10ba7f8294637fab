/*
 * Draws the wiring plan table of one controller with cable lengths calculated per cable. The user
 * picks an entity and, if it holds several devices, chooses one of them. The entries are read and
 * checked before the insertion point is asked for, and the table reaches the drawing with the
 * final Post. Giving up on a choice or a prompt ends the command without drawing.
 */
#include "main/fasbas/CBasMkxPxJhbCmd.h"

#include "main/fasbas/CBasPxJhbTable.h"
#include "main/fasbas/CBasTableTextOption.h"
#include "main/fasbas/CBasWiringPlanUtil.h"

#include "appcommon/CSelectRdDeviceEntItemDlg.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "host/ui/ResourceScope.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

namespace {

// The device of the picked entity: the only one, or the one the user
// chooses among several; false when there is none or the choice is
// cancelled.
bool ChoosePxJhbDevice(cad::ObjectId id, CDevice& device)
{
    std::vector<CDevice> held;
    OstrelDeviceCollection::GetDevices(id, held);
    // With one device the dialog is skipped; with none the function returns false and leaves
    // device untouched.
    if (held.size() <= 1) {
        if (held.empty())
            return false;
        device = held.front();
        return true;
    }
    const cad::ResourceScope resources(cad::thisModuleResources());
    CSelectRdDeviceEntItemDlg dlg;
    dlg.SetDevices(held);
    if (dlg.doModal() != cad::Dialog::kOk)
        return false;
    const int index = dlg.GetSelectedIndex();
    // Guards the access below: with 3 devices, an index of -1 or 3 is refused and 0 to 2 are
    // accepted.
    if (index < 0 || index >= static_cast<int>(held.size()))
        return false;
    device = held[static_cast<size_t>(index)];
    return true;
}

} // namespace

CBasMkxPxJhbCmd::CBasMkxPxJhbCmd() = default;

CBasMkxPxJhbCmd::~CBasMkxPxJhbCmd() = default;

void CBasMkxPxJhbCmd::Execute()
{
    int nInfoScale = 1, nLabelScale = 1;
    cad::ObjectId controllerId;
    if (!CBasDeviceUtil::PromptController(nInfoScale, nLabelScale, controllerId))
        return;
    // Done before ReadEntries calculates the cable lengths, so that they are based on the
    // refreshed cable data.
    CCableDbUtil::RefreshCableCache();
    CDevice controller;
    if (!ChoosePxJhbDevice(controllerId, controller))
        return;
    if (!CBasDeviceUtil::IsController(controller)) {
        CRefusalUtil::Print(L"\n选择是的实体不是模块箱/PLC.", L"no table was drawn: the entity picked is no module box or PLC");
        return;
    }
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    if (!CBasWiringPlanUtil::CheckHasLinks(controller, model) || !CSystemDrawingPreamble::LoadTopology())
        return;
    std::vector<CBasWiringPlanRow> entries;
    CDevice badDevice;
    // Reads the entries ahead of the point prompt, so unusable interface values are reported
    // without asking for a point first.
    if (!CBasPxJhbTable(model, CTopologyMap::GetInstance()).ReadEntries(controller, entries, badDevice)) {
        CBasDeviceUtil::RefuseInterfaceError(badDevice);
        return;
    }
    std::vector<CBasModuleType> types;
    cad::Point3d ptInsert;
    if (!CBasWiringPlanUtil::ReadModuleTypes(controllerId, types) || !CBasWiringPlanUtil::PickTablePoint(ptInsert))
        return;
    const double dHeight = 1.0 * nLabelScale;
    CDatabasePen pen;
    // The same height, the label scale times 1.0, serves the text options and the title: a scale
    // of 100 gives 100.0.
    CBasPxJhbTable::Draw(entries, controller, CBasWiringPlanUtil::GetConfigText(types, true),
                         CBasTableTextOption::Read(dHeight), dHeight, ptInsert, pen);
    pen.Post();
}
