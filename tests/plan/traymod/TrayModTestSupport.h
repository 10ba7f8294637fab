#pragma once

#include "common/drawing/DrawingTestFixture.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelChannel.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelTee.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/geometry/Tol.h"

#include <gtest/gtest.h>

#include <vector>

namespace traymod_test {

inline ::testing::AssertionResult Near(const cad::Point3d& actual, const cad::Point3d& expected, double tol = 1e-6)
{
    if (actual.isEqualTo(expected, cad::Tol(tol, tol)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace traymod_test

// A drawing as the current document with every tray class registered.
class TrayModTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        OstrelLink::rxInit();
        OstrelElbow::rxInit();
        OstrelTee::rxInit();
        OstrelCross::rxInit();
        OstrelSRBridge::rxInit();
        OstrelChannel::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    cad::ObjectId addRun(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dWidth = 300,
                         double dThickness = 100)
    {
        auto* pRun = new OstrelBridge();
        pRun->SetStartPoint(ptStart, true);
        pRun->SetEndPoint(ptEnd, true);
        pRun->SetWidth(dWidth);
        pRun->SetThickness(dThickness);
        return add(pRun);
    }

    // Model space's entities of a class, in model-space order.
    template <class T> std::vector<cad::ObjectId> idsOf() const
    {
        std::vector<cad::ObjectId> ids;
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forRead);
        for (auto it = space->newIterator(); !it->done(); it->step()) {
            cad::ObjectGuard<T> entity(it->getEntityId(), cad::OpenMode::forRead);
            if (entity.openStatus() == cad::Status::ok)
                ids.push_back(it->getEntityId());
        }
        return ids;
    }
};

// Reads an entity of the drawing for the test's checks.
template <class T> class Reading : public cad::ObjectGuard<T> {
public:
    explicit Reading(cad::ObjectId id) : cad::ObjectGuard<T>(id, cad::OpenMode::forRead) {}
};
