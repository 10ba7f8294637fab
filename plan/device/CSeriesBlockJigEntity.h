#pragma once

#include "host/base/ObjectId.h"
#include "host/database/Entity.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

namespace cad {
class GiWorldDraw;
}

// The preview of a series layout: never added to a drawing, never filed.
// Each world draw builds the layout's devices for the current drag point,
// draws them and deletes them; the commit builds them once more and posts
// them (with the wires between neighbours, where the layout has them).
class CSeriesBlockJigEntity : public cad::Entity {
public:
    CSeriesBlockJigEntity(const cad::Point3d& ptFirst, const cad::ObjectId& blockId, double dScale,
                          const std::wstring& strLayer);
    ~CSeriesBlockJigEntity() override;

    void SetDragPoint(const cad::Point3d& pt) { m_ptDrag = pt; }
    const cad::Point3d& GetDragPoint() const { return m_ptDrag; }
    // Builds the devices: drawn into the context, or posted without one.
    virtual void CreateDevices(cad::GiWorldDraw* pWd) = 0;
    // Posts the devices and wires of the present drag point.
    void Commit();
    void GetDeviceIds(cad::ObjectIdArray& ids) const { ids = m_createdIds; }

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;

    // One device per position with its rotation; the created ids then hold
    // these devices only. The array sets each position on its own first, as
    // its devices are placed by position.
    void CreateDevicesAt(const cad::Point3dArray& positions, const std::vector<double>& rotations,
                         cad::GiWorldDraw* pWd, bool bSetPositionFirst = false);
    // The wires between neighbouring positions: posted on commit only, the
    // bulge shaping every wire alike.
    static void CreateWires(const cad::Point3dArray& positions, double dBulge, bool bConnectWires,
                            cad::GiWorldDraw* pWd);
    // The run had more devices than a layout takes: nothing is drawn, and
    // the commit says so.
    void RefuseTooMany(cad::GiWorldDraw* pWd);

    const cad::Point3d m_ptFirst;
    cad::Point3d m_ptDrag;
    const cad::ObjectId m_blockId;
    const double m_dScale;
    cad::ObjectIdArray m_createdIds;
    const std::wstring m_strLayer;
};
