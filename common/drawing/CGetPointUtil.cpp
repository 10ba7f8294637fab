/*
 * Lets callers work in world coordinates although the host asks in user coordinates: base points
 * are converted before the question, and PointInWorld converts the pick afterwards. The boolean
 * forms reduce the answer code of the ReturnCode forms to success or not. The FilterGetPoint forms
 * share ChooseCandidate, which runs the jig with object snaps switched off.
 */
#include "common/drawing/CGetPointUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CFilterGetPointerJig.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/UserInput.h"

namespace {

// Converts on rt::normal only and passes the code through, so a caller can still tell an empty
// answer from a cancel.
int PointInWorld(int code, const cad::Point3d& picked, cad::Point3d& pt)
{
    if (code == cad::rt::normal)
        pt = CConvertUtil::UcsToWcsPoint(picked);
    return code;
}

// Object snaps would move the cursor off the candidates: off while it
// lives, then back as they were (only when switching them off worked).
class ObjectSnapsOff {
public:
    ObjectSnapsOff()
    {
        cad::TypedValue mode;
        // Snaps that are already off, or a mode that cannot be read, leave m_saved at 0, which
        // tells the destructor to restore nothing.
        if (cad::getVar(L"OSMODE", mode) != cad::rt::normal || mode.asInt() == 0)
            return;
        if (cad::setVar(L"OSMODE", cad::TypedValue(cad::rtype::int16, 0)) == cad::rt::normal)
            m_saved = mode.asInt();
    }
    ~ObjectSnapsOff()
    {
        if (m_saved != 0)
            cad::setVar(L"OSMODE", cad::TypedValue(cad::rtype::int16, m_saved));
    }
    // A copy would restore the mode a second time, perhaps while another holder still needs it
    // off.
    ObjectSnapsOff(const ObjectSnapsOff&) = delete;
    ObjectSnapsOff& operator=(const ObjectSnapsOff&) = delete;

private:
    std::int64_t m_saved = 0;
};

// Runs the jig over the candidates; the chosen index, or -1.
int ChooseCandidate(const cad::Point3dArray& points)
{
    if (points.empty())
        return -1;
    // Declared before the jig and so destroyed after it: the snaps return once the jig is gone, on
    // each way out.
    ObjectSnapsOff snapsOff;
    CFilterGetPointerJig jig(points);
    if (jig.DragPoint() != cad::rt::normal)
        return -1;
    const int index = jig.GetChosenIndex();
    // The index is still -1 when the drag ended without a sample; 0 then agrees with
    // GetChosenPoint, which falls back to the first candidate.
    return index >= 0 && index < static_cast<int>(points.size()) ? index : 0;
}

} // namespace

CGetPointUtil::~CGetPointUtil() = default;

int CGetPointUtil::GetPointReturnCode(const wchar_t* szPrompt, cad::Point3d& pt)
{
    cad::Point3d picked;
    return PointInWorld(cad::getPoint(nullptr, szPrompt, picked), picked, pt);
}

int CGetPointUtil::GetPointReturnCode(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt)
{
    // The rubber band starts at a point the host expects in user coordinates.
    const cad::Point3d base = CConvertUtil::WcsToUcsPoint(basePoint);
    cad::Point3d picked;
    return PointInWorld(cad::getPoint(&base, szPrompt, picked), picked, pt);
}

int CGetPointUtil::GetCornerReturnCode(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt)
{
    cad::Point3d picked;
    return PointInWorld(cad::getCorner(CConvertUtil::WcsToUcsPoint(basePoint), szPrompt, picked), picked, pt);
}

bool CGetPointUtil::GetPoint(const wchar_t* szPrompt, cad::Point3d& pt)
{
    return GetPointReturnCode(szPrompt, pt) == cad::rt::normal;
}

bool CGetPointUtil::GetPoint(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt)
{
    return GetPointReturnCode(basePoint, szPrompt, pt) == cad::rt::normal;
}

bool CGetPointUtil::GetCorner(const cad::Point3d& basePoint, const wchar_t* szPrompt, cad::Point3d& pt)
{
    return GetCornerReturnCode(basePoint, szPrompt, pt) == cad::rt::normal;
}

bool CGetPointUtil::FilterGetPoint(const cad::Point3dArray& points, cad::Point3d& pt)
{
    const int index = ChooseCandidate(points);
    // On a cancel or an empty list pt keeps the caller's value.
    if (index < 0)
        return false;
    pt = points[index];
    return true;
}

bool CGetPointUtil::FilterGetPoint(const cad::Point3dArray& points, int& nIndex)
{
    const int index = ChooseCandidate(points);
    if (index < 0)
        return false;
    nIndex = index;
    return true;
}
