#pragma once

#include "host/CadApi.h"
#include "host/editor/Jig.h"
#include "host/editor/TransformedEntities.h"

namespace cad {

// The last prompt of MOVE, COPY, ROTATE, SCALE and MIRROR as a jig: the
// selected objects follow the cursor (moved to it, turned or scaled about
// the base point, mirrored about the line from the base), while the
// prompt takes what the command's own prompt takes. Answers in user
// coordinates and result codes, as getPoint, getAngle and getDist give
// them.
class CAD_API SelectionDrag : public Jig {
public:
    enum class Kind { move, rotate, scale, mirror };

    // The second point (move, mirror); Enter gives rt::none when allowed.
    static int point(const ObjectIdArray& ids, Kind kind, const Point3d& ucsBase, const wchar_t* prompt,
                     bool nullAllowed, Point3d& ucsResult);
    // The rotation angle (radians, 0 to 2 pi): degrees typed, or a point.
    static int angle(const ObjectIdArray& ids, const Point3d& ucsBase, const wchar_t* prompt, double& radians);
    // The scale factor, above 0: typed, or a point's distance from the base.
    static int factor(const ObjectIdArray& ids, const Point3d& ucsBase, const wchar_t* prompt, double& value);

    DragStatus sampler() override;
    bool update() override;
    Entity* entity() const override { return &preview_; }

private:
    SelectionDrag(const ObjectIdArray& ids, Kind kind, const Point3d& ucsBase);
    int run(const wchar_t* prompt, int controls);

    Kind kind_;
    Point3d base_; // world
    Point3d point_;
    double value_ = 0;
    mutable TransformedEntities preview_;
};

} // namespace cad
