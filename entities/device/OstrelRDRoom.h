#pragma once

#include "entities/device/CRoomJiGui.h"
#include "entities/device/OstrelOutlineCollection.h"

#include "host/geometry/Point3d.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {
class Polyline;
}

// An equipment room: a closed outline in the plane z = 0 (vertices with the
// bulge of the segment each starts) with its name in the middle, the
// cabinets placed in it and the devices standing under them (each naming its
// cabinet by the entry's sequence). The devices it hands out carry the
// room's name.
class OSTRELWEAKCURRENTDB_API OstrelRDRoom : public OstrelOutlineCollection {
    CAD_RX_DECLARE_MEMBERS(OstrelRDRoom)
public:
    static constexpr std::uint16_t kCurrentVersion = 1;

    OstrelRDRoom();
    OstrelRDRoom(const cad::Point2dArray& verts, const cad::DoubleArray& bulges, const wchar_t* szName,
                 const cad::ObjectId& textStyleId, double dTextHeight, double dWidthFactor);
    ~OstrelRDRoom() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void SetVerts(const cad::Point2dArray& verts);
    cad::Point2dArray GetVerts() const;
    void SetBulges(const cad::DoubleArray& bulges);
    cad::DoubleArray GetBulges() const;
    void SetName(const wchar_t* szName);
    std::wstring GetName() const;
    void SetJiGuis(const std::vector<CRoomJiGui>& jiGuis);
    std::vector<CRoomJiGui> GetJiGuis() const;

    // The held devices, each with this room's name as its room.
    void GetDevices(std::vector<CDevice>& devices) const override;
    using OstrelDeviceCollection::GetDevices;
    // Inside the outline or on it, in x and y.
    bool IsPointIn(const cad::Point3d& pt) const;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    void subList() const override;
    // The outline keeps to z = 0 and scales the label; a mirror turns the
    // arcs' bulges over, so they still bulge outwards.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    cad::Status subExplode(cad::EntityArray& entitySet) const override;

private:
    // Closed; a vertex without a bulge of its own starts a straight segment.
    std::unique_ptr<cad::Polyline> GetBoundaryPolyline() const override;

    std::vector<CRoomJiGui> m_jiGuis;
    cad::Point2dArray m_verts;
    cad::DoubleArray m_bulges;
    std::wstring m_strName;
};
