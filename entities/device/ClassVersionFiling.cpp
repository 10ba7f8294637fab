#include "entities/device/ClassVersionFiling.h"

#include "host/filer/DwgFiler.h"

bool ClassVersionFiling::BeginWriting(cad::Status parentStatus, cad::DwgFiler* pFiler, std::uint16_t version)
{
    if (parentStatus != cad::Status::ok)
        return false;
    pFiler->writeUInt16(version);
    return true;
}

bool ClassVersionFiling::BeginReading(cad::Status& status, cad::DwgFiler* pFiler, std::uint16_t currentVersion)
{
    if (status != cad::Status::ok)
        return false;
    // The status of this read is not looked at: a record cut short reads
    // as version 0.
    std::uint16_t version = 0;
    pFiler->readUInt16(&version);
    if (version > currentVersion) {
        status = cad::Status::makeMeProxy;
        return false;
    }
    status = pFiler->filerStatus();
    return version >= 1;
}
