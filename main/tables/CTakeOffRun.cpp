/*
 * Prepares what the passes of a take-off share: the constructor lists model space once and sorts
 * the ids by kind, and Add sends rows into the common index over the caller's items. Model and
 * Wiring are costly to build, so each is made from the stored id list on its first call and kept
 * for the life of the run.
 */
#include "main/tables/CTakeOffRun.h"

#include "main/tables/CMaterialItem.h"
#include "main/tables/CMetreUnit.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CWiringSpatialIndex.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/device/OstrelWcDimension.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelLink.h"
#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"

#include <utility>

namespace {

// The scale starts at 1, which is what remains when the drawing supplies none.
double DrawingInfoScale()
{
    int nInfoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(nInfoScale);
    return nInfoScale;
}

// The classes of each kind, in the order of CTakeOffRun::Kind.
std::vector<std::pair<CTakeOffRun::Kind, std::vector<const cad::RxClass*>>> TakeOffKindClasses()
{
    using Kind = CTakeOffRun::Kind;
    // Kinds may overlap: a block reference is named under blockReference and under
    // attachedQuantity, so its id goes into both lists.
    return {
        {Kind::blockReference, {cad::BlockReference::desc()}},
        {Kind::device, {OstrelRDDevice::desc()}},
        {Kind::trayOrFitting, {OstrelBridge::desc(), OstrelLink::desc()}},
        {Kind::cablePath, {OstrelCablePath::desc()}},
        {Kind::leadSymbol, {OstrelLeadSymbol::desc()}},
        {Kind::cabinet, {OstrelRdJiGui::desc()}},
        {Kind::room, {OstrelRDRoom::desc()}},
        {Kind::attachedQuantity, {cad::BlockReference::desc(), OstrelDeviceRect::desc(), cad::Polyline::desc()}},
        {Kind::label, {OstrelWcDimension::desc()}},
    };
}

} // namespace

CTakeOffRun::CTakeOffRun(const cad::Polyline* pRegion, std::vector<CMaterialItem>& items)
    : m_region(pRegion),
      m_modelSpace(CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())),
      m_dInfoScale(DrawingInfoScale()),
      m_index(items, false)
{
    const auto kinds = TakeOffKindClasses();
    for (const cad::ObjectId& id : m_modelSpace) {
        const cad::RxClass* pClass = id.objectClass();
        // An id without a class cannot be matched to a kind, and the pointer is used just below.
        if (!pClass)
            continue;
        for (const auto& [kind, classes] : kinds)
            for (const cad::RxClass* pKindClass : classes)
                if (pClass->isDerivedFrom(pKindClass)) {
                    // The kind's value is the array position. The array's size comes from
                    // Kind::label, so label has to stay the last enumerator or a later kind would
                    // write past the end.
                    m_ids[static_cast<std::size_t>(kind)].push_back(id);
                    // Leaves only the loop over this kind's classes, so an id enters a list once
                    // even if several classes match, and the remaining kinds are still tried.
                    break;
                }
    }
}

CTakeOffRun::~CTakeOffRun() = default;

void CTakeOffRun::Add(CMaterialItem item)
{
    // The unit is rewritten before the row reaches the index, so two lengths do not stay apart
    // just because their metres are spelled differently. The catalogue is asked once, at the first
    // metre row, and the answer is kept for later ones; rows in other units pass unchanged.
    if (CMetreUnit::IsMetre(item.m_strUnit)) {
        if (!m_metreForm)
            m_metreForm = CMetreUnit::CatalogueForm();
        item.m_strUnit = *m_metreForm;
    }
    m_index.Add(item);
}

const CStationModel& CTakeOffRun::Model() const
{
    // The pointer is mutable so that this const getter can fill it. The returned reference belongs
    // to the run and must not outlive it.
    if (!m_pModel)
        m_pModel = std::make_unique<CStationModel>(CStationModel::ReadEntities(m_modelSpace));
    return *m_pModel;
}

const CWiringSpatialIndex& CTakeOffRun::Wiring() const
{
    // Built from the same id list as the station model, so both describe the same set of entities.
    if (!m_pWiring)
        m_pWiring = std::make_unique<CWiringSpatialIndex>(m_modelSpace);
    return *m_pWiring;
}
