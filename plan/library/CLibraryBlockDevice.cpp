/*
 * Turns a block definition into a library device in two separate steps: Insert creates the
 * database row, and WriteSymbolFile exports the block's geometry to the symbol file named by the
 * device ID. The ID that Insert returns is therefore needed before the file can be written. The
 * export works on a separate database, so the cleaning and scaling do not change the source
 * drawing.
 */
#include "plan/library/CLibraryBlockDevice.h"

#include "plan/library/CDeviceCatalogUtil.h"
#include "plan/library/CDeviceSymbolFile.h"

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceCableRelation.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CGePointUtil.h"

#include "host/base/Status.h"
#include "host/database/Database.h"
#include "host/geometry/Extents3d.h"

#include <memory>
#include <vector>

CLibraryBlockDevice::~CLibraryBlockDevice() = default;

int CLibraryBlockDevice::Insert(CDevice& device)
{
    std::vector<CDeviceCableRelation> cables;
    std::vector<CRDItemDingERelation> dingEs;
    std::vector<CRDItemSBCLRelation> materials;
    return CDeviceDbUtil::InsertDevice(device, cables, dingEs, materials);
}

CLibraryBlockDevice::BlockFile CLibraryBlockDevice::WriteSymbolFile(cad::ObjectId blockId, int deviceId,
                                                                    int catalogId, const cad::Point3d& scalingPoint,
                                                                    bool normalize, bool recentre)
{
    cad::Database* pSource = blockId.database();
    cad::Database* pSymbol = nullptr;
    if (!pSource || pSource->wblock(pSymbol, blockId) != cad::Status::ok || !pSymbol)
        return BlockFile::writeOutFailed;
    // The exported database belongs to the caller, so the pointer frees it on every return below.
    std::unique_ptr<cad::Database> symbol(pSymbol);
    CDeviceCatalog catalog;
    const bool hasCatalog = CDeviceCatalogUtil::GetDeviceCatalog(catalogId, catalog);
    // The layer name points into catalog, which has to outlive this call; null stands for a
    // category that was not found.
    CDwgDatabaseUtil::ProcessBlockDwgFile(symbol.get(), scalingPoint, normalize,
                                          hasCatalog ? catalog.LayerName.c_str() : nullptr);
    if (recentre) {
        // Measured after the processing, since scaling changes the extents. Corners (0,0) and
        // (4,2) give the base point (2,1); an empty drawing keeps its base point.
        const cad::Extents3d extents = CDwgDatabaseUtil::GetModelSpaceExtent(symbol.get());
        if (!extents.isEmpty())
            symbol->setInsbase(CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint()));
    }
    return CDeviceSymbolFile::Save(*symbol, deviceId) ? BlockFile::written : BlockFile::saveFailed;
}
