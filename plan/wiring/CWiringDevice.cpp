/*
 * Lets the pipe commands treat device entities and plain block references alike. The static
 * methods cast the entity to find out which kind it is, whatever the configured kind may be, and
 * keep no state. A device entity has its symbol built in memory through NewSymbolReference, which
 * AsReference calls for WithSymbol, and GetJoinPoint works on that symbol.
 */
#include "plan/wiring/CWiringDevice.h"

#include "appcommon/CAppConfigUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/entities/BlockReference.h"

cad::RxClass* CWiringDevice::DeviceClass()
{
    return CAppConfigUtil::GetUseBlockDevice() ? cad::BlockReference::desc() : OstrelRDDevice::desc();
}

// On false the position is left as the caller passed it.
bool CWiringDevice::GetPosition(const cad::Entity* pDevice, cad::Point3d& position)
{
    if (const auto* pReference = cad::BlockReference::cast(pDevice)) {
        position = pReference->position();
        return true;
    }
    if (const auto* pEntity = OstrelRDDevice::cast(pDevice)) {
        position = pEntity->GetPosition();
        return true;
    }
    return false;
}

// The device must not be null. Its single scale factor is applied alike to all three axes.
std::unique_ptr<cad::BlockReference> CWiringDevice::NewSymbolReference(const OstrelRDDevice* pDevice)
{
    cad::ObjectId blockId;
    cad::Point3d position;
    double dScale = 1.0;
    double dRotation = 0.0;
    pDevice->Get(blockId, position, dScale, dRotation);
    auto reference = std::make_unique<cad::BlockReference>(position, blockId);
    reference->setScaleFactors(cad::Scale3d(dScale));
    reference->setRotation(dRotation);
    return reference;
}

cad::Point3d CWiringDevice::GetJoinPoint(const cad::Entity* pDevice, const cad::Point3d& target)
{
    cad::Point3d joinPoint;
    // The position goes in first as the fallback; the function below replaces it when the line
    // meets the symbol.
    GetPosition(pDevice, joinPoint);
    WithSymbol(pDevice, [&](const cad::BlockReference* pSymbol) {
        cad::Point3d met;
        if (CBlockUtil::GetClosestIntPoint(pSymbol, target, met))
            joinPoint = met;
    });
    return joinPoint;
}

// A block reference is returned as it is and built stays empty. For a device entity built owns the
// symbol, so the returned pointer is valid just as long as built lives.
const cad::BlockReference* CWiringDevice::AsReference(const cad::Entity* pDevice,
                                                      std::unique_ptr<cad::BlockReference>& built)
{
    if (const auto* pReference = cad::BlockReference::cast(pDevice))
        return pReference;
    if (const auto* pEntity = OstrelRDDevice::cast(pDevice)) {
        built = NewSymbolReference(pEntity);
        return built.get();
    }
    return nullptr;
}
