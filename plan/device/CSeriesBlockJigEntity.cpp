/*
 * Builds the devices of a series layout either as throwaway objects for a world draw or as drawing
 * entities on commit. Both ways go through the derived class's CreateDevices and differ only in
 * whether it gets a draw context, so one calculation can serve preview and result. CreateDevicesAt
 * and CreateWires do the building for it, and m_createdIds gathers the ids of the posted devices.
 */
#include "plan/device/CSeriesBlockJigEntity.h"

#include "appcommon/COptionUtil.h"
#include "appcommon/CPipeLayer.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "plan/device/CSeriesSpacing.h"

CSeriesBlockJigEntity::CSeriesBlockJigEntity(const cad::Point3d& ptFirst, const cad::ObjectId& blockId,
                                             double dScale, const std::wstring& strLayer)
    : m_ptFirst(ptFirst), m_blockId(blockId), m_dScale(dScale), m_strLayer(strLayer)
{
}

CSeriesBlockJigEntity::~CSeriesBlockJigEntity() = default;

bool CSeriesBlockJigEntity::subWorldDraw(cad::GiWorldDraw* pWd)
{
    assertReadEnabled();
    CreateDevices(pWd);
    return true;
}

void CSeriesBlockJigEntity::Commit()
{
    CreateDevices(nullptr);
}

void CSeriesBlockJigEntity::CreateDevicesAt(const cad::Point3dArray& positions, const std::vector<double>& rotations,
                                            cad::GiWorldDraw* pWd, bool bSetPositionFirst)
{
    // An empty run leaves the ids of an earlier one in place.
    if (!positions.empty())
        m_createdIds.clear();
    // rotations needs an entry for every position, as it is indexed without a check.
    for (size_t i = 0; i < positions.size(); ++i) {
        auto* pDevice = new OstrelRDDevice();
        if (bSetPositionFirst)
            pDevice->SetPosition(positions[i]);
        pDevice->Set(m_blockId, positions[i], cad::Scale3d(m_dScale, m_dScale, m_dScale), rotations[i]);
        if (!m_strLayer.empty())
            pDevice->setLayer(m_strLayer);
        // A preview device never enters the database, so it is deleted here once drawn.
        if (pWd) {
            pWd->geometry().draw(pDevice);
            delete pDevice;
            continue;
        }
        const cad::ObjectId id = CDwgDatabaseUtil::PostToModelSpace(pDevice);
        if (!id.isNull())
            m_createdIds.push_back(id);
    }
}

void CSeriesBlockJigEntity::CreateWires(const cad::Point3dArray& positions, double dBulge, bool bConnectWires,
                                        cad::GiWorldDraw* pWd)
{
    if (pWd || !bConnectWires || positions.size() < 2)
        return;
    // Pipe, layer check and surplus are settled once, before the first wire, and serve them all.
    const CPipe pipe = COptionUtil::GetCurrentPipe();
    CPipeLayer::CheckBeforeDrawing(pipe.Name);
    double dSurplus = 0.0;
    COptionUtil::GetPipeLengthSurplus(dSurplus);
    // Four positions give three wires: 0-1, 1-2 and 2-3.
    for (size_t j = 0; j + 1 < positions.size(); ++j) {
        auto* pWire = new OstrelCablePath(positions[j], positions[j + 1]);
        if (dBulge != 0.0)
            pWire->SetBulges({dBulge, 0.0});
        pWire->SetFromPipeData(pipe, dSurplus);
        CDwgDatabaseUtil::PostToModelSpace(pWire);
    }
}

void CSeriesBlockJigEntity::RefuseTooMany(cad::GiWorldDraw* pWd)
{
    m_createdIds.clear();
    // The preview comes here again with each redraw, so only the commit prints the message.
    if (!pWd)
        CSeriesSpacing::PrintTooMany();
}
