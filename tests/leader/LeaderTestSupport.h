#pragma once

#include "common/drawing/DrawingTestFixture.h"
#include "common/drawing/WorldDrawRecorder.h"

#include "common/drawing/CTextUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "leader/OstrelLeader.h"

#include "host/geometry/Vector3d.h"

#include <string>
#include <vector>

inline const double kPi = CMathUtil::PI();

// What a leader draws, circles included.
class LeaderDrawRecorder : public WorldDrawRecorder {
public:
    struct DrawnCircle {
        cad::Point3d center;
        double radius;
        cad::Vector3d normal;
    };
    std::vector<DrawnCircle> circles;

    bool circle(const cad::Point3d& center, double radius, const cad::Vector3d& normal) override
    {
        circles.push_back({center, radius, normal});
        return false;
    }
};

// A drawing to measure texts in, the leader class registered and the text
// margin factor at its default for every test.
class LeaderTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        OstrelLeader::rxInit();
        OstrelLeader::m_textMarginScale = 0.2;
    }
    void TearDown() override
    {
        OstrelLeader::m_textMarginScale = 0.2;
        DrawingTest::TearDown();
    }

    static LeaderDrawRecorder Draw(OstrelLeader& leader)
    {
        LeaderDrawRecorder recorder;
        leader.worldDraw(&recorder);
        return recorder;
    }
    // A line's own drawn width, as the leader measures it to align it.
    static double LineWidth(const std::wstring& line, double height = 3.5, double widthFactor = 0.7)
    {
        return CWorldDrawUtil::GetTextMinWidth(line, cad::ObjectId(), height, widthFactor, 0.25);
    }
    // A line's width as the shoulder length is measured.
    static double MeasuredWidth(const std::wstring& line, double height = 3.5, double widthFactor = 0.7)
    {
        double width = 0.0, textHeight = 0.0;
        CTextUtil::GetTextHeightAndWidth(line.c_str(), height, widthFactor, cad::ObjectId(), width, textHeight);
        return width;
    }
};
