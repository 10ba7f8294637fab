#pragma once

#include "appcommon/CDimensionItem.h"

class OstrelCablePath;
class CWiringSpatialIndex;

// What a conduit label states about its conduit.
class CPipeLabelUtil {
public:
    CPipeLabelUtil() = default;
    virtual ~CPipeLabelUtil();

    // The label item of a conduit: type, material, size, unit, count and
    // its quantity with the formula applied and rounded up.
    static CDimensionItem BuildItem(const OstrelCablePath* pPipe, int nInfoScale, const CWiringSpatialIndex* pIndex);
};
