#pragma once

#include "host/database/Entity.h"
#include "host/graphics/GiWorldDrawContext.h"

#include <algorithm>
#include <string>
#include <vector>

// The kinds of entity ezdxf's proxy graphic decoder makes of what a drawable
// draws for proxy graphics, one per primitive: points and polylines, arcs
// and circles (an arc a transform made elliptical comes as a polyline),
// hatches for fills, polyface meshes for fills with holes and shell faces,
// texts, xlines and rays.
class ProxyKindRecorder : public cad::GiWorldDrawContext {
public:
    explicit ProxyKindRecorder(cad::Database* db) : GiWorldDrawContext(cad::RegenType::saveWorldDrawForProxy, db) {}

    // Sorted.
    static std::vector<std::string> kindsDrawnBy(const cad::Entity* entity)
    {
        ProxyKindRecorder recorder(entity->database());
        recorder.draw(const_cast<cad::Entity*>(entity));
        std::sort(recorder.kinds_.begin(), recorder.kinds_.end());
        return recorder.kinds_;
    }

protected:
    bool onPolyline(const cad::Point3d* points, std::size_t count, bool) override
    {
        const bool point = count == 1 || (count == 2 && points[0].isEqualTo(points[1]));
        kinds_.push_back(point ? "POINT" : "POLYLINE");
        return false;
    }
    bool onArc(const cad::GiArcPrimitive& arc) override
    {
        kinds_.push_back(!arc.isCircular() ? "POLYLINE" : arc.isClosed() ? "CIRCLE" : "ARC");
        return false;
    }
    bool onFill(const std::vector<cad::Point3dArray>& loops) override
    {
        kinds_.push_back(loops.size() == 1 ? "HATCH" : "POLYFACE");
        return false;
    }
    bool onText(const std::wstring&, bool, const cad::GiTextStyle&, const cad::GiTextLayout&,
                const cad::GiTextFrame&) override
    {
        kinds_.push_back("TEXT");
        return false;
    }
    bool onShellFace(const cad::GiShellFace&) override
    {
        kinds_.push_back("POLYFACE");
        return false;
    }
    bool onInfiniteLine(const cad::Point3d&, const cad::Vector3d&, bool bothWays) override
    {
        kinds_.push_back(bothWays ? "XLINE" : "RAY");
        return false;
    }

private:
    std::vector<std::string> kinds_;
};
