#pragma once

#include "host/database/Entity.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiDrawable.h"
#include "host/gi/GiTextStyle.h"

#include <string>
#include <vector>

// A world-draw context that records what is drawn, in world coordinates
// (model transforms applied), with the colour in effect.
class RecordingDraw : public cad::GiWorldDraw, cad::GiSubEntityTraits, cad::GiGeometry {
public:
    struct DrawnText {
        cad::Point3d position;
        cad::Vector3d direction;
        std::wstring text;
        double height;
        bool underlined;
        int color;
    };
    struct DrawnPolyline {
        cad::Point3dArray points;
        int color;
    };

    std::vector<DrawnText> texts;
    std::vector<DrawnPolyline> polylines;
    std::vector<DrawnPolyline> polygons;

    cad::RegenType regenType() const override { return cad::RegenType::standardDisplay; }
    cad::GiSubEntityTraits& subEntityTraits() override { return *this; }
    cad::GiGeometry& rawGeometry() override { return *this; }

    void setColor(std::uint16_t index) override { color_ = index; }
    std::uint16_t color() const override { return static_cast<std::uint16_t>(color_); }
    void setTrueColor(const cad::Color& c) override { color_ = c.colorIndex(); }
    cad::Color trueColor() const override { return cad::Color::fromIndex(color_); }
    void setLayer(cad::ObjectId id) override { layer_ = id; }
    cad::ObjectId layerId() const override { return layer_; }
    void setLineType(cad::ObjectId id) override { linetype_ = id; }
    cad::ObjectId lineTypeId() const override { return linetype_; }
    void setLineTypeScale(double s) override { ltscale_ = s; }
    double lineTypeScale() const override { return ltscale_; }
    void setLineWeight(cad::LineWeight w) override { weight_ = w; }
    cad::LineWeight lineWeight() const override { return weight_; }
    void setFillType(cad::GiFillType f) override { fill_ = f; }
    cad::GiFillType fillType() const override { return fill_; }
    void setSelectionMarker(std::int64_t) override {}
    void setThickness(double t) override { thickness_ = t; }
    double thickness() const override { return thickness_; }

    bool circle(const cad::Point3d&, double, const cad::Vector3d&) override { return false; }
    bool circularArc(const cad::Point3d&, double, const cad::Vector3d&, const cad::Vector3d&, double,
                     cad::GiArcType) override
    {
        return false;
    }
    bool polyline(std::uint32_t n, const cad::Point3d* pts, const cad::Vector3d*, std::int64_t) override
    {
        polylines.push_back({transformed(n, pts), color_});
        return false;
    }
    bool polygon(std::uint32_t n, const cad::Point3d* pts) override
    {
        polygons.push_back({transformed(n, pts), color_});
        return false;
    }
    bool shell(std::uint32_t, const cad::Point3d*, std::uint32_t, const std::int32_t*, const cad::GiEdgeData*,
               const cad::GiFaceData*, const cad::GiVertexData*) override
    {
        return false;
    }
    bool text(const cad::Point3d& pos, const cad::Vector3d&, const cad::Vector3d& dir, double height, double,
              double, const std::wstring& msg) override
    {
        texts.push_back({top() * pos, top() * dir, msg, height, false, color_});
        return false;
    }
    bool text(const cad::Point3d& pos, const cad::Vector3d&, const cad::Vector3d& dir, const std::wstring& msg, int,
              bool, const cad::GiTextStyle& style) override
    {
        texts.push_back({top() * pos, top() * dir, msg, style.textSize(), style.isUnderlined(), color_});
        return false;
    }
    bool xline(const cad::Point3d&, const cad::Point3d&) override { return false; }
    bool ray(const cad::Point3d&, const cad::Point3d&) override { return false; }
    bool draw(cad::GiDrawable* d) override
    {
        const int saved = color_;
        if (d->setAttributes(nullptr) & cad::GiDrawable::kDrawableIsAnEntity)
            applyEntityColor(d);
        d->worldDraw(this);
        color_ = saved;
        return false;
    }
    bool pushModelTransform(const cad::Matrix3d& m) override
    {
        stack_.push_back(top() * m);
        return false;
    }
    bool popModelTransform() override
    {
        stack_.pop_back();
        return false;
    }

private:
    cad::Matrix3d top() const { return stack_.empty() ? cad::Matrix3d() : stack_.back(); }
    cad::Point3dArray transformed(std::uint32_t n, const cad::Point3d* pts) const
    {
        cad::Point3dArray out;
        for (std::uint32_t i = 0; i < n; ++i)
            out.push_back(top() * pts[i]);
        return out;
    }
    // ByBlock entities keep the colour in effect; others show their own.
    void applyEntityColor(cad::GiDrawable* d)
    {
        if (auto* e = cad::Entity::cast(d); e && !e->color().isByBlock())
            color_ = e->colorIndex();
    }

    int color_ = 7;
    cad::ObjectId layer_, linetype_;
    double ltscale_ = 1.0, thickness_ = 0.0;
    cad::LineWeight weight_ = cad::LineWeight::byLayer;
    cad::GiFillType fill_ = cad::GiFillType::fillNever;
    std::vector<cad::Matrix3d> stack_;
};

