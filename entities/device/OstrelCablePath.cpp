/*
 * Keeps a conduit run as the curve data of CableCurve plus catalog texts, a conduit count, a
 * length surplus and two substitute end points. SetFromPipeData fills most of this from one
 * catalog record in a single step, while the setters change single members. Length is measured on
 * a temporary polyline made by GetPolyline, but grips are computed and moved directly on the
 * vertices. The getters for the substitute points fall back to the real ends, so callers need not
 * test for the unset mark. Elevation is set from the catalog and is not touched by grip moves or
 * transforms.
 */
#include "entities/device/OstrelCablePath.h"

#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "appcommon/CPipeLayer.h"
#include "appcommon/projectdb/CPipe.h"
#include "common/drawing/CDwgInUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/DwgFiler.h"
#include "host/platform/CommandLineOutput.h"

#include <memory>

CAD_RX_DEFINE_MEMBERS(OstrelCablePath)

namespace {

// The limit lies well above the unset mark of -1e50, so the test does not depend on that value
// coming back exactly. Only x is tested; y and z of an unset point mean nothing.
constexpr double kSetAboveX = -1e45;

bool IsSet(const cad::Point3d& pt) { return pt.x > kSetAboveX; }

// The information scale of the working drawing; 1 without a record, and for
// a stored value that is not positive (nothing is drawn at 1:0).
int InfoScale()
{
    // The starting 1 is what remains when GetScale finds no record. The label scale is only needed
    // to make the call.
    int infoScale = 1, labelScale = 100;
    CDwgScaleUtil::GetScale(infoScale, labelScale, cad::workingDatabase());
    return infoScale > 0 ? infoScale : 1;
}

} // namespace

using DeviceEntitySupport::SetField;
using DeviceEntitySupport::TextOf;

OstrelCablePath::OstrelCablePath() : CableCurve(cad::Point3d::kOrigin, cad::Point3d::kOrigin) {}

OstrelCablePath::OstrelCablePath(const cad::Point3d& ptStart, const cad::Point3d& ptEnd) : CableCurve(ptStart, ptEnd)
{
}

OstrelCablePath::~OstrelCablePath() = default;

void OstrelCablePath::rxInit() { rxInit(nullptr); }

void OstrelCablePath::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelCablePath>(L"OstrelCablePath", L"Curve", L"OSTRELCABLEPATH", L"OstrelWeakCurrentDB", appNameChange);
}

// Accessors ---------------------------------------------------------------

cad::Point3d OstrelCablePath::GetStartVicariousPoint() const
{
    // The fallback is worked out at each call, so while the point is unset the result follows the
    // start vertex when that moves.
    return IsSet(m_startVicariousPoint) ? m_startVicariousPoint : GetStartPoint();
}

cad::Point3d OstrelCablePath::GetEndVicariousPoint() const
{
    return IsSet(m_endVicariousPoint) ? m_endVicariousPoint : GetEndPoint();
}

void OstrelCablePath::SetStartVicariousPoint(cad::Point3d pt) { SetField(*this, m_startVicariousPoint, pt); }

void OstrelCablePath::SetEndVicariousPoint(cad::Point3d pt) { SetField(*this, m_endVicariousPoint, pt); }

void OstrelCablePath::ResetVicariousPoint(bool bStart, bool bEnd)
{
    // Writes the same mark the members start with, so IsSet fails again and the getters return to
    // the real ends. Each end is reset on its own.
    const cad::Point3d unset(kUnsetX, 0.0, 0.0);
    if (bStart)
        SetField(*this, m_startVicariousPoint, unset);
    if (bEnd)
        SetField(*this, m_endVicariousPoint, unset);
}

void OstrelCablePath::SetPipeType(const wchar_t* pszPipeType)
{
    SetField(*this, m_strPipeType, TextOf(pszPipeType));
}

void OstrelCablePath::SetMaterialName(const wchar_t* pszMaterialName)
{
    SetField(*this, m_strMaterialName, TextOf(pszMaterialName));
}

void OstrelCablePath::SetSpec(const wchar_t* pszSpec) { SetField(*this, m_strSpec, TextOf(pszSpec)); }

void OstrelCablePath::SetUnit(const wchar_t* pszUnit) { SetField(*this, m_strUnit, TextOf(pszUnit)); }

void OstrelCablePath::SetFormula(const wchar_t* pszFormula)
{
    SetField(*this, m_strFormula, TextOf(pszFormula));
}

void OstrelCablePath::SetRemark(const wchar_t* pszRemark)
{
    SetField(*this, m_strRemark, TextOf(pszRemark));
}

void OstrelCablePath::SetPipeCount(std::int32_t nCount) { SetField(*this, m_nPipeCount, nCount); }

void OstrelCablePath::SetLengthSurplus(double dSurplus) { SetField(*this, m_dLengthSurplus, dSurplus); }

double OstrelCablePath::GetLength() const
{
    // Returns early so that no polyline is built or measured without at least one segment.
    if (m_verts.size() < 2)
        return 0.0;
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    return CCurveUtil::GetLength(polyline.get());
}

cad::Polyline* OstrelCablePath::GetPolyline() const
{
    // The caller owns the returned polyline. Linetype and its scale are added here, on top of what
    // NewPolyline has already set.
    cad::Polyline* polyline = NewPolyline();
    polyline->setLinetype(linetypeId());
    polyline->setLinetypeScale(linetypeScale());
    return polyline;
}

bool OstrelCablePath::SetFromPipeData(const CPipe& pipe, double dLengthSurplus)
{
    // Checked before anything else, so a path that is not open for write changes nothing and no
    // layer is added to the drawing for it.
    if (assertWriteEnabled() != cad::Status::ok)
        return false;
    const std::wstring layerName = CPipeLayer::NameOf(pipe.Name);
    // The layer has to exist before setLayer below can put the path on it. A name that cannot be a
    // layer is not added, and an existing layer keeps its own colour.
    if (CPipeLayer::CanBeLayer(pipe.Name) && !CLayerUtil::Exist(layerName, cad::workingDatabase()))
        CLayerUtil::Add(layerName, pipe.ColorIndex, cad::workingDatabase());
    // The members are assigned directly because write access was checked above; the one
    // recordGraphicsModified at the end covers them all. The conduit count and the substitute
    // points are left as they were.
    m_strPipeType = pipe.Name;
    m_strMaterialName = pipe.MaterialName;
    m_strSpec = pipe.Spec;
    m_strUnit = pipe.Unit;
    m_strFormula = pipe.Formula;
    m_strRemark = pipe.Remark;
    // A linetype the drawing lacks leaves the path's own.
    const bool bOnTypeLayer = setLayer(layerName) == cad::Status::ok;
    // The rest of the record is still taken when the layer fails, so a false result means a filled
    // path on layer 0, not an unchanged one.
    if (!bOnTypeLayer)
        setLayer(L"0");
    m_dLineWidth = pipe.LineWidth;
    setLinetype(pipe.LineType);
    setColorIndex(pipe.ColorIndex);
    // Metres become millimetres and then drawing units: 2.8 m at 1:100 gives 2.8 * 1000 / 100 =
    // 28. InfoScale never returns 0 or less, so the division holds.
    m_dElevation = pipe.Elevation * 1000.0 / InfoScale();
    m_dLengthSurplus = dLengthSurplus;
    recordGraphicsModified();
    return bOnTypeLayer;
}

// Filing ------------------------------------------------------------------

cad::Status OstrelCablePath::dwgOutFields(cad::DwgFiler* pFiler) const
{
    // dwgInFields reads by position, so both lists must keep the same order: start and end
    // substitute points, six texts, count, surplus. An unset point is written with its mark and is
    // still unset when read back.
    return WriteCurveRecord(pFiler, kVersion, [&] {
        pFiler->writePoint3d(m_startVicariousPoint);
        pFiler->writePoint3d(m_endVicariousPoint);
        for (const std::wstring* text : {&m_strPipeType, &m_strMaterialName, &m_strSpec, &m_strUnit, &m_strFormula,
                                         &m_strRemark})
            pFiler->writeString(*text);
        pFiler->writeInt32(m_nPipeCount);
        pFiler->writeDouble(m_dLengthSurplus);
    });
}

cad::Status OstrelCablePath::dwgInFields(cad::DwgFiler* pFiler)
{
    return ReadCurveRecord(pFiler, kVersion, [&] {
        pFiler->readPoint3d(&m_startVicariousPoint);
        pFiler->readPoint3d(&m_endVicariousPoint);
        // The same six texts in the same order as in dwgOutFields; swapping two would exchange
        // their contents without any error, as all are strings.
        for (std::wstring* text :
             {&m_strPipeType, &m_strMaterialName, &m_strSpec, &m_strUnit, &m_strFormula, &m_strRemark})
            CDwgInUtil::ReadStringItem(pFiler, *text);
        pFiler->readInt32(&m_nPipeCount);
        pFiler->readDouble(&m_dLengthSurplus);
    });
}

// Host overrides ----------------------------------------------------------

void OstrelCablePath::subList() const
{
    CableCurve::subList();
    int infoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(infoScale);
    const cad::Point3d start = GetStartPoint(), end = GetEndPoint();
    // Taken through the getters, so an unset substitute point is listed as the real end and not as
    // -1e50.
    const cad::Point3d startVicarious = GetStartVicariousPoint(), endVicarious = GetEndVicariousPoint();
    cad::print(L"\n-----属性信息-------");
    cad::print(L"\n类型: %s", m_strPipeType.c_str());
    cad::print(L"\n工程名称:%s", m_strMaterialName.c_str());
    cad::print(L"\n规格:%s", m_strSpec.c_str());
    cad::print(L"\n单位:%s", m_strUnit.c_str());
    cad::print(L"\n公式:%s", m_strFormula.c_str());
    cad::print(L"\n备注:%s", m_strRemark.c_str());
    cad::print(L"\n标高:%.3f", m_dElevation);
    cad::print(L"\n线宽:%.3f", m_dLineWidth);
    cad::print(L"\n防护管根数:%d", m_nPipeCount);
    // The length is in drawing units and is scaled up for the listing: 25 units at 1:100 print as
    // 2500 mm. The surplus below is printed as stored, without the scale.
    cad::print(L"\n纯粹长度:%.3fmm", GetLength() * infoScale);
    cad::print(L"\n长度裕量:%fmm", m_dLengthSurplus);
    cad::print(L"\n-----几何信息-------");
    cad::print(L"\n起点:(%.4f,%.4f), 终点:(%.4f,%.4f)", start.x, start.y, end.x, end.y);
    cad::print(L"\n起始替代点:(%.4f,%.4f), 终止替代点:(%.4f,%.4f)", startVicarious.x, startVicarious.y, endVicarious.x,
               endVicarious.y);
}

cad::Status OstrelCablePath::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    for (std::size_t i = 0; i < m_verts.size(); ++i) {
        // Each vertex after the first is preceded by its chord's middle, so even indices are
        // vertices and odd ones middles. Three vertices give v0, m01, v1, m12, v2.
        // subMoveGripPointsAt relies on this order.
        if (i > 0) {
            const cad::Point2d& a = m_verts[i - 1];
            const cad::Point2d& b = m_verts[i];
            gripPoints.emplace_back((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
        }
        gripPoints.emplace_back(m_verts[i].x, m_verts[i].y, 0.0);
    }
    return cad::Status::ok;
}

cad::Status OstrelCablePath::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // Only the first grip moves; an index past the last grip moves nothing.
    const long gripCount = 2 * static_cast<long>(m_verts.size()) - 1;
    // With no vertices gripCount is -1, so every index is turned away here and the vertex access
    // below stays in range.
    if (indices.empty() || indices[0] < 0 || indices[0] >= gripCount)
        return cad::Status::ok;
    // The vertices are plane points, so the z of the offset is dropped.
    const cad::Vector2d shift(offset.x, offset.y);
    const auto i = static_cast<std::size_t>(indices[0]);
    // Index 4 moves vertex 2 alone. Index 3 moves vertices 1 and 2 by the same shift, which keeps
    // their segment's direction and length. The highest odd index is 2n - 3, so i / 2 + 1 is at
    // most n - 1.
    m_verts[i / 2] += shift;
    if (i % 2 == 1)
        m_verts[i / 2 + 1] += shift;
    recordGraphicsModified();
    return cad::Status::ok;
}

cad::Status OstrelCablePath::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // The elevation that TransformVerts returns is left unused on purpose of the plan view:
    // OstrelCable stores it, a path keeps its own.
    TransformVerts(xform);
    return cad::Status::ok;
}
