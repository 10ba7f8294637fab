/*
 * Passes diagnostic text to the command line and copies a point array, in order, into a vector.
 */
#include "common/base/CDebugUtil.h"

#include "host/platform/CommandLineOutput.h"

CDebugUtil::~CDebugUtil() = default;

void CDebugUtil::PrintInDebug(const std::wstring& text)
{
    cad::printToCommandLine(text);
}

std::vector<cad::Point3d> CDebugUtil::Point3dArrayToVector(const cad::Point3dArray& points)
{
    return {points.begin(), points.end()};
}
