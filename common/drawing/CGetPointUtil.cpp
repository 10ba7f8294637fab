#include "common/drawing/CGetPointUtil.h"

#include "host/editor/CoordinateSystems.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

namespace {

int AskPoint(const cad::Point3d* baseInUcs, const wchar_t* prompt, cad::Point3d& pt)
{
    cad::Point3d picked;
    const int code = cad::getPoint(baseInUcs, prompt, picked);
    if (code == cad::rt::normal)
        pt = cad::ucsToWorld(picked);
    return code;
}

} // namespace

CGetPointUtil::~CGetPointUtil() = default;

bool CGetPointUtil::GetPoint(const wchar_t* szPrompt, cad::Point3d& pt)
{
    return AskPoint(nullptr, szPrompt, pt) == cad::rt::normal;
}

int CGetPointUtil::GetPointReturnCode(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt)
{
    const cad::Point3d base = cad::worldToUcs(basePoint);
    return AskPoint(&base, szPrompt, pt);
}
