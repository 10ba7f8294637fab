/*
 * Runs the command as a chain of checks followed by one drawing loop. Scale, selection, topology
 * and insertion point are settled in turn, and a failure at any of them returns before a table is
 * drawn. The station model and the shared topology then feed one CFasBoxPlanTable, which draws box
 * after box into a single pen that is posted at the end.
 */
#include "main/fasbas/CMkxPXJHBCmd.h"

#include "main/fasbas/CFasBoxPlanTable.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/RunCommand.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"

CMkxPXJHBCmd::CMkxPXJHBCmd() = default;

CMkxPXJHBCmd::~CMkxPXJHBCmd() = default;

void CMkxPXJHBCmd::Execute()
{
    cad::Database* pDb = cad::workingDatabase();
    int nInfoScale = 0, nLabelScale = 0;
    if (!CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, pDb)) {
        CDwgScaleUtil::RefuseWithoutScale(L"\n绘图比例未设置,请设置绘图比例后重试.");
        return;
    }
    const double h = 1.0 * nLabelScale;
    cad::ObjectIdArray selected;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择模块箱", selected, OstrelRDDevice::desc()))
        return;
    cad::ObjectIdArray boxes;
    bool bMixed = false;
    // An entity is judged by its first device alone; others are dropped and only noted, as long as
    // one module box remains.
    for (const cad::ObjectId& id : selected) {
        CDevice first;
        if (OstrelDeviceCollection::GetFirstDevice(id, first) && first.DeviceTypeID == CFasUtil::kFasModuleBoxType)
            boxes.push_back(id);
        else
            bMixed = true;
    }
    if (boxes.empty()) {
        CRefusalUtil::Print(L"\n您选择的实体中没有FAS模块箱.", L"no table was drawn: the selection holds no FAS module box");
        return;
    }
    if (bMixed)
        cad::print(L"\n您选择的实体存在非FAS模块箱.");
    // Loaded before the point prompt, so a failed load ends the command without asking for a
    // point.
    if (!CSystemDrawingPreamble::LoadTopology())
        return;
    cad::Point3d at;
    if (!CGetPointUtil::GetPoint(L"\n请选择表格组插入点:", at))
        return;
    CCableDbUtil::RefreshCableCache();
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    const CFasBoxPlanTable layout(model.GetDevices(), CTopologyMap::GetInstance());
    CDatabasePen pen;
    bool bDrawn = false;
    for (const cad::ObjectId& box : boxes) {
        const CFasBoxPlanTable::Result result = layout.Draw(pen, box, at, h);
        if (!result.strRefusal.empty()) {
            CRefusalUtil::Print(result.strRefusal,
                                L"the table of a module box was not drawn: it has no statistics or no links");
            // The insertion point stays put, so a refused box leaves no hole in the stack.
            continue;
        }
        bDrawn = true;
        // With a table 1000 high and h = 100 the next one starts 1300 lower.
        if (result.dHeight > 0.0)
            at.y -= result.dHeight + 3 * h;
    }
    // Added before the pen posts, and not at all when every box was refused.
    if (bDrawn)
        CLayerUtil::Add(CFasBoxPlanTable::kLayer, 7, pDb);
    pen.Post();
}

void RunFasMkxPXJHB() { RunCommand<CMkxPXJHBCmd>(); }
