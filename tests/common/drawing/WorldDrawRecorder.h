/*
 * Stands in for the host's drawing context and keeps what an entity's worldDraw sends to it. One
 * object acts as context, traits and geometry, so a colour set through the traits is at hand when
 * the next primitive arrives. Polylines, plines, shells and styled texts are copied into public
 * vectors, in drawing order within each kind; the other primitives are dropped. Neither the
 * records nor the traits are ever reset, so a second drawing adds to the first.
 */
#pragma once

#include "host/database/entities/Polyline.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiEdgeData.h"
#include "host/gi/GiTextStyle.h"

#include <string>
#include <vector>

// A world-draw context that records each primitive with the colour in
// effect when it was drawn.
class WorldDrawRecorder : public cad::GiWorldDraw, cad::GiSubEntityTraits, cad::GiGeometry {
public:
    struct Shell {
        cad::Point3dArray vertices;
        // A flat list: for each face a count, then that many vertex indices. The count may be
        // negative; its absolute value is the number of indices.
        std::vector<std::int32_t> faces;
        // True whenever edge data was passed, even if it held neither colours nor visibility and
        // both vectors below stay empty.
        bool hasEdgeData = false;
        std::vector<std::int16_t> edgeColors;
        std::vector<std::uint8_t> edgeVisibility;
        int color;
    };
    struct Polyline {
        cad::Point3dArray points;
        int color;
    };
    // Linetype and scale come from the polyline itself, not from the traits, and no colour is
    // kept.
    struct Pline {
        cad::Point3dArray points;
        double width;
        double elevation;
        cad::ObjectId linetype;
        double linetypeScale;
        bool closed;
    };
    struct Text {
        cad::Point3d position;
        cad::Vector3d direction;
        std::wstring text;
        // Height and xScale are taken from the style, as shortcuts for checks.
        double height;
        double xScale;
        bool raw;
        // As passed by the caller; the text above is kept whole and not cut to this length.
        int length;
        cad::GiTextStyle style;
    };

    std::vector<Shell> shells;
    std::vector<Polyline> polylines;
    std::vector<Pline> plines;
    std::vector<Text> texts;
    // The colour recorded for primitives drawn before any colour is set.
    int color_ = 7;
    cad::ObjectId linetype_;
    double ltscale_ = 1.0;

    cad::RegenType regenType() const override { return cad::RegenType::standardDisplay; }
    // The traits and geometry bases are private, so outside code gets those interfaces through
    // this call and the next.
    cad::GiSubEntityTraits& subEntityTraits() override { return *this; }
    cad::GiGeometry& rawGeometry() override { return *this; }

    void setColor(std::uint16_t index) override { color_ = index; }
    std::uint16_t color() const override { return static_cast<std::uint16_t>(color_); }
    // Only the colour index is kept, so trueColor() gives back an indexed colour.
    void setTrueColor(const cad::Color& c) override { color_ = c.colorIndex(); }
    cad::Color trueColor() const override { return cad::Color::fromIndex(color_); }
    void setLayer(cad::ObjectId) override {}
    cad::ObjectId layerId() const override { return cad::ObjectId(); }
    void setLineType(cad::ObjectId id) override { linetype_ = id; }
    cad::ObjectId lineTypeId() const override { return linetype_; }
    void setLineTypeScale(double s) override { ltscale_ = s; }
    double lineTypeScale() const override { return ltscale_; }
    void setLineWeight(cad::LineWeight) override {}
    cad::LineWeight lineWeight() const override { return cad::LineWeight::byLayer; }
    void setFillType(cad::GiFillType) override {}
    cad::GiFillType fillType() const override { return cad::GiFillType::fillNever; }
    void setSelectionMarker(std::int64_t) override {}
    void setThickness(double) override {}
    double thickness() const override { return 0.0; }

    // False does not mean failure here: the calls that do record return it too.
    bool circle(const cad::Point3d&, double, const cad::Vector3d&) override { return false; }
    bool circularArc(const cad::Point3d&, double, const cad::Vector3d&, const cad::Vector3d&, double,
                     cad::GiArcType) override
    {
        return false;
    }
    bool polyline(std::uint32_t n, const cad::Point3d* pts, const cad::Vector3d*, std::int64_t) override
    {
        // The points are copied, so the record does not depend on the caller's array after the
        // call.
        polylines.push_back({cad::Point3dArray(pts, pts + n), color_});
        return false;
    }
    bool pline(const cad::Polyline& pl, std::uint32_t, std::uint32_t) override
    {
        Pline p{{}, 0.0, pl.elevation(), pl.linetypeId(), pl.linetypeScale(), pl.isClosed()};
        for (unsigned i = 0; i < pl.numVerts(); ++i) {
            cad::Point3d pt;
            pl.getPointAt(i, pt);
            p.points.push_back(pt);
        }
        pl.getConstantWidth(p.width);
        plines.push_back(p);
        return false;
    }
    bool polygon(std::uint32_t, const cad::Point3d*) override { return false; }
    bool shell(std::uint32_t nv, const cad::Point3d* v, std::uint32_t nf, const std::int32_t* f,
               const cad::GiEdgeData* edges, const cad::GiFaceData*, const cad::GiVertexData*) override
    {
        Shell s{cad::Point3dArray(v, v + nv), std::vector<std::int32_t>(f, f + nf), edges != nullptr, {}, {}, color_};
        if (edges) {
            // The edge arrays come as bare pointers, so their length is worked out from the faces.
            const std::size_t count = edgeCount(s.faces);
            if (edges->colors)
                s.edgeColors.assign(edges->colors, edges->colors + count);
            if (edges->visibility)
                s.edgeVisibility.assign(edges->visibility, edges->visibility + count);
        }
        shells.push_back(s);
        return false;
    }
    // Text sent through this overload leaves no record; only the one taking a GiTextStyle adds to
    // texts.
    bool text(const cad::Point3d&, const cad::Vector3d&, const cad::Vector3d&, double, double, double,
              const std::wstring&) override
    {
        return false;
    }
    bool text(const cad::Point3d& pos, const cad::Vector3d&, const cad::Vector3d& dir, const std::wstring& msg,
              int length, bool raw, const cad::GiTextStyle& style) override
    {
        texts.push_back({pos, dir, msg, style.textSize(), style.xScale(), raw, length, style});
        return false;
    }
    bool xline(const cad::Point3d&, const cad::Point3d&) override { return false; }
    bool ray(const cad::Point3d&, const cad::Point3d&) override { return false; }
    bool draw(cad::GiDrawable* d) override
    {
        // A nested drawable draws into this same recorder, so its primitives join the same
        // vectors, starting with the traits now in effect.
        d->worldDraw(this);
        return false;
    }
    bool pushModelTransform(const cad::Matrix3d&) override { return false; }
    bool popModelTransform() override { return false; }

private:
    // A face has as many edges as vertices, and an edge shared by two faces counts twice. For
    // {4,0,1,2,3, 3,0,1,2} the loop adds 4 at index 0 and 3 at index 5, giving 7.
    static std::size_t edgeCount(const std::vector<std::int32_t>& faces)
    {
        std::size_t count = 0;
        // The added 1 steps over the count itself, so the index lands on the next face's count.
        for (std::size_t i = 0; i < faces.size(); i += std::abs(faces[i]) + 1)
            count += std::abs(faces[i]);
        return count;
    }
};
