#pragma once

#include "main/sysdwg/CCatvNode.h"

#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

namespace cad {
class BlockReference;
class Curve;
} // namespace cad

// The CATV network of a plan as the model of its system diagram: traced from
// the signal sources into nodes keyed by two-digit codes per level ("01" the
// first source, "0102" the second feeder leaving it and the element at its
// end), and the ports of the system-diagram blocks ("SD_" and the plan
// block's name).
class CSystemDiagramUtil {
public:
    CSystemDiagramUtil() = default;
    virtual ~CSystemDiagramUtil();

    // Module-wide, false at load: nodes take the plan blocks' own names.
    static void SetUsePlanBlockNames(bool bUse);
    static bool UsePlanBlockNames();

    // The map is emptied, then holds each source whose network traced
    // completely. False when any network broke off; the element where it did
    // is the pick-first selection.
    static bool TraceNetwork(const cad::ObjectIdArray& candidateIds, std::map<std::wstring, CCatvNode>& nodes);
    // The input point and the two lists of output points of a system-diagram
    // block; the input point stays at the origin and the lists empty when
    // the block has no port.
    static void GetBlockPorts(const cad::BlockReference* pBlockRef, const std::wstring& strBlockName,
                              const cad::Point3d& refPoint, cad::Point3d& input, cad::Point3dArray& firstOutputs,
                              cad::Point3dArray& secondOutputs);
    // The codes one level below the code, in map order.
    static std::vector<std::wstring> GetChildCodes(const std::map<std::wstring, CCatvNode>& nodes,
                                                   const std::wstring& code);
    // The end point on a tie.
    static cad::Point3d GetNearerEnd(const cad::Curve* pCurve, const cad::Point3d& point);
    // An end of one within 1e-7 of an end of the other.
    static bool CurvesShareEnd(const cad::Curve* pFirst, const cad::Curve* pSecond);
};
