#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {
class Entity;
}

// DefineLocationExtent: a named room from an outline the user draws as a
// polyline, picks or spans as a rectangle. The command table calls Execute
// directly; this class is no CCommand.
class CDefineLocationExtentCmd {
public:
    CDefineLocationExtentCmd();
    virtual ~CDefineLocationExtentCmd();

    void Execute();

    // Appends the vertices and bulges of a lightweight polyline, in its
    // order; a vertex that cannot be read is left out with its bulge, so the
    // two arrays keep the same length. Nothing for other entities.
    static void GetPolylineVerts(const cad::Entity* pEnt, cad::Point2dArray& vertices, cad::DoubleArray& bulges);

private:
    // False when the user drew no polyline.
    static bool GetDrawnOutline(cad::Point2dArray& vertices, cad::DoubleArray& bulges);
    static void GetPickedOutline(cad::Point2dArray& vertices, cad::DoubleArray& bulges);
    static void GetRectangleOutline(cad::Point2dArray& vertices, cad::DoubleArray& bulges);
    // Takes the outline of a polyline this command made, then erases it.
    static void TakeAndErase(const cad::ObjectId& polylineId, cad::Point2dArray& vertices, cad::DoubleArray& bulges);
    static bool GetRoomName(std::wstring& name);
};
