/*
 * Supplies the fixture and helpers for tests of a cable tray run: a registered class tree, runs
 * that are ready to fill or draw, and comparisons of points and fields. A typical test fills a
 * run, passes it through some operation and compares the result field by field, or draws it into a
 * recorder and inspects what arrived.
 */
#pragma once

#include "TrayDrawRecorder.h"

#include "common/drawing/DrawingTestFixture.h"

#include "entities/tray/OstrelBridge.h"

#include "host/base/RxClass.h"
#include "host/filer/MemoryFiler.h"
#include "host/geometry/Tol.h"

#include <cmath>
#include <numbers>


inline const cad::Tol kBridgeTight(1e-7, 1e-7);

inline bool NearBridgePoint(const cad::Point3d& a, const cad::Point3d& b) { return a.isEqualTo(b, kBridgeTight); }

// A drawing as the current document with the run's classes registered.
class BridgeTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first. The component class is then registered ahead of the run
        // class, and the hierarchy is built last because it links classes that are already
        // registered.
        DrawingTest::SetUp();
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    // Every field away from its default.
    static void Fill(OstrelBridge& run)
    {
        run.SetNumber(L"QJ-3");
        run.SetStartPoint({100, 200, 3000}, true);
        run.SetEndPoint({6100, 200, 3000}, true);
        run.SetNormal({0, 0, 6000});
        run.SetWidth(400);
        run.SetThickness(150);
        run.SetLineWidth(2.5);
        run.SetHasBreakLine(true);
        run.SetSegLength(1800);
        run.SetIsDrawCenterLine(true);
        run.SetCenterLineWidth(1.5);
        run.SetCenterLineColorIndex(3);
        run.SetName(L"槽式桥架");
        run.SetMaterialName(L"钢制桥架");
        run.SetSpec(L"400×150");
        run.SetUnit(L"m");
        run.SetFormula(L"L*1.05");
        run.SetRemark(L"热镀锌");
        run.SetHasCover(true);
        run.SetFillRate(0.5);
        run.SetMaxCableCount(42);
        run.SetIsDrawStartCap(false);
        run.SetIsDrawEndCap(false);
    }

    // Uses EXPECT checks throughout, so one call reports each differing field instead of stopping
    // at the first. A new field has to be added both here and in Fill, or its loss goes unnoticed.
    static void ExpectSameFields(const OstrelBridge& a, const OstrelBridge& b)
    {
        EXPECT_EQ(a.GetNumber(), b.GetNumber());
        // Zero tolerance asks for exact coordinates, unlike NearBridgePoint, which allows 1e-7.
        EXPECT_TRUE(a.GetStartPoint().isEqualTo(b.GetStartPoint(), cad::Tol(0, 0)));
        EXPECT_TRUE(a.GetEndPoint().isEqualTo(b.GetEndPoint(), cad::Tol(0, 0)));
        EXPECT_TRUE(a.GetNormal().isEqualTo(b.GetNormal(), cad::Tol(0, 0)));
        EXPECT_EQ(a.GetWidth(), b.GetWidth());
        EXPECT_EQ(a.GetThickness(), b.GetThickness());
        EXPECT_EQ(a.GetLineWidth(), b.GetLineWidth());
        EXPECT_EQ(a.GetHasBreakLine(), b.GetHasBreakLine());
        EXPECT_EQ(a.GetSegLength(), b.GetSegLength());
        EXPECT_EQ(a.GetIsDrawCenterLine(), b.GetIsDrawCenterLine());
        EXPECT_EQ(a.GetCenterLineWidth(), b.GetCenterLineWidth());
        EXPECT_EQ(a.GetCenterLineColorIndex(), b.GetCenterLineColorIndex());
        EXPECT_EQ(a.GetName(), b.GetName());
        EXPECT_EQ(a.GetMaterialName(), b.GetMaterialName());
        EXPECT_EQ(a.GetSpec(), b.GetSpec());
        EXPECT_EQ(a.GetUnit(), b.GetUnit());
        EXPECT_EQ(a.GetFormula(), b.GetFormula());
        EXPECT_EQ(a.GetRemark(), b.GetRemark());
        EXPECT_EQ(a.GetHasCover(), b.GetHasCover());
        EXPECT_EQ(a.GetFillRate(), b.GetFillRate());
        EXPECT_EQ(a.GetMaxCableCount(), b.GetMaxCableCount());
        EXPECT_EQ(a.GetIsDrawStartCap(), b.GetIsDrawStartCap());
        EXPECT_EQ(a.GetIsDrawEndCap(), b.GetIsDrawEndCap());
    }

    // A level run along x at an elevation, 300 wide.
    static OstrelBridge* NewRun(const cad::Point3d& ptStart, const cad::Point3d& ptEnd)
    {
        // Returned as a raw pointer that the caller must delete or hand over. Only the two ends
        // are set, so the rest stays as the constructor leaves it.
        auto* pRun = new OstrelBridge();
        pRun->SetStartPoint(ptStart, true);
        pRun->SetEndPoint(ptEnd, true);
        return pRun;
    }

    static TrayDrawRecorder Draw(OstrelBridge& run, cad::RegenType regenType)
    {
        // The regen type travels inside the recorder, so the run learns from it which kind of
        // display it is drawing for.
        TrayDrawRecorder recorder(regenType);
        run.worldDraw(&recorder);
        return recorder;
    }
};
