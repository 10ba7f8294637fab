/*
 * Stores the geometry calls of an entity's draw code in vectors, so a test can run the entity
 * against it and then compare shapes, texts and colours. One object plays context, geometry sink
 * and traits, so a fill type set through the traits reaches the shells drawn after it. Nothing is
 * cleared between draws, so results add up over the life of the object.
 */
#pragma once

#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiEdgeData.h"

#include <string>
#include <vector>

// A world-draw context that records what an entity draws, for tests.
class DrawRecorder : public cad::GiWorldDraw, public cad::GiGeometry, public cad::GiSubEntityTraits {
public:
    struct Shell {
        cad::Point3dArray vertices;
        // Runs of a corner count followed by that many vertex indices; the sign of a count is
        // ignored when the list is walked.
        std::vector<std::int32_t> faces;
        // One entry for each corner of each face, in face-list order; empty when the caller gave
        // no visibility data.
        std::vector<std::uint8_t> edgeVisibility;
        // The fill type in force when the shell was drawn; later changes don't touch it.
        cad::GiFillType fill;
    };
    struct Arc {
        cad::Point3d center;
        double radius;
        cad::Vector3d normal, start;
        double sweep;
    };
    struct Text {
        cad::Point3d position;
        std::wstring text;
    };

    cad::RegenType regen = cad::RegenType::standardDisplay;
    std::vector<cad::Point3dArray> polylines;
    std::vector<cad::Point3dArray> polygons;
    std::vector<Shell> shells;
    std::vector<Arc> arcs; // circles have a sweep of 2 pi
    std::vector<Text> texts;
    std::vector<std::uint16_t> colors;
    int drawn = 0; // nested drawables

    cad::RegenType regenType() const override { return regen; }
    cad::GiSubEntityTraits& subEntityTraits() override { return *this; }
    cad::GiGeometry& rawGeometry() override { return *this; }

    bool circle(const cad::Point3d& c, double r, const cad::Vector3d& n) override
    {
        // A circle has no start direction of its own, so one perpendicular to the normal stands
        // in.
        arcs.push_back({c, r, n, n.perpVector(), cad::kTwoPi});
        return false;
    }
    bool circularArc(const cad::Point3d& c, double r, const cad::Vector3d& n, const cad::Vector3d& start,
                     double sweep, cad::GiArcType) override
    {
        arcs.push_back({c, r, n, start, sweep});
        return false;
    }
    bool polyline(std::uint32_t n, const cad::Point3d* pts, const cad::Vector3d*, std::int64_t) override
    {
        polylines.emplace_back(pts, pts + n);
        return false;
    }
    bool polygon(std::uint32_t n, const cad::Point3d* pts) override
    {
        polygons.emplace_back(pts, pts + n);
        return false;
    }
    bool shell(std::uint32_t nv, const cad::Point3d* v, std::uint32_t nf, const std::int32_t* f,
               const cad::GiEdgeData* edges, const cad::GiFaceData*, const cad::GiVertexData*) override
    {
        Shell s{{v, v + nv}, {f, f + nf}, {}, fill_};
        if (edges && edges->visibility) {
            // The visibility array comes without a length, so it is worked out from the face list.
            // For 4,0,1,2,3,3,0,1,4 the walk stops at the counts 4 and 3 and gives 7 entries;
            // copying as many as the list has items would read 9.
            std::size_t count = 0;
            for (std::size_t i = 0; i < s.faces.size(); i += std::abs(s.faces[i]) + 1)
                count += std::abs(s.faces[i]);
            s.edgeVisibility.assign(edges->visibility, edges->visibility + count);
        }
        shells.push_back(std::move(s));
        return false;
    }
    bool text(const cad::Point3d& p, const cad::Vector3d&, const cad::Vector3d&, double, double, double,
              const std::wstring& s) override
    {
        texts.push_back({p, s});
        return false;
    }
    bool text(const cad::Point3d& p, const cad::Vector3d&, const cad::Vector3d&, const std::wstring& s, int, bool,
              const cad::GiTextStyle&) override
    {
        texts.push_back({p, s});
        return false;
    }
    bool xline(const cad::Point3d&, const cad::Point3d&) override { return false; }
    bool ray(const cad::Point3d&, const cad::Point3d&) override { return false; }
    bool draw(cad::GiDrawable* d) override
    {
        // A null drawable is counted too, but then gives false. Otherwise the nested entity draws
        // into this same recorder, and the result is true when its worldDraw returns false.
        ++drawn;
        return d && !d->worldDraw(this);
    }
    // Transforms are not applied: points are recorded in the coordinates the caller passed.
    bool pushModelTransform(const cad::Matrix3d&) override { return false; }
    bool popModelTransform() override { return false; }

    void setColor(std::uint16_t c) override { colors.push_back(c); }
    std::uint16_t color() const override { return colors.empty() ? 256 : colors.back(); }
    void setTrueColor(const cad::Color&) override {}
    cad::Color trueColor() const override { return {}; }
    void setLayer(cad::ObjectId) override {}
    cad::ObjectId layerId() const override { return {}; }
    void setLineType(cad::ObjectId) override {}
    cad::ObjectId lineTypeId() const override { return {}; }
    void setLineTypeScale(double) override {}
    double lineTypeScale() const override { return 1.0; }
    void setLineWeight(cad::LineWeight) override {}
    cad::LineWeight lineWeight() const override { return cad::LineWeight::byLayer; }
    void setFillType(cad::GiFillType f) override { fill_ = f; }
    cad::GiFillType fillType() const override { return fill_; }
    void setSelectionMarker(std::int64_t) override {}
    void setThickness(double) override {}
    double thickness() const override { return 0.0; }

private:
    cad::GiFillType fill_ = cad::GiFillType::fillNever;
};
