// The straight run's data, accessors and filing; its geometry and drawing
// are in OstrelBridgeDraw.cpp, its editing behaviour in OstrelBridgeEdit.cpp.
#include "entities/tray/OstrelBridge.h"

#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "host/filer/DwgFiler.h"

#include <algorithm>
#include <cmath>

CAD_RX_DEFINE_MEMBERS(OstrelBridge)

namespace {

// Compared with a 3D distance, so a point that matches an end in plan but not in elevation does
// not count as that end.
constexpr double kSamePointTolerance = 1e-5;
// Compared with a plan distance; elevations play no part.
constexpr double kSamePlanPointTolerance = 1e-4;

} // namespace

OstrelBridge::OstrelBridge() = default;

OstrelBridge::~OstrelBridge() = default;

OstrelBridge& OstrelBridge::operator=(const OstrelBridge& other)
{
    // Assigning a run to itself changes nothing.
    if (this == &other)
        return *this;
    // The number is copied through its own call; the run's own fields follow one by one. A new
    // member has to be added to this list by hand, as well as to ForEachFiledField if it is to be
    // filed.
    CopyNumberFrom(other);
    m_ptStart = other.m_ptStart;
    m_ptEnd = other.m_ptEnd;
    m_vNormal = other.m_vNormal;
    m_dWidth = other.m_dWidth;
    m_dThickness = other.m_dThickness;
    m_dLineWidth = other.m_dLineWidth;
    m_bHasBreakLine = other.m_bHasBreakLine;
    m_dSegLength = other.m_dSegLength;
    m_bIsDrawCenterLine = other.m_bIsDrawCenterLine;
    m_dCenterLineWidth = other.m_dCenterLineWidth;
    m_nCenterLineColorIndex = other.m_nCenterLineColorIndex;
    m_strName = other.m_strName;
    m_strMaterialName = other.m_strMaterialName;
    m_strSpec = other.m_strSpec;
    m_strUnit = other.m_strUnit;
    m_strFormula = other.m_strFormula;
    m_strRemark = other.m_strRemark;
    m_bHasCover = other.m_bHasCover;
    m_dFillRate = other.m_dFillRate;
    m_nMaxCableCount = other.m_nMaxCableCount;
    m_bIsDrawStartCap = other.m_bIsDrawStartCap;
    m_bIsDrawEndCap = other.m_bIsDrawEndCap;
    return *this;
}

void OstrelBridge::rxInit() { rxInit(nullptr); }

void OstrelBridge::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelBridge>(L"OstrelBridge", L"OstrelComponent", L"OSTRELBRIDGE",
                                              L"OstrelWeakCurrentDB", appNameChange);
}

// Setters ---------------------------------------------------------------------

template <class T> void OstrelBridge::SetField(T& field, const T& value, bool bGraphicsChange)
{
    // Without write access the call leaves the field alone and the caller gets no sign of it.
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // The field changes before the redraw is asked for, so the views draw the new value.
    field = value;
    if (bGraphicsChange)
        recordGraphicsModified();
}

void OstrelBridge::SetText(std::wstring& field, const wchar_t* szText)
{
    // A null text is stored as an empty string; building a std::wstring from a null pointer is
    // undefined.
    SetField(field, std::wstring(szText ? szText : L""), false);
}

// Points and elevations ---------------------------------------------------------

void OstrelBridge::SetStartPoint(const cad::Point3d& pt, bool bSetZ)
{
    // With the start at (0,0,2800), the point (500,0,0) gives (500,0,2800) when bSetZ is false and
    // (500,0,0) when it is true.
    SetField(m_ptStart, cad::Point3d(pt.x, pt.y, bSetZ ? pt.z : m_ptStart.z), true);
}

void OstrelBridge::SetEndPoint(const cad::Point3d& pt, bool bSetZ)
{
    SetField(m_ptEnd, cad::Point3d(pt.x, pt.y, bSetZ ? pt.z : m_ptEnd.z), true);
}

void OstrelBridge::SetStartElevation(double dElevation)
{
    // The whole point is rebuilt with its old x and y so that the change passes through SetField's
    // write check and redraw request.
    SetField(m_ptStart, cad::Point3d(m_ptStart.x, m_ptStart.y, dElevation), true);
}

void OstrelBridge::SetEndElevation(double dElevation)
{
    SetField(m_ptEnd, cad::Point3d(m_ptEnd.x, m_ptEnd.y, dElevation), true);
}

void OstrelBridge::SetConstElevation(double dElevation)
{
    // Both ends change under one write check and one redraw request, and the run becomes level.
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    m_ptStart.z = dElevation;
    m_ptEnd.z = dElevation;
    recordGraphicsModified();
}

double OstrelBridge::GetMinElevation() const { return std::min(m_ptStart.z, m_ptEnd.z); }

// The true 3D length, not the plan length: a run of 3000 in plan that rises 4000 is 5000 long.
double OstrelBridge::GetLength() const { return m_ptStart.distanceTo(m_ptEnd); }

cad::Point3d OstrelBridge::GetCenterPoint() const
{
    return cad::Point3d((m_ptStart.x + m_ptEnd.x) / 2.0, (m_ptStart.y + m_ptEnd.y) / 2.0,
                        (m_ptStart.z + m_ptEnd.z) / 2.0);
}

void OstrelBridge::SwapStartAndEnd()
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // The normal stays, while the local X axis, which points from start to end, turns round.
    std::swap(m_ptStart, m_ptEnd);
    recordGraphicsModified();
}

cad::Point3d OstrelBridge::GetTheotherPoint(const cad::Point3d& pt) const
{
    // A point at neither end also gets the end, so the answer is the opposite end only for a point
    // that is one of the run's own.
    return pt.distanceTo(m_ptEnd) < kSamePointTolerance ? m_ptStart : m_ptEnd;
}

cad::Point3d* OstrelBridge::GetTheotherPointPtr(const cad::Point3d* pPoint)
{
    // Compares addresses, not coordinates. The argument must come from GetStartPointPtr or
    // GetEndPointPtr; a pointer to a copy of the end point yields the end itself. The pointer
    // returned leads into this object and is valid only as long as the run lives.
    return pPoint == &m_ptEnd ? &m_ptStart : &m_ptEnd;
}

void OstrelBridge::MoveClosestVert(const cad::Point2d& ptPlan, const cad::Point3d& ptNew)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // For a run from (0,0) to (1000,0), a plan point at (400,0) moves the start and one at
    // (500,0), a tie, moves the end. The chosen end takes the new point whole, elevation included.
    const bool bStartNearer = ptPlan.distanceTo(m_ptStart.convert2d()) < ptPlan.distanceTo(m_ptEnd.convert2d());
    (bStartNearer ? m_ptStart : m_ptEnd) = ptNew;
}

void OstrelBridge::MoveOtherVert(const cad::Point2d& ptPlan, const cad::Point3d& ptNew)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // The start is tested first. On a vertical run both ends share one plan point, so there it is
    // the end that moves.
    if (ptPlan.distanceTo(m_ptStart.convert2d()) < kSamePlanPointTolerance)
        m_ptEnd = ptNew;
    else if (ptPlan.distanceTo(m_ptEnd.convert2d()) < kSamePlanPointTolerance)
        m_ptStart = ptNew;
}

void OstrelBridge::SetNormal(const cad::Vector3d& normal) { SetField(m_vNormal, normal, false); }

// Drawing options and design data -----------------------------------------------

void OstrelBridge::SetWidth(double dWidth) { SetField(m_dWidth, dWidth, true); }

void OstrelBridge::SetThickness(double dThickness) { SetField(m_dThickness, dThickness, true); }

void OstrelBridge::SetLineWidth(double dLineWidth) { SetField(m_dLineWidth, dLineWidth, false); }

void OstrelBridge::SetHasBreakLine(bool bHasBreakLine) { SetField(m_bHasBreakLine, bHasBreakLine, true); }

void OstrelBridge::SetSegLength(double dSegLength) { SetField(m_dSegLength, dSegLength, true); }

bool OstrelBridge::GetIsDrawCenterLine() const
{
    // The status is not used: the field is answered either way, unlike EntityFields::Get, which
    // answers an empty value. The other getters here that check read access do the same.
    assertReadEnabled();
    return m_bIsDrawCenterLine;
}

void OstrelBridge::SetIsDrawCenterLine(bool bDraw) { SetField(m_bIsDrawCenterLine, bDraw, true); }

void OstrelBridge::SetCenterLineWidth(double dWidth) { SetField(m_dCenterLineWidth, dWidth, false); }

void OstrelBridge::SetCenterLineColorIndex(std::int32_t nColorIndex)
{
    SetField(m_nCenterLineColorIndex, nColorIndex, false);
}

void OstrelBridge::SetName(const wchar_t* szName) { SetText(m_strName, szName); }

std::wstring OstrelBridge::GetMaterialName() const
{
    assertReadEnabled();
    return m_strMaterialName;
}

void OstrelBridge::SetMaterialName(const wchar_t* szMaterialName) { SetText(m_strMaterialName, szMaterialName); }

void OstrelBridge::SetSpec(const wchar_t* szSpec) { SetText(m_strSpec, szSpec); }

std::wstring OstrelBridge::GetUnit() const
{
    assertReadEnabled();
    return m_strUnit;
}

void OstrelBridge::SetUnit(const wchar_t* szUnit) { SetText(m_strUnit, szUnit); }

std::wstring OstrelBridge::GetFormula() const
{
    assertReadEnabled();
    return m_strFormula;
}

void OstrelBridge::SetFormula(const wchar_t* szFormula) { SetText(m_strFormula, szFormula); }

std::wstring OstrelBridge::GetRemark() const
{
    assertReadEnabled();
    return m_strRemark;
}

void OstrelBridge::SetRemark(const wchar_t* szRemark) { SetText(m_strRemark, szRemark); }

void OstrelBridge::SetHasCover(bool bHasCover) { SetField(m_bHasCover, bHasCover, true); }

void OstrelBridge::SetFillRate(double dFillRate) { SetField(m_dFillRate, dFillRate, false); }

void OstrelBridge::SetMaxCableCount(std::int32_t nCount) { SetField(m_nMaxCableCount, nCount, false); }

bool OstrelBridge::GetIsDrawStartCap() const
{
    assertReadEnabled();
    return m_bIsDrawStartCap;
}

void OstrelBridge::SetIsDrawStartCap(bool bDraw) { SetField(m_bIsDrawStartCap, bDraw, false); }

bool OstrelBridge::GetIsDrawEndCap() const
{
    assertReadEnabled();
    return m_bIsDrawEndCap;
}

void OstrelBridge::SetIsDrawEndCap(bool bDraw) { SetField(m_bIsDrawEndCap, bDraw, false); }

// Filing ----------------------------------------------------------------------------

template <class Bridge, class Visit> void OstrelBridge::ForEachFiledField(Bridge& bridge, const Visit& visit)
{
    // The order of these calls is the layout of the binary record, and each member's type selects
    // how it is stored, so neither may change for fields already filed. A new field goes at the
    // end with the next version number, and kCurrentVersion rises with it. Bridge is a const run
    // when writing and a non-const one when reading. The template's body is in this source file,
    // so the calls that instantiate it must be here too.
    visit(1, bridge.m_ptStart);
    visit(1, bridge.m_ptEnd);
    visit(1, bridge.m_vNormal);
    visit(1, bridge.m_dWidth);
    visit(1, bridge.m_dThickness);
    visit(1, bridge.m_dLineWidth);
    visit(1, bridge.m_bHasBreakLine);
    visit(1, bridge.m_dSegLength);
    visit(1, bridge.m_bIsDrawCenterLine);
    visit(1, bridge.m_dCenterLineWidth);
    visit(1, bridge.m_nCenterLineColorIndex);
    visit(1, bridge.m_strName);
    visit(1, bridge.m_strMaterialName);
    visit(1, bridge.m_strSpec);
    visit(1, bridge.m_strUnit);
    visit(1, bridge.m_strFormula);
    visit(1, bridge.m_strRemark);
    visit(1, bridge.m_bHasCover);
    visit(1, bridge.m_dFillRate);
    visit(1, bridge.m_nMaxCableCount);
    // A version 1 record does not hold the caps. Reading one into a new run leaves both at their
    // default, true.
    visit(2, bridge.m_bIsDrawStartCap);
    visit(2, bridge.m_bIsDrawEndCap);
}

cad::Status OstrelBridge::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The template argument names the parent whose record goes out first; reading must name the
    // same one, or the two records fall out of step.
    return EntityFiling::DwgOutFields<OstrelComponent>(*this, pFiler);
}

cad::Status OstrelBridge::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    // A failed parent read is returned before anything of the run is read. A version 3 record
    // answers makeMeProxy and leaves the run's own fields as they were.
    return EntityFiling::DwgInFields<OstrelComponent>(*this, pFiler);
}

cad::Status OstrelBridge::DwgInFieldsForVersion1(cad::DwgFiler* pFiler)
{
    // The fixed version 1 makes the reader take the first twenty fields and pass over the two
    // caps, which keep their current values. Nothing of the parent is read, so the filer must
    // already stand at the start point.
    ForEachFiledField(*this, FiledFieldReader(pFiler, 1));
    return pFiler->filerStatus();
}

cad::Status OstrelBridge::dxfOutFields(cad::DxfFiler* pFiler) const
{
    // The class name is the subclass marker that dxfInFields looks for, so both calls must pass
    // the same text.
    return EntityFiling::DxfOutVersion(this, pFiler, L"OstrelBridge", kCurrentVersion);
}

cad::Status OstrelBridge::dxfInFields(cad::DxfFiler* pFiler)
{
    // A version group above kCurrentVersion answers makeMeProxy; a missing one sets an error on
    // the filer with the shared default message.
    return EntityFiling::DxfInVersion(this, pFiler, L"OstrelBridge", kCurrentVersion);
}
