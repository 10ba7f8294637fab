/*
 * Passes the elbow length lookup to CElbowTable, which does the reading and reports the result.
 */
#include "plan/library/CElbowDbUtil.h"

#include "appcommon/projectdb/CElbowTable.h"

CElbowDbUtil::~CElbowDbUtil() = default;

bool CElbowDbUtil::GetElbowLength(int nElbowTypeId, int nWidth, int nThickness, int& nLength)
{
    return CElbowTable::ReadLength(nElbowTypeId, nWidth, nThickness, nLength);
}
