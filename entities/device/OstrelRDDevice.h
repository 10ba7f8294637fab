#pragma once

#include "entities/device/OstrelDeviceCollection.h"

#include "host/geometry/Point3d.h"
#include "host/geometry/Scale3d.h"

#include <cstdint>
#include <memory>

namespace cad {
class BlockReference;
class GiWorldDraw;
class Text;
} // namespace cad

// A placed field device shown by the block of its device type: the symbol
// is a block reference built in memory with the texts of the block's
// attribute definitions, and three optional marks: the first device's
// number beside the symbol, a green circle of its coverage range (its
// property "覆盖范围" in metres) and red circles counting each held device's
// links.
class OSTRELWEAKCURRENTDB_API OstrelRDDevice : public OstrelDeviceCollection {
    CAD_RX_DECLARE_MEMBERS(OstrelRDDevice)
public:
    static constexpr std::uint16_t kCurrentVersion = 3;

    OstrelRDDevice();
    ~OstrelRDDevice() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void Set(const cad::ObjectId& blkDefId, const cad::Point3d& ptPosition, const cad::Scale3d& scale,
             double dRotation);
    // Only the x scale.
    void Get(cad::ObjectId& blkDefId, cad::Point3d& ptPosition, double& dScale, double& dRotation) const;
    void SetPosition(const cad::Point3d& ptPosition);
    cad::Point3d GetPosition() const;
    // The origin when the entity does not open.
    static cad::Point3d GetPosition(const cad::ObjectId& id);
    void SetBlkDefId(const cad::ObjectId& blkDefId);
    cad::ObjectId GetBlkDefId() const;
    static cad::ObjectId GetBlkDefId(const cad::ObjectId& id);
    void SetScale(const cad::Scale3d& scale);
    cad::Scale3d GetScale() const;
    // 1, 1, 1 when the entity does not open.
    static cad::Scale3d GetScale(const cad::ObjectId& id);
    // The geometric extents; unchanged when the entity does not open.
    static void GetExtent(const cad::ObjectId& id, cad::Extents3d& extents);
    // The extents the device would have at the origin: devices of one block,
    // rotation and scale have these moved to their positions (to the last
    // bit of rounding), so an index of many devices walks each block once.
    cad::Extents3d GetExtentsAtOrigin() const;
    int GetDeviceCount() const;
    static int GetDeviceCount(const cad::ObjectId& id);

    void SetShowExtent(bool bShow);
    void SetShowNumberText(bool bShow);
    bool GetShowNumberText() const;
    void SetShowDeviceLinkLabel(bool bShow);
    bool GetShowDeviceLinkLabel() const;
    void SetNumberTextPoint(const cad::Point3d& pt);
    cad::Point3d GetNumberTextPoint() const;
    static void SetNumberTextPoint(const cad::ObjectId& id, const cad::Point3d& pt);
    // Beyond the symbol's lower right corner, the first device's number
    // just clear of it.
    cad::Point3d GetDefaultLabelCenterPoint() const;

    void SetTextStyle(const cad::ObjectId& styleId);
    cad::ObjectId GetTextStyle() const;
    static void SetTextStyle(const cad::ObjectId& id, const cad::ObjectId& styleId, double dHeight,
                             double dWidthFactor);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    // The fields every version since the first has: block, position, x
    // scale, rotation, coverage flag, number text point and number flag.
    cad::Status dwgInFields1(cad::DwgFiler* pFiler);

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    void subList() const override;
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    cad::Status subExplode(cad::EntityArray& entitySet) const override;
    // Grip 0 the position (moving the number along), grip 1 the number text
    // point while the first device is numbered.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    cad::Status subGetStretchPoints(cad::Point3dArray& stretchPoints) const override;
    cad::Status subMoveStretchPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // The symbol with its attributes; the marks are left out.
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    // Those extents: the device is its symbol.
    void subGetSymbolExtents(std::vector<cad::Extents3d>& boxes) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, const cad::Plane& projPlane,
                                 cad::Point3dArray& points, cad::GsMarker thisGsMarker,
                                 cad::GsMarker otherGsMarker) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, cad::Point3dArray& points,
                                 cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const override;

private:
    // The symbol: a reference outside any database on this entity's layer
    // and colour. With a world draw the attribute texts are drawn at once;
    // without one the attributes are appended to the reference.
    std::unique_ptr<cad::BlockReference> GetBlkRef(cad::GiWorldDraw* pWd) const;
    // The reference without attributes, for what its placement alone decides.
    std::unique_ptr<cad::BlockReference> NewSymbolReference() const;
    void AppendAllAttribute(cad::BlockReference& blkRef, cad::GiWorldDraw* pWd) const;
    // The symbol's extents with its attributes, the device standing at the
    // position.
    cad::Extents3d SymbolExtentsAt(const cad::Point3d& position) const;
    // The first device's number as a text entity, or null when no number shows.
    std::unique_ptr<cad::Text> GetNumberTextEnt() const;
    bool IsFirstDeviceNumbered() const;
    bool NeedDrawExtent(double& dRadius) const;
    void DrawExtent(cad::GiWorldDraw* pWd, double dRadius) const;
    void DrawLinkLabels(cad::GiWorldDraw* pWd) const;
    void DrawLinkCountCircle(cad::GiWorldDraw* pWd, int nCount, const cad::Point3d& pt, double dSize) const;

    cad::ObjectId m_blkDefId;
    cad::Point3d m_position;
    cad::Scale3d m_scale{1.0, 1.0, 1.0};
    double m_dRotation = 0.0;
    bool m_bShowExtent = false;
    cad::Point3d m_numberTextPoint;
    bool m_bShowNumberText = true;
    bool m_bShowDeviceLinkLabel = false;
};
