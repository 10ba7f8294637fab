/*
 * Shared ground for the tray tests: registers the entity classes, adds runs to the drawing and
 * reads runs and fittings back by class or id. Tests keep object ids rather than pointers, and the
 * readers open an entity only for the length of a call, so commands can open it in between.
 */
#pragma once

#include "common/drawing/DrawingTestFixture.h"

#include "common/drawing/CSelectUtil.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelTee.h"
#include "host/base/RxClass.h"
#include "host/ui/UiDriver.h"

#include <string>
#include <vector>

// A drawing with the tray and fitting classes registered, and helpers to
// put level runs into it and read back what the fitting builders made.
class TrayLinkTest : public DrawingTest {
public:
    struct RunSpec {
        cad::Point3d start;
        cad::Point3d end;
        double width = 2.0;
        double thickness = 1.0;
    };

protected:
    // The hierarchy is built last, so that it takes in the classes registered just before it.
    void SetUp() override
    {
        DrawingTest::SetUp();
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        OstrelLink::rxInit();
        OstrelElbow::rxInit();
        OstrelTee::rxInit();
        OstrelCross::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    // The size text is the same for every run: a RunSpec with another width or thickness still
    // carries 200*100.
    cad::ObjectId AddRun(const RunSpec& spec) const
    {
        auto* pRun = new OstrelBridge();
        pRun->SetStartPoint(spec.start, true);
        pRun->SetEndPoint(spec.end, true);
        pRun->SetWidth(spec.width);
        pRun->SetThickness(spec.thickness);
        pRun->SetSpec(L"200*100");
        return add(pRun);
    }
    cad::ObjectIdArray AddRuns(const std::vector<RunSpec>& specs) const
    {
        cad::ObjectIdArray ids;
        for (const RunSpec& spec : specs)
            ids.push_back(AddRun(spec));
        return ids;
    }

    static cad::ObjectIdArray Of(cad::RxClass* cls)
    {
        cad::ObjectIdArray ids;
        CSelectUtil::Select(cls, ids);
        return ids;
    }
    static int CountOf(cad::RxClass* cls) { return static_cast<int>(Of(cls).size()); }

    struct RunEnds {
        cad::Point3d start;
        cad::Point3d end;
    };
    // An id that does not open as a run gives default-made ends and no test failure.
    static RunEnds Ends(cad::ObjectId id)
    {
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forRead);
        return run ? RunEnds{run->GetStartPoint(), run->GetEndPoint()} : RunEnds{};
    }
    static std::vector<RunEnds> AllRuns()
    {
        std::vector<RunEnds> runs;
        for (const cad::ObjectId& id : Of(OstrelBridge::desc()))
            runs.push_back(Ends(id));
        return runs;
    }
    // Gives an empty array when the id does not open as a fitting, so check the size before
    // indexing.
    static cad::Point3dArray Ports(cad::ObjectId id)
    {
        cad::ObjectGuard<OstrelLink> link(id, cad::OpenMode::forRead);
        return link ? link->GetVerts() : cad::Point3dArray{};
    }

};

// Ignores z and compares each axis by itself, limit included: points 1e-6 apart in both x and y
// still match, though their distance is about 1.4e-6.
inline bool SamePlanPoint(const cad::Point3d& a, const cad::Point3d& b, double tol = 1e-6)
{
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol;
}
